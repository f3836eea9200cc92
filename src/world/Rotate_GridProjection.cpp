#include "world/Rotate_GridProjection.hpp"

#include "engine/core/Transform.hpp"

void Rotate_GridProjection::FixedUpdate() {
    if (!allowRotation) return;
    // About the world z axis through the object's own position: the position stays, the rotation turns.
    engine::Transform* t = transform();
    t->SetRotation(glm::normalize(engine::FromZAngleDegrees(RotationSpeed) * t->rotation()));
}
