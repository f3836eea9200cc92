/*
 * Keeps the gameplay settings of a body and the Box2D body that exists while the component is
 * enabled. Velocities are saved across a disable and given back to the next body, and colliders
 * are attached again whenever the body comes or goes. Setters store the value first and pass it to
 * the body if there is one. Calls that wake the body also list it with the world, whose write-back
 * visits only listed bodies.
 */
#include "engine/physics/Rigidbody.hpp"

#include <box2d/box2d.h>

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

void Rigidbody::OnEnable() {
    if (body_) return;
    body_ = scene()->physics().CreateBody(this, transform());
    body_->SetLinearVelocity(b2Vec2(savedVelocity_.x, savedVelocity_.y));
    body_->SetAngularVelocity(savedAngular_);
    // Enabled colliders attach again now that body_ is set; the mass comes after them because it
    // is computed from their fixtures.
    for (auto* c : gameObject()->GetComponents<Collider>()) {
        if (!c->enableNotified()) continue;
        c->Detach();
        c->Attach();
    }
    ApplyMass();
}

void Rigidbody::OnDisable() {
    if (!body_) return;
    // Read before body_ is cleared, as both getters then return the saved values.
    savedVelocity_ = velocity();
    savedAngular_ = angularVelocity();
    auto colliders = gameObject()->GetComponents<Collider>();
    for (auto* c : colliders) c->Detach();
    scene()->physics().DestroyBody(body_);
    body_ = nullptr;
    // Colliders that stay enabled fall back to static bodies of their own.
    if (gameObject()->activeInHierarchy() && !gameObject()->IsDestroying())
        for (auto* c : colliders)
            if (c->enableNotified()) c->Attach();
}

void Rigidbody::NoteAwake() {
    if (body_) scene()->physics().NoteAwake(body_);
}

// Scales the fixtures' mass and inertia to mass_: fixtures giving mass 4 and inertia 2 with mass_
// 1 make k 0.25 and inertia 0.5. If either mass is not positive, Box2D's own figures stay.
void Rigidbody::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass <= 0 || mass_ <= 0) return;
    float k = mass_ / md.mass;
    md.mass = mass_;
    md.I *= k;
    body_->SetMassData(&md);
}

void Rigidbody::SetMass(float m) {
    mass_ = m;
    ApplyMass();
}
void Rigidbody::SetDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}
void Rigidbody::SetFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (body_) {
        body_->SetFixedRotation(f);
        if (f) body_->SetAngularVelocity(0);
        // Box2D recomputes the mass from the fixtures when this flag changes, which would lose
        // mass_.
        ApplyMass();
    }
}
void Rigidbody::SetKinematic(bool k) {
    kinematic_ = k;
    if (body_) {
        body_->SetType(k ? b2_kinematicBody : b2_dynamicBody);
        ApplyMass();
        NoteAwake();  // a new type wakes the body
    }
}
void Rigidbody::SetGravityScale(float g) {
    gravityScale_ = g;
    if (body_) body_->SetGravityScale(g);
}

glm::vec2 Rigidbody::velocity() const {
    if (!body_) return savedVelocity_;
    auto v = body_->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody::SetVelocity(glm::vec2 v) {
    savedVelocity_ = v;
    if (body_) {
        body_->SetLinearVelocity(b2Vec2(v.x, v.y));
        // Box2D wakes a body by itself only for a nonzero velocity.
        body_->SetAwake(true);
        NoteAwake();
    }
}
float Rigidbody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() : savedAngular_; }
void Rigidbody::SetAngularVelocity(float w) {
    savedAngular_ = w;
    if (body_) {
        body_->SetAngularVelocity(w);
        body_->SetAwake(true);
        NoteAwake();
    }
}
// Without a body the force is dropped, not saved for later.
void Rigidbody::AddForce(glm::vec2 f) {
    if (body_) body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
    NoteAwake();
}
void Rigidbody::AddImpulse(glm::vec2 j) {
    if (body_) body_->ApplyLinearImpulseToCenter(b2Vec2(j.x, j.y), true);
    NoteAwake();
}
void Rigidbody::AddTorque(float t) {
    if (body_) body_->ApplyTorque(t, true);
    NoteAwake();
}
bool Rigidbody::IsSleeping() const { return body_ && !body_->IsAwake(); }
void Rigidbody::WakeUp() {
    if (body_) body_->SetAwake(true);
    NoteAwake();
}

}  // namespace engine
