#pragma once
#include <glm/glm.hpp>

#include "engine/tween/TweenHandle.hpp"

namespace engine {
class GameObject;
}

// Motion that is only decoration gives way to the player's (or the system's) wish for reduced motion.
namespace Motion {

// Whether motion is reduced now (asked where motion starts, so a change applies at once).
bool Reduced();

// A scale punch, none while motion is reduced (an empty handle then).
engine::TweenHandle Punch(engine::GameObject* go, glm::vec3 amount, float duration);

// The length of a fade that stands in for a move while motion is reduced.
inline constexpr float kFadeSeconds = 0.3f;

}  // namespace Motion
