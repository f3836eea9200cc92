#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody;

// A shape on the object's rigidbody, or on a static body of its own when the object has none.
class Collider : public Component {
public:
    bool WantsFrameCallbacks() const override { return false; }
    float friction = 0.6f;
    float restitution = 0.0f;
    float density = 1.0f;

    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool t);
    Rigidbody* attachedRigidbody() const;
    b2Fixture* fixture() const { return fixture_; }
    // Rebuilds the shape (after size, centre or scale changes).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void BuildShape(b2Body* body, const glm::vec2& offset, float angle, const glm::vec3& scale) = 0;
    b2Fixture* fixture_ = nullptr;
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    void Attach();
    void Detach();
    bool trigger_ = false;
    b2Body* ownBody_ = nullptr;  // static body when no rigidbody
    glm::vec3 builtScale_{1};
    // World pose last written to or read from the body, to notice moves made through the transform.
    glm::vec3 syncedPos_{0};
    glm::quat syncedRot_{1, 0, 0, 0};
};

class BoxCollider : public Collider {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 s);
    glm::vec2 center() const { return center_; }
    void SetCenter(glm::vec2 c);

protected:
    void BuildShape(b2Body* body, const glm::vec2& offset, float angle, const glm::vec3& scale) override;

private:
    glm::vec2 size_{1, 1};
    glm::vec2 center_{0, 0};
};

class CircleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);
    glm::vec2 center() const { return center_; }
    void SetCenter(glm::vec2 c);

protected:
    void BuildShape(b2Body* body, const glm::vec2& offset, float angle, const glm::vec3& scale) override;

private:
    float radius_ = 0.5f;
    glm::vec2 center_{0, 0};
};

}  // namespace engine
