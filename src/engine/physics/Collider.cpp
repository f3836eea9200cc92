/*
 * Ties a collider component to one Box2D fixture. Enabling it puts the shape on the rigidbody's
 * body, or on a static body that the collider owns; disabling it takes both away. Changes of size,
 * centre or scale go through Rebuild, which swaps the fixture and keeps the body. Mass is applied
 * again whenever a fixture on a rigidbody's body comes or goes.
 */
#include "engine/physics/Collider.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody>(); }

void Collider::OnEnable() { Attach(); }
void Collider::OnDisable() { Detach(); }

void Collider::SetTrigger(bool t) {
    trigger_ = t;
    if (fixture_) {
        fixture_->SetSensor(t);
        scene()->physics().NoteShapesChanged();
    }
}

void Collider::Attach() {
    if (fixture_) return;
    auto& pw = scene()->physics();
    Rigidbody* rb = attachedRigidbody();
    // A Rigidbody component that has no body yet counts as none, so the collider then gets a
    // static body too.
    b2Body* body = (rb && rb->body_) ? rb->body_ : nullptr;
    if (!body) {
        ownBody_ = pw.CreateStaticBody(this, transform());
        body = ownBody_;
    }
    // PlaceBody compares this with the transform's current scale to decide whether the shape must
    // be rebuilt.
    builtScale_ = transform()->lossyScale();
    BuildShape(body, glm::vec2(0), 0, builtScale_);
    if (fixture_) {
        fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
        fixture_->SetSensor(trigger_);
        pw.NoteShapesChanged();
    }
    if (rb && !ownBody_) rb->ApplyMass();
}

void Collider::Detach() {
    auto& pw = scene()->physics();
    if (fixture_) {
        // Erases the trigger pairs first, so the contact end that Box2D reports while destroying
        // the fixture finds no pair and calls no exit hook.
        pw.ForgetCollider(this);
        b2Body* body = fixture_->GetBody();
        // A fixture on the collider's own body is left to DestroyBody below, which destroys it
        // along with the body.
        if (body != ownBody_) {
            body->DestroyFixture(fixture_);
            if (auto* rb = attachedRigidbody()) rb->ApplyMass();
        }
        fixture_ = nullptr;
    }
    if (ownBody_) {
        pw.DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
}

void Collider::Rebuild() {
    if (!fixture_) return;
    b2Body* body = fixture_->GetBody();
    scene()->physics().ForgetCollider(this);
    body->DestroyFixture(fixture_);
    fixture_ = nullptr;
    builtScale_ = transform()->lossyScale();
    BuildShape(body, glm::vec2(0), 0, builtScale_);
    if (fixture_) {
        fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
        fixture_->SetSensor(trigger_);
        scene()->physics().NoteShapesChanged();
    }
    if (auto* rb = attachedRigidbody(); rb && body != ownBody_) rb->ApplyMass();
}

void Collider::Refresh() { Rebuild(); }

void BoxCollider::SetSize(glm::vec2 s) {
    size_ = s;
    Rebuild();
}
void BoxCollider::SetCenter(glm::vec2 c) {
    center_ = c;
    Rebuild();
}

void BoxCollider::BuildShape(b2Body* body, const glm::vec2&, float, const glm::vec3& scale) {
    // Scale may be negative, so its sign is dropped here but kept for the centre, which is
    // mirrored. The floor keeps the box from collapsing: size 0.004 at scale 1 gives 0.002, raised
    // to 0.005.
    float hx = std::max(0.005f, std::abs(size_.x * scale.x) * 0.5f);
    float hy = std::max(0.005f, std::abs(size_.y * scale.y) * 0.5f);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, b2Vec2(center_.x * scale.x, center_.y * scale.y), 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    fixture_ = body->CreateFixture(&def);
}

void CircleCollider::SetRadius(float r) {
    radius_ = r;
    Rebuild();
}
void CircleCollider::SetCenter(glm::vec2 c) {
    center_ = c;
    Rebuild();
}

void CircleCollider::BuildShape(b2Body* body, const glm::vec2&, float, const glm::vec3& scale) {
    b2CircleShape shape;
    // A circle cannot stretch, so the larger axis decides: radius 0.5 under scale (2, -4) becomes
    // 2.
    shape.m_radius = std::max(0.005f, radius_ * std::max(std::abs(scale.x), std::abs(scale.y)));
    shape.m_p.Set(center_.x * scale.x, center_.y * scale.y);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = restitution;
    fixture_ = body->CreateFixture(&def);
}

}  // namespace engine
