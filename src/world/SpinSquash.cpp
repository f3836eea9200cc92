/*
 * Sets the face's width from its object's rotation after the frame's updates.
 */
#include "world/SpinSquash.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"

void SpinSquash::LateUpdate() {
    engine::Transform* f = face.Get();
    if (!f) return;
    const glm::vec3 x = transform()->rotation() * glm::vec3(1, 0, 0);
    // A 60 degree turn about y gives 0.5.
    f->SetLocalScale({std::max(minimumWidth, std::sqrt(x.x * x.x + x.y * x.y)), f->localScale().y, f->localScale().z});
}
