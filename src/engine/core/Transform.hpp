#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

// Position, rotation and scale relative to the parent; ordered children. The local pose is written only
// through the setters: a change bumps version() and marks the node and its subtree for a new world pose
// (the walk stops at nodes already marked); the world pose is cached until then.
class Transform : public Component {
public:
    Transform();
    bool WantsFrameCallbacks() const override { return false; }
    Transform* AsTransform() override { return this; }
    virtual RectTransform* AsRectTransform() { return nullptr; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // Setting the value it has changes nothing.
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void Translate(const glm::vec3& localDelta) { SetLocalPosition(localPosition_ + localDelta); }
    // Changes whenever the local pose or the parent changes (never for the same value written again);
    // no two transforms share a version.
    uint64_t version() const { return version_; }
    // The cached world pose is stale: this node or one above it changed since it was last read.
    bool worldDirty() const { return worldDirty_; }
    // Nodes marked stale so far, all transforms together (a diagnostic counter).
    static uint64_t worldMarks();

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
    friend class PhysicsWorld;
    void DetachChild(Transform* child);
    // After a change of the own local pose: a new version, the world poses below marked, and the bodies
    // here told unless the write comes from them.
    void LocalChanged(bool byBody = false);
    // The world pose here and below is stale (stops at a node already marked); bodies here are told.
    void MarkWorldDirty();
    void NoteBodyMoved();
    void EnsurePose() const;
    void EnsureMatrix() const;
    // The physics write-back: the body's world pose, not noted as a move for the bodies here.
    void SetPoseFromBody(const glm::vec3& world, const glm::quat* worldRotation);
    glm::vec3 LocalFromWorld(const glm::vec3& world) const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t version_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world pose, valid while not dirty; the matrix has a flag of its own (most readers never ask).
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable bool worldDirty_ = true;
    mutable bool matrixDirty_ = true;
    // Physics bodies placed from this transform, and whether the world lists it as moved for them.
    bool bodyListed_ = false;
    uint16_t bodies_ = 0;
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
