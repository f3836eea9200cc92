#pragma once
#include <glm/glm.hpp>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"

class b2Body;

namespace engine {

// A dynamic (or kinematic) body in the z = 0 plane. Drag is Box2D's linear damping: v <- v / (1 + h*c).
class Rigidbody : public Component {
public:
    bool WantsFrameCallbacks() const override { return false; }
    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool k);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 v);
    float angularVelocity() const;  // radians per second
    void SetAngularVelocity(float w);
    void AddForce(glm::vec2 f);
    void AddImpulse(glm::vec2 j);
    void AddTorque(float t);
    bool IsSleeping() const;
    void WakeUp();
    // Called with false when the world finds the body asleep at a write-back, with true when it is noted
    // awake again (see PhysicsWorld::NoteAwake): from then on the body moves and is written back.
    std::function<void(bool awake)> onAwakeChanged;

    b2Body* body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    void ApplyMass();
    b2Body* body_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool kinematic_ = false;
    glm::vec2 savedVelocity_{0};
    float savedAngular_ = 0;
    // World pose last written to or read from the body, to notice moves made through the transform.
    glm::vec3 syncedPos_{0};
    glm::quat syncedRot_{1, 0, 0, 0};
    bool awakeListed_ = false;  // in the world's list of awake bodies
    bool toldAsleep_ = false;   // onAwakeChanged last heard false
    void NoteAwake();
};

}  // namespace engine
