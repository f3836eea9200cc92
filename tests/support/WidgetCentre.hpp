#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace test {

// The centre of a widget on the screen, in pixels (where a tap on it lands).
inline glm::vec2 Centre(engine::GameObject* go) {
    engine::ScreenRect r = static_cast<engine::RectTransform*>(go->transform())->GetScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace test
