#pragma once
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.hpp"

namespace engine {

// The local poses a body's world pose was last synced from: its transform's and, under a root parent,
// the parent's. While they are unchanged the world pose is too, so the sync skips recomposing it.
// Deeper chains are never stamped (the sync composes them every step).
struct PoseStamp {
    const Transform* parent = nullptr;
    glm::vec3 position{0}, scale{1}, parentPosition{0}, parentScale{1};
    glm::quat rotation{1, 0, 0, 0}, parentRotation{1, 0, 0, 0};
    bool valid = false;

    // Bit for bit: cheaper than float compares, and a value written back unchanged still matches.
    bool Matches(const Transform* t) const {
        if (!valid || t->parent() != parent) return false;
        if (!Same(t->localPosition, position) || !Same(t->localRotation, rotation) || !Same(t->localScale, scale))
            return false;
        if (!parent) return true;
        return !parent->parent() && Same(parent->localPosition, parentPosition) &&
               Same(parent->localRotation, parentRotation) && Same(parent->localScale, parentScale);
    }
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void Take(const Transform* t) {
        parent = t->parent();
        valid = !parent || !parent->parent();
        if (!valid) return;
        position = t->localPosition;
        rotation = t->localRotation;
        scale = t->localScale;
        if (!parent) return;
        parentPosition = parent->localPosition;
        parentRotation = parent->localRotation;
        parentScale = parent->localScale;
    }
};

}  // namespace engine
