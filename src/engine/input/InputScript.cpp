#include "engine/input/InputScript.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

glm::vec2 WorldToScreen2(glm::vec2 world) {
    Camera* cam = Camera::main();
    if (!cam) return world;
    glm::vec3 s = cam->WorldToScreenPoint(glm::vec3(world, 0));
    return {s.x, s.y};
}

void InputScript::TapScreen(glm::vec2 screen, int64_t frame) {
    Add({Kind::PointerDown, frame, -1, screen, false});
    Add({Kind::PointerUp, frame + 1, -1, screen, false});
}

void InputScript::TapWorld(glm::vec2 world, int64_t frame) {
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

void InputScript::Apply(int64_t frame, double unscaledTime) {
    std::vector<Step> later;
    for (auto& s : steps_) {
        bool due = (s.frame >= 0 && s.frame <= frame) || (s.frame < 0 && s.time >= 0 && TimeReached(unscaledTime, s.time));
        if (!due) {
            later.push_back(std::move(s));
            continue;
        }
        glm::vec2 p = s.world ? WorldToScreen2(s.point) : s.point;
        switch (s.kind) {
            case Kind::PointerDown: Input::FeedPointerDown(p); break;
            case Kind::PointerUp: Input::FeedPointerUp(p); break;
            case Kind::PointerMove: Input::FeedPointerMove(p); break;
            case Kind::KeyDown: Input::FeedKeyDown(s.key); break;
            case Kind::KeyUp: Input::FeedKeyUp(s.key); break;
            case Kind::Text: Input::FeedText(s.text); break;
        }
    }
    steps_ = std::move(later);
}

}  // namespace engine
