/*
 * Each OnGUI pass feeds the first finger or the mouse button into one shared SingleTouch and
 * raises the event for its phase. Both paths also call DetectSwipe, which stores the start on
 * Began and on Ended sorts the touch into a swipe or a tap. It reads the shared record, so phase
 * and position must be set before the call. The record is static, but the start point, start time
 * and last mouse position belong to each instance.
 */
#include "input/TouchMgr.hpp"

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/EventSystem.hpp"

using engine::Input;
using engine::Time;

// Creates the record on first use, so it can be asked for before any instance is enabled.
SingleTouch& TouchMgr::GetSingleTouch() {
    if (!mySingleTouch) mySingleTouch = std::make_unique<SingleTouch>();
    return *mySingleTouch;
}

float TouchMgr::GetScreenDPI() { return engine::Screen::dpi > 0 ? engine::Screen::dpi : 160.0f; }

void TouchMgr::OnEnable() {
    // The setup runs once per instance; enabling it again keeps the current state.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (!mySingleTouch) mySingleTouch = std::make_unique<SingleTouch>();
    curTouchType = TouchType::None;
    singleTouchPase_Old = SingleTouchPhase::Canceled;
}

void TouchMgr::OnGUI() {
    if (Time::timeScale == 0) return;
    if (engine::EventSystem::IsPointerOverWidget()) return;
    // The platform also moves the pointer with the first finger: while fingers are down, only they count.
    if (Input::touchCount() > 0) ProcessDeviceTouch();
    else ProcessMouse();
}

void TouchMgr::ProcessDeviceTouch() {
    const engine::Touch t = Input::GetTouch(0);
    isTouched = true;
    SingleTouch& s = GetSingleTouch();
    s.position = t.position;
    s.deltaTime = static_cast<float>(t.deltaTime);
    s.deltaPosition = t.deltaPosition;
    // The cast needs engine::TouchPhase to number its values as SingleTouchPhase does.
    s.phase = static_cast<SingleTouchPhase>(t.phase);
    switch (s.phase) {
        case SingleTouchPhase::Began: OnTouchBegan.Invoke(s); break;
        case SingleTouchPhase::Moved: OnTouchMoved.Invoke(s); break;
        case SingleTouchPhase::Stationary: OnTouchStationary.Invoke(s); break;
        case SingleTouchPhase::Ended: OnTouchEnded.Invoke(s); break;
        case SingleTouchPhase::Canceled: break;
    }
    s.tapCount = 1;
    // On a lifted finger the swipe or tap event follows OnTouchEnded; the mouse path raises them
    // the other way round.
    DetectSwipe();
    if (s.phase == SingleTouchPhase::Ended || s.phase == SingleTouchPhase::Canceled) isTouched = false;
}

void TouchMgr::ProcessMouse() {
    SingleTouch& s = GetSingleTouch();
    if (Input::GetMouseButtonDown(0)) {
        isTouched = true;
        s.tapCount = 1;
        s.phase = SingleTouchPhase::Began;
        // Makes the first delta zero, so the distance moved since the last click does not count as
        // movement.
        lastMousePosition = Input::mousePosition();
        UpdateCommonProperties();
        DetectSwipe();
        OnTouchBegan.Invoke(s);
    }
    if (Input::GetMouseButton(0)) {
        // The delta of the previous update decides, before this update's is taken.
        const glm::vec2 d = s.deltaPosition;
        // Compares the squared length: a delta of (1, 1) gives 2 and is Moved, (1, 0) gives 1 and
        // is Stationary.
        if (glm::dot(d, d) > 1.0f) {
            s.phase = SingleTouchPhase::Moved;
            OnTouchMoved.Invoke(s);
        } else {
            s.phase = SingleTouchPhase::Stationary;
            OnTouchStationary.Invoke(s);
        }
        UpdateCommonProperties();
        DetectSwipe();
    }
    if (Input::GetMouseButtonUp(0)) {
        isTouched = false;
        s.phase = SingleTouchPhase::Ended;
        s.tapCount = 0;
        UpdateCommonProperties();
        DetectSwipe();
        OnTouchEnded.Invoke(s);
    }
}

void TouchMgr::UpdateCommonProperties() {
    SingleTouch& s = GetSingleTouch();
    const glm::vec2 now = Input::mousePosition();
    s.position = now;
    s.deltaTime = static_cast<float>(Time::deltaTime);
    // Must come before lastMousePosition is overwritten, or the delta would always be zero.
    s.deltaPosition = now - lastMousePosition;
    lastMousePosition = now;
}

void TouchMgr::DetectSwipe() {
    const SingleTouch& s = GetSingleTouch();
    curTouchType = TouchType::None;
    if (s.phase == SingleTouchPhase::Began) {
        startPos = s.position;
        startTime = Time::time;
        return;
    }
    if (s.phase != SingleTouchPhase::Ended) return;
    const auto swipeTime = static_cast<float>(Time::time - startTime);
    const glm::vec2 d = s.position - startPos;
    const float dist = glm::length(d);
    SwipeData swipe(swipeTime, dist, d.x, d.y, TouchType::None);
    // A swipe must be under the time limit and over the distance limit; every other ended touch
    // counts as a tap. With the defaults, (50, 120) in 0.4 seconds is a SwipeUp, while (250, 120)
    // still raises OnTouchSwipe but keeps the type None.
    if (swipeTime < maxSwipeTime && dist > minSwipeDist) {
        if (d.y > 0 && std::abs(d.x) < comfortZoneVerticalSwipe) swipe.touchType = TouchType::SwipeUp;
        OnTouchSwipe.Invoke(swipe);
        return;
    }
    curTouchType = TouchType::TapOnce;
    OnTouchTapOnce.Invoke(GetSingleTouch());
}
