/*
 * Adds a turn in proportion to game time each frame, unless no axis is chosen.
 */
#include "world/RotateAround.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

glm::vec3 RotateAround::GetAxisVector() const {
    return {rotateX ? 1.0f : 0.0f, rotateY ? 1.0f : 0.0f, rotateZ ? 1.0f : 0.0f};
}

void RotateAround::Update() {
    const glm::vec3 axis = GetAxisVector();
    if (axis == glm::vec3(0.0f)) return;
    const float d = rotationDir == Direction::Clockwise ? 1.0f : -1.0f;
    const float degrees = speed * d * static_cast<float>(engine::Time::deltaTime);
    if (degrees == 0.0f) return;
    engine::Transform* t = transform();
    // Multiplying on the right turns about the object's own axes; the normalized axis keeps the
    // speed equal with several chosen.
    t->SetLocalRotation(glm::normalize(t->localRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(axis))));
}
