#include "notify/Motion.hpp"

#include "engine/tween/Tween.hpp"
#include "persistence/AccessOptions.hpp"

namespace Motion {

bool Reduced() { return AccessOptions::ReducedMotion(); }

engine::TweenHandle Punch(engine::GameObject* go, glm::vec3 amount, float duration) {
    if (Reduced()) return {};
    return engine::Tween::PunchScale(go, amount, duration);
}

}  // namespace Motion
