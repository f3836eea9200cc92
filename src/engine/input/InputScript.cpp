/*
 * Keeps a list of input steps and feeds each one to Input once its frame or time has come. The
 * helpers and FromEvent build steps, and Apply, called once per frame, feeds the due ones in list
 * order and keeps the others.
 */
#include "engine/input/InputScript.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

glm::vec2 WorldToScreen2(glm::vec2 world) {
    Camera* cam = Camera::main();
    // Without a main camera the point passes through unchanged, as if it were in screen pixels.
    if (!cam) return world;
    glm::vec3 s = cam->WorldToScreenPoint(glm::vec3(world, 0));
    return {s.x, s.y};
}

void InputScript::TapScreen(glm::vec2 screen, int64_t frame) {
    // The -1 turns off the time trigger, so the frame alone decides.
    Add({Kind::PointerDown, frame, -1, screen, false});
    Add({Kind::PointerUp, frame + 1, -1, screen, false});
}

void InputScript::TapWorld(glm::vec2 world, int64_t frame) {
    // Press and release are each converted when they are applied, so a camera that moves between
    // them gives two different screen points.
    Add({Kind::PointerDown, frame, -1, world, true});
    Add({Kind::PointerUp, frame + 1, -1, world, true});
}

void InputScript::PressKey(KeyCode k, int64_t frame) {
    Add({Kind::KeyDown, frame, -1, {}, false, k});
    Add({Kind::KeyUp, frame + 1, -1, {}, false, k});
}

void InputScript::TypeText(const std::string& text, int64_t frame) {
    Step s{Kind::Text, frame};
    s.text = text;
    Add(s);
}

InputScript::Step InputScript::FromEvent(const InputEvent& e, int64_t frame) {
    // world stays false, because the points of events are already in screen pixels.
    Step s{Kind::PointerMove, frame};
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: s.kind = Kind::PointerDown; break;
        case InputEvent::Kind::PointerUp: s.kind = Kind::PointerUp; break;
        case InputEvent::Kind::PointerMove: s.kind = Kind::PointerMove; break;
        case InputEvent::Kind::Touch: s.kind = Kind::Touch; break;
        case InputEvent::Kind::KeyDown: s.kind = Kind::KeyDown; break;
        case InputEvent::Kind::KeyUp: s.kind = Kind::KeyUp; break;
        case InputEvent::Kind::Text: s.kind = Kind::Text; break;
        case InputEvent::Kind::ButtonDown: s.kind = Kind::ButtonDown; break;
        case InputEvent::Kind::ButtonUp: s.kind = Kind::ButtonUp; break;
    }
    s.point = e.point;
    s.key = e.key;
    s.text = e.text;
    s.button = e.button;
    s.finger = e.finger;
    s.phase = e.phase;
    s.pad = e.pad;
    return s;
}

void InputScript::Apply(int64_t frame, double unscaledTime) {
    if (steps_.empty()) return;
    // Marks the feeds below as scripted, so they still count while live input is blocked.
    Input::ScriptedScope scripted;
    std::vector<Step> later;
    for (auto& s : steps_) {
        // A frame of 0 or more takes precedence over the time. Late steps are still fed: one set
        // for frame 10 goes out at frame 12 if that is the first call. A step with neither trigger
        // stays in the list.
        bool due = (s.frame >= 0 && s.frame <= frame) || (s.frame < 0 && s.time >= 0 && TimeReached(unscaledTime, s.time));
        if (!due) {
            later.push_back(std::move(s));
            continue;
        }
        glm::vec2 p = s.world ? WorldToScreen2(s.point) : s.point;
        switch (s.kind) {
            case Kind::PointerDown: Input::FeedPointerDown(p, s.button); break;
            case Kind::PointerUp: Input::FeedPointerUp(p, s.button); break;
            case Kind::PointerMove: Input::FeedPointerMove(p); break;
            case Kind::KeyDown: Input::FeedKeyDown(s.key); break;
            case Kind::KeyUp: Input::FeedKeyUp(s.key); break;
            case Kind::Text: Input::FeedText(s.text); break;
            case Kind::Touch: Input::FeedTouch(s.finger, s.phase, p); break;
            case Kind::ButtonDown: Input::FeedButtonDown(s.pad); break;
            case Kind::ButtonUp: Input::FeedButtonUp(s.pad); break;
        }
    }
    // Replaces the whole list, so nothing called from the feeds above may add steps to this
    // script.
    steps_ = std::move(later);
}

}  // namespace engine
