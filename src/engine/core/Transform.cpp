/*
 * Keeps a tree of poses in which each node stores its local pose and caches the world pose until
 * something at or above it changes. Writes go through LocalChanged, which takes a new version,
 * marks the subtree stale and notes nodes that carry physics bodies; reads go through EnsurePose
 * or EnsureMatrix, which recompute on demand. The marking walk may stop at a stale node because a
 * stale node has only stale nodes below it, and EnsurePose keeps that true by refreshing the
 * parent first.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

// Turns the x axis by q and measures it in the xy plane, so the result lies between -180 and 180.
// A quarter turn about z gives (0, 1, 0), and atan2(1, 0) is 90 degrees.
float ZAngleDegrees(const glm::quat& q) {
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0.0f;  // unturned, as most widgets are
    // Angle of the rotated x axis in the plane.
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

glm::quat FromZAngleDegrees(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

namespace {
uint64_t g_lastVersion = 0;
uint64_t g_worldMarks = 0;
}  // namespace

uint64_t Transform::worldMarks() { return g_worldMarks; }

Transform::Transform() : version_(++g_lastVersion) {}

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    LocalChanged();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    LocalChanged();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    LocalChanged();
}

void Transform::LocalChanged(bool byBody) {
    // A node that is already stale still needs a new version and its own body note, so both come
    // before the early return; only the walk down is skipped.
    version_ = ++g_lastVersion;
    if (!byBody) NoteBodyMoved();
    if (worldDirty_) return;  // and so is everything below
    worldDirty_ = matrixDirty_ = true;
    ++g_worldMarks;
    for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = matrixDirty_ = true;
    ++g_worldMarks;
    NoteBodyMoved();
    for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::NoteBodyMoved() {
    if (bodies_ == 0 || bodyListed_) return;
    bodyListed_ = true;
    gameObject()->scene()->physics().NoteMoved(this);
}

// The same compositions as a walk up the chain would make, so a cached pose is bit for bit a fresh one.
void Transform::EnsurePose() const {
    if (!worldDirty_) return;
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        const Transform* p = parent_;
        p->EnsurePose();
        // A root's local pose is its world pose. With the parent at (10, 0, 0), unturned, scale 2,
        // a local (3, 0, 0) lands at x = 10 + 2 * 3 = 16.
        if (!p->parent_) {
            // Under a root parent (the usual container) the pose composes without matrices.
            worldPosition_ = p->localPosition_ + p->localRotation_ * (p->localScale_ * localPosition_);
        } else {
            // Turns mixed with uneven scales can add up to a skew that a position, rotation and
            // scale cannot hold, so deeper chains need the full matrix.
            p->EnsureMatrix();
            worldPosition_ = glm::vec3(p->worldMatrix_ * glm::vec4(localPosition_, 1));
        }
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = p->worldScale_ * localScale_;
    }
    worldDirty_ = false;
}

void Transform::EnsureMatrix() const {
    // The pose comes first because it clears worldDirty_. A fresh matrix under a set worldDirty_
    // would survive the next change, as the marking walk stops at such a node.
    EnsurePose();
    if (!matrixDirty_) return;
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    if (parent_) {
        parent_->EnsureMatrix();
        m = parent_->worldMatrix_ * m;
    }
    worldMatrix_ = m;
    matrixDirty_ = false;
}


void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    // Read while the old chain still stands. This also clears worldDirty_, so MarkWorldDirty below
    // walks the subtree instead of stopping here.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    gameObject()->scene()->NoteStructureChange();
    if (parent_) parent_->children_.push_back(this);
    // A new chain above: a new world pose here and below, and a new version.
    version_ = ++g_lastVersion;
    MarkWorldDirty();
    NoteBodyMoved();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // World scale is the per-axis product along the chain, so dividing by the parent's gives
        // the local one: 6 under a parent of 2 becomes 3. Where the parent's axis is 0, the world
        // value is stored undivided.
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        SetLocalScale(glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    bool parentActive = !parent_ || parent_->gameObject()->activeInHierarchy();
    gameObject()->UpdateActiveInHierarchy(parentActive);
}

void Transform::DetachChild(Transform* child) { std::erase(children_, child); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name() == head) {
            if (slash == std::string_view::npos) return c;
            // Siblings may share a name: when the rest of the path fails under this one, the loop
            // tries the next match.
            if (auto* r = c->Find(name.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    gameObject()->scene()->NoteStructureChange();
    // Taken out first, so the index counts the other siblings. Of three children two remain, and
    // an index of 5 is clamped to 2, the end.
    std::erase(v, this);
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

glm::mat4 Transform::localToWorldMatrix() const {
    EnsureMatrix();
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    EnsurePose();
    return worldPosition_;
}

glm::vec3 Transform::LocalFromWorld(const glm::vec3& world) const {
    if (!parent_) return world;
    const glm::vec3 s = parent_->localScale_;
    // Undoes the root-parent branch of EnsurePose in reverse order: with the parent at x = 10,
    // unturned, scale 2, world x 16 gives (16 - 10) / 2 = 3.
    if (!parent_->parent_ && s.x != 0 && s.y != 0 && s.z != 0)
        return (glm::inverse(parent_->localRotation_) * (world - parent_->localPosition_)) / s;
    return glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1));
}

void Transform::SetPosition(const glm::vec3& world) { SetLocalPosition(LocalFromWorld(world)); }

glm::quat Transform::rotation() const {
    EnsurePose();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// Both fields are written before a single LocalChanged, so one write-back takes at most one
// version. Bodies on nodes below are still told, through MarkWorldDirty. A null worldRotation
// leaves the rotation alone.
void Transform::SetPoseFromBody(const glm::vec3& world, const glm::quat* worldRotation) {
    const glm::vec3 p = LocalFromWorld(world);
    bool changed = false;
    if (p != localPosition_) {
        localPosition_ = p;
        changed = true;
    }
    if (worldRotation) {
        const glm::quat q = parent_ ? glm::inverse(parent_->rotation()) * *worldRotation : *worldRotation;
        if (q != localRotation_) {
            localRotation_ = q;
            changed = true;
        }
    }
    if (changed) LocalChanged(true);
    // Read at once: a node left stale here would stop a later walk from an ancestor before its bodies.
    EnsurePose();
}

glm::vec3 Transform::lossyScale() const {
    EnsurePose();
    return worldScale_;
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }
// Multiplied on the right, so the turn is about the node's own z axis, not the parent's.
void Transform::RotateZ(float degrees) { SetLocalRotation(localRotation_ * FromZAngleDegrees(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

}  // namespace engine
