/*
 * Maps a value between minValue and maxValue to the anchors of a fill and a handle, and maps
 * pointer positions and direction keys back to a value. Every change of the value goes through
 * Assign, which limits it and moves the visuals; SetValue adds the event when the value really
 * changed.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Equal limits give 0 rather than a division by zero. A reversed range works too: from 10 to 0,
// the value 4 gives -6 / -10 = 0.6.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

bool Slider::Assign(float v) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float v) {
    if (Assign(v)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { Assign(v); }

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Awake() {
    Selectable::Awake();
    // Brings the initial value into range and places the visuals without raising the event.
    Assign(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // At t = 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed.
        mn[axis] = reverse ? 1.0f - t : 0.0f;
        mx[axis] = reverse ? 1.0f : t;
        mn[1 - axis] = 0.0f;
        mx[1 - axis] = 1.0f;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 mn = handle->anchorMin(), mx = handle->anchorMax();
        // Both anchors meet at one point along the track, so the handle moves without stretching.
        mn[axis] = mx[axis] = reverse ? 1.0f - t : t;
        mn[1 - axis] = 0.0f;
        mx[1 - axis] = 1.0f;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::FollowPointer(glm::vec2 screen) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    ScreenRect r = rt->GetScreenRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // A pointer at 150 on a track starting at 100 and 200 wide gives 0.25, or 0.75 when reversed.
    // Dragging past an end holds that end.
    float t = vertical ? (r.h > 0 ? (screen.y - r.y) / r.h : 0.0f) : (r.w > 0 ? (screen.x - r.x) / r.w : 0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(reverse ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) { FollowPointer(e.position); }

float Slider::keyStep() const {
    if (step > 0) return step;
    return wholeNumbers ? 1.0f : (maxValue - minValue) / 10.0f;
}

bool Slider::OnMove(NavAction a) {
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    int sign = 0;
    if (horizontal && (a == NavAction::Left || a == NavAction::Right)) sign = a == NavAction::Right ? 1 : -1;
    if (!horizontal && (a == NavAction::Up || a == NavAction::Down)) sign = a == NavAction::Up ? 1 : -1;
    // A direction across the track is not used, so focus can move on.
    if (sign == 0) return false;
    // Keeps the handle moving the way the key points when the value grows left or down.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) sign = -sign;
    // Reported as used although nothing changes, so focus stays.
    if (!interactable()) return true;
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    SetValue(std::clamp(value() + static_cast<float>(sign) * keyStep(), lo, hi));
    return true;
}

}  // namespace engine
