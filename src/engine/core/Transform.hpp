/*
 * Forms the scene tree: each node holds a local pose, a link to its parent and an ordered child
 * list. The local fields are public and can be written directly, since world values are computed
 * from them when asked for. Links change through SetParent, which keeps both ends in step. The
 * GameObject searches are defined here because they walk the tree and need the full Transform
 * type.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

// Position, rotation and scale relative to the parent; ordered children.
class Transform : public Component {
public:
    bool WantsFrameCallbacks() const override { return false; }
    Transform* AsTransform() override { return this; }
    // Null for a plain Transform; a derived class can override it, which spares callers a dynamic
    // cast.
    virtual RectTransform* AsRectTransform() { return nullptr; }
    glm::vec3 localPosition{0.0f};
    // The w part comes first, so this is the identity rotation.
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // A reference to the live list. Reparenting or reordering a child while looping over it
    // invalidates the iterators, so copy it first.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name; "a/b" walks down.
    Transform* Find(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root();

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    // Degrees, as x, y, z Euler angles.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // Turn about the z axis in degrees (the game's plane).
    void RotateZ(float degrees);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 up() const;
    glm::vec3 right() const;

private:
    friend class Scene;
    friend class GameObject;
    void DetachChild(Transform* child);
    // Null at a root.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// Rotation about z in degrees from a quaternion, and back.
float ZAngleDegrees(const glm::quat& q);
glm::quat FromZAngleDegrees(float degrees);

}  // namespace engine


namespace engine {
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object is skipped, yet its children are still visited and each checks its own
    // flag. The object itself comes before its children, depth first.
    if (includeInactive || activeInHierarchy_)
        if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || activeInHierarchy_)
        for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        // Appending each subtree whole keeps the order of the tree: an object's own components,
        // then those of its first child's subtree, and so on.
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at the object itself and returns the nearest match, without looking at active flags.
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}
}  // namespace engine
