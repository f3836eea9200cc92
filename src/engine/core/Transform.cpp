/*
 * Keeps the object tree and converts between local and world poses. Only local values are stored,
 * so a world read climbs the parent chain at each call, and a change to a parent shows in its
 * descendants at once. World setters work backwards through the parent to find the local value.
 * SetParent combines both: it reads the world pose, relinks, then solves for new local values.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

// The result lies within -180 to 180. A quarter turn about z takes (1, 0, 0) to (0, 1, 0), and
// atan2(1, 0) gives 90 degrees.
float ZAngleDegrees(const glm::quat& q) {
    if (q.x == 0 && q.y == 0 && q.z == 0) return 0.0f;  // unturned, as most widgets are
    // Angle of the rotated x axis in the plane.
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

glm::quat FromZAngleDegrees(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    // These three climb through parent_, so they must be read before it changes.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    gameObject()->scene()->NoteStructureChange();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // Divides per axis: world scale 2 under a parent scale of 4 gives local 0.5. On an axis
        // where the parent scale is 0 the world value is taken as it is, avoiding a division by
        // zero.
        localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                               ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // The new parent may differ in active state from the old one, so the object's own state is
    // worked out again after the move.
    bool parentActive = !parent_ || parent_->gameObject()->activeInHierarchy();
    gameObject()->UpdateActiveInHierarchy(parentActive);
}

// Drops the list entry only; the child's parent_ is left for the caller to set.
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
            // When several siblings share the name, a failed search below one goes on with the
            // next, so "a/b" finds b under the second a if the first has none.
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
    std::erase(v, this);
    // Clamped after the removal, so the index counts the remaining siblings: with three children,
    // 5 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

// Relies on the clamp in SetSiblingIndex to bring the huge index down to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Read right to left: a point is scaled, then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                  glm::scale(glm::mat4(1), localScale);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition;
    // Under a root parent (the usual container) the pose composes without matrices.
    if (!parent_->parent_) return parent_->localPosition + parent_->localRotation * (parent_->localScale * localPosition);
    return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition, 1));
}

void Transform::SetPosition(const glm::vec3& world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const glm::vec3 s = parent_->localScale;
    if (!parent_->parent_ && s.x != 0 && s.y != 0 && s.z != 0) {
        // Undoes move, turn and scale in that order. With an unturned parent at x = 10 and scale
        // 2, world x = 14 gives local x = 2. It divides by the scale, hence the zero checks above.
        localPosition = (glm::inverse(parent_->localRotation) * (world - parent_->localPosition)) / s;
        return;
    }
    localPosition = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1));
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// A plain per-axis product up the chain; rotations between the levels are not taken into account.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = glm::quat(glm::radians(d)); }
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }
// Multiplied on the right, so the turn is about the object's own z axis.
void Transform::RotateZ(float degrees) { localRotation = localRotation * FromZAngleDegrees(degrees); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

}  // namespace engine
