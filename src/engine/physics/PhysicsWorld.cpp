/*
 * Runs a Box2D world for a scene and keeps its bodies and the transforms in agreement. A step
 * pushes moved transforms into bodies, solves, copies the poses of awake bodies back, and then
 * delivers the trigger events queued by the contact listener. The lists moved_ and awake_ limit
 * that work to what changed, and hold raw pointers that must be removed before their owners go.
 * Queries turn Box2D fixtures back into colliders through user data, and the static Physics
 * functions forward to the active scene's world.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/core/Ray.hpp"

namespace engine {
namespace {
// Shared by all worlds. Step copies it into Box2D each time, so a change takes effect at the next
// step.
glm::vec2 g_gravity{0.0f, -10.0f};

// Body user data: a Rigidbody, or (low bit set) the Collider owning a static body.
Rigidbody* BodyRigidbody(b2Body* b) {
    auto p = b->GetUserData().pointer;
    return (p & 1u) ? nullptr : reinterpret_cast<Rigidbody*>(p);
}
// The tag bit is free because these objects are aligned to more than one byte: a collider at
// 0x1000 is stored as 0x1001, and masking the bit gives 0x1000 back.
Collider* BodyStaticCollider(b2Body* b) {
    auto p = b->GetUserData().pointer;
    return (p & 1u) ? reinterpret_cast<Collider*>(p & ~uintptr_t(1)) : nullptr;
}
Collider* FixtureCollider(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }
float AngleOf(Transform* t) { return glm::radians(ZAngleDegrees(t->rotation())); }
}  // namespace

// Box2D calls these hooks in the middle of a step or while a body or fixture is being destroyed,
// when the world is locked against creating and destroying bodies. Trigger hooks are therefore
// queued here and run later by DispatchTriggers.
struct PhysicsWorld::Listener : b2ContactListener {
    PhysicsWorld* w;
    explicit Listener(PhysicsWorld* pw) : w(pw) {}
    void Handle(b2Contact* c, bool begin) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) {
            // A touch that begins or ends wakes both bodies, also when a body or fixture goes, though
            // Box2D wakes them only after this call: listed now, the write-back drops them if asleep.
            for (b2Body* body : {a->GetBody(), b->GetBody()})
                if (body != w->dyingBody_) w->NoteAwake(body, true);
            return;
        }
        // Set while DestroyBody runs: its colliders are already forgotten, so the sensor contacts
        // that end there must not be queued again.
        if (w->forgetting_) return;
        w->QueueTrigger(FixtureCollider(a), FixtureCollider(b), begin);
    }
    void BeginContact(b2Contact* c) override { Handle(c, true); }
    void EndContact(b2Contact* c) override { Handle(c, false); }
    // Called for every contact of every island solved, so also for a sleeper the island woke.
    void PostSolve(b2Contact* c, const b2ContactImpulse*) override {
        w->NoteAwake(c->GetFixtureA()->GetBody());
        w->NoteAwake(c->GetFixtureB()->GetBody());
    }
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(g_gravity.x, g_gravity.y))),
      listener_(std::make_unique<Listener>(this)) {
    world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
    forgetting_ = true;
    // Box2D keeps a plain pointer to the listener, so it is cleared before the members are
    // destroyed.
    world_->SetContactListener(nullptr);
}

b2Body* PhysicsWorld::CreateBody(Rigidbody* rb, Transform* t) {
    b2BodyDef def;
    def.type = rb->isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    glm::vec3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t);
    def.linearDamping = rb->drag();
    def.angularDamping = rb->angularDrag();
    def.fixedRotation = rb->freezeRotation();
    def.gravityScale = rb->gravityScale();
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    b2Body* b = world_->CreateBody(&def);
    // Recording the pose the body was built with keeps PlaceBody from seeing a move that never
    // happened.
    rb->syncedPos_ = p;
    rb->syncedRot_ = t->rotation();
    TrackTransform(t);
    // A new dynamic body starts awake and must be listed, or SyncFromBodies would not write its
    // motion to the transform.
    NoteAwake(b);
    ++queryVersion_;
    return b;
}

b2Body* PhysicsWorld::CreateStaticBody(Collider* c, Transform* t) {
    b2BodyDef def;
    def.type = b2_staticBody;
    glm::vec3 p = t->position();
    def.position.Set(p.x, p.y);
    def.angle = AngleOf(t);
    def.userData.pointer = reinterpret_cast<uintptr_t>(c) | 1u;
    c->syncedPos_ = p;
    c->syncedRot_ = t->rotation();
    TrackTransform(t);
    ++queryVersion_;
    return world_->CreateBody(&def);
}

void PhysicsWorld::TrackTransform(Transform* t) { ++t->bodies_; }

void PhysicsWorld::UntrackTransform(Transform* t) {
    // bodies_ counts the bodies on one transform, since several colliders without a rigidbody each
    // own a static body. With two of them, destroying the first leaves 1 and keeps the transform
    // in moved_; destroying the second reaches 0 and removes it. The zero test comes before the
    // decrement, so the count cannot wrap.
    if (!t || t->bodies_ == 0 || --t->bodies_ > 0) return;
    if (t->bodyListed_) {
        t->bodyListed_ = false;
        std::erase(moved_, t);
    }
}

void PhysicsWorld::NoteMoved(Transform* t) { moved_.push_back(t); }

void PhysicsWorld::DestroyBody(b2Body* body) {
    if (!body) return;
    ++queryVersion_;
    Rigidbody* owner = BodyRigidbody(body);
    // SyncFromBodies uses rb->body_ without a null check, so the owner must leave awake_ before
    // its body is destroyed.
    if (owner && owner->awakeListed_) {
        owner->awakeListed_ = false;
        std::erase(awake_, owner);
    }
    // An onAwakeChanged listener may destroy a body while SyncFromBodies is still going through
    // this list.
    if (owner) std::erase(fellAsleep_, owner);
    Collider* staticOwner = owner ? nullptr : BodyStaticCollider(body);
    UntrackTransform(owner ? owner->transform() : staticOwner ? staticOwner->transform() : nullptr);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (auto* c = FixtureCollider(f)) ForgetCollider(c);
    forgetting_ = true;
    // Contacts that end inside DestroyBody make the listener note both bodies awake; this mark
    // keeps the dying one from being put back on awake_.
    dyingBody_ = body;
    world_->DestroyBody(body);
    dyingBody_ = nullptr;
    forgetting_ = false;
}

void PhysicsWorld::ForgetCollider(Collider* c) {
    ++queryVersion_;  // its fixture is about to go
    const uint64_t id = c->InstanceId();
    // The pairs go silently, so neither side gets an exit hook. A rebuilt collider that still
    // overlaps something gets a new enter, because its pair is no longer known.
    std::erase_if(pairs_, [id](auto& kv) { return kv.first.first == id || kv.first.second == id; });
    std::erase_if(pending_, [id](auto& p) { return p.a == id || p.b == id; });
    colliders_.erase(id);
}

void PhysicsWorld::QueueTrigger(Collider* a, Collider* b, bool begin) {
    if (!a || !b) return;
    colliders_[a->InstanceId()] = a;
    colliders_[b->InstanceId()] = b;
    uint64_t ia = a->InstanceId(), ib = b->InstanceId();
    // The smaller id goes first, so both orders of a pair share one key: ids 9 and 4 are stored as
    // (4, 9).
    if (ia > ib) std::swap(ia, ib);
    pending_.push_back({ia, ib, begin});
}

// Puts a rigidbody on awake_ at most once; static bodies have no Rigidbody and are ignored.
// evenAsleep is for contacts, which are reported before Box2D wakes the bodies.
void PhysicsWorld::NoteAwake(b2Body* body, bool evenAsleep) {
    Rigidbody* rb = BodyRigidbody(body);
    if (!rb || rb->awakeListed_ || !(evenAsleep || body->IsAwake())) return;
    rb->awakeListed_ = true;
    awake_.push_back(rb);
    // Only a body that was marked asleep reports waking, so a newly created one makes no call
    // here.
    if (rb->toldAsleep_) {
        rb->toldAsleep_ = false;
        if (rb->onAwakeChanged) rb->onAwakeChanged(true);
    }
}

void PhysicsWorld::PlaceBody(b2Body* b, Transform* t, glm::vec3& synced, glm::quat& syncedRot) {
    ++syncedTo_;
    const glm::vec3 p = t->position();
    const glm::quat q = t->rotation();
    // An exact comparison works because SyncFromBodies stores the very pose it wrote, so physics
    // motion is not taken for a move by hand. A change in z alone also counts and wakes the body.
    if (p != synced || q != syncedRot) {
        b->SetTransform(b2Vec2(p.x, p.y), glm::radians(ZAngleDegrees(q)));
        b->SetAwake(true);
        NoteAwake(b);
        synced = p;
        syncedRot = q;
    }
    // A body's colliders are on its own object: their scale is the transform's.
    const glm::vec3 s = t->lossyScale();
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (Collider* c = FixtureCollider(f); c && s != c->builtScale_) rescale_.push_back(c);
}

void PhysicsWorld::SyncToBodies() {
    // Only the transforms moved since the last step: a body nobody moved is not looked at.
    rescale_.clear();
    for (size_t i = 0; i < moved_.size(); ++i) {
        Transform* t = moved_[i];
        // The flag says whether the transform is in moved_, which is emptied after this loop.
        t->bodyListed_ = false;
        for (const auto& comp : t->gameObject()->components()) {
            Component* c = comp.get();
            if (c->AsTransform()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
                if (rb->body_) PlaceBody(rb->body_, t, rb->syncedPos_, rb->syncedRot_);
            } else if (auto* col = dynamic_cast<Collider*>(c); col && col->ownBody_) {
                PlaceBody(col->ownBody_, t, col->syncedPos_, col->syncedRot_);
            }
        }
    }
    moved_.clear();
    // Refresh destroys and creates fixtures, which would upset PlaceBody's walk through the
    // fixture list, so rebuilding waits until that walk is over.
    for (size_t i = 0; i < rescale_.size(); ++i) rescale_[i]->Refresh();
}

void PhysicsWorld::SyncFromBodies() {
    // Only the bodies noted awake: a pile at rest costs nothing here. One gone to sleep leaves the list.
    size_t kept = 0;
    // Compacts the list in place while walking it: from A, B, C with B asleep, C moves into slot 1
    // and the resize leaves A, C. kept never passes i, so no unread entry is overwritten.
    for (size_t i = 0; i < awake_.size(); ++i) {
        Rigidbody* rb = awake_[i];
        b2Body* b = rb->body_;
        if (!b->IsAwake()) {
            rb->awakeListed_ = false;
            rb->toldAsleep_ = true;
            // toldAsleep_ is tested again before the call: if an earlier listener wakes this body,
            // NoteAwake clears the flag and the outdated asleep report is skipped.
            if (rb->onAwakeChanged) fellAsleep_.push_back(rb);
            continue;
        }
        ++syncedFrom_;
        awake_[kept++] = rb;
        Transform* t = rb->transform();
        const b2Vec2& p = b->GetPosition();
        // Box2D has no depth, so z stays as the transform has it.
        const glm::vec3 at(p.x, p.y, t->position().z);
        if (b->IsFixedRotation()) {
            t->SetPoseFromBody(at, nullptr);
        } else {
            const glm::quat q = FromZAngleDegrees(glm::degrees(b->GetAngle()));
            t->SetPoseFromBody(at, &q);
        }
        // Read back from the transform instead of the body, so that PlaceBody later compares
        // against exactly what position() and rotation() return.
        rb->syncedPos_ = t->position();
        rb->syncedRot_ = t->rotation();
    }
    awake_.resize(kept);
    // Told after the walk: a listener may wake bodies.
    for (size_t i = 0; i < fellAsleep_.size(); ++i)
        if (fellAsleep_[i]->toldAsleep_ && fellAsleep_[i]->onAwakeChanged) fellAsleep_[i]->onAwakeChanged(false);
    fellAsleep_.clear();
}

// Turns queued contacts into hooks on both objects. For a pair that begins in one step, rests in
// the next and ends in the third, the calls are enter, then stay, then exit; the step that brings
// the enter brings no stay.
void PhysicsWorld::DispatchTriggers() {
    std::vector<std::pair<uint64_t, uint64_t>> begun;
    auto call = [](Collider* self, Collider* other, int kind) {
        GameObject* go = self->gameObject();
        if (!go || go->IsDestroying()) return;
        auto& comps = go->components();
        // Walked by index with the size read each time, since a hook may add components and move
        // the vector's storage.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled()) continue;
            const char* what = kind == 0 ? "OnTriggerEnter" : kind == 1 ? "OnTriggerStay" : "OnTriggerExit";
            go->scene()->SafeCall(c, what, [&] {
                if (kind == 0) c->OnTriggerEnter(other);
                else if (kind == 1) c->OnTriggerStay(other);
                else c->OnTriggerExit(other);
            });
        }
    };
    // Taken out first, so that events queued by the hooks wait for the next dispatch and do not
    // disturb this loop.
    auto events = std::move(pending_);
    pending_.clear();
    for (auto& e : events) {
        auto ia = colliders_.find(e.a), ib = colliders_.find(e.b);
        // Events carry ids instead of pointers; an id no longer registered drops the event.
        if (ia == colliders_.end() || ib == colliders_.end()) continue;
        Collider* a = ia->second;
        Collider* b = ib->second;
        auto key = std::make_pair(e.a, e.b);
        if (e.begin) {
            // Repeated begins give one enter, and likewise an end without a known pair gives no
            // exit.
            if (pairs_.count(key)) continue;
            pairs_[key] = {a, b};
            begun.push_back(key);
            call(a, b, 0);
            call(b, a, 0);
        } else {
            if (!pairs_.erase(key)) continue;
            call(a, b, 2);
            call(b, a, 2);
        }
    }
    // A copy, because stay hooks may remove pairs from pairs_ during the loop.
    auto current = pairs_;
    for (auto& [key, ab] : current) {
        if (std::find(begun.begin(), begun.end(), key) != begun.end()) continue;
        if (!pairs_.count(key)) continue;  // a hook above removed it
        call(ab.first, ab.second, 1);
        call(ab.second, ab.first, 1);
    }
}

void PhysicsWorld::Step(double dt) {
    world_->SetGravity(b2Vec2(g_gravity.x, g_gravity.y));
    // Read before SyncToBodies, which empties moved_.
    bool moving = !awake_.empty() || !moved_.empty();
    SyncToBodies();
    // The last two arguments are the solver's velocity and position iterations.
    world_->Step(static_cast<float>(dt), 8, 3);
    ++steps_;
    // Bodies the step woke through their contacts are listed by now.
    moving = moving || !awake_.empty();
    // Must come before SyncFromBodies, which takes sleeping bodies off awake_. In a world at rest
    // the version is not raised here, so an unchanged number means the step moved nothing.
    if (moving) ++queryVersion_;
    SyncFromBodies();
    DispatchTriggers();
}

namespace {
// Finds the closest hit. Returning the fraction shortens the ray to that point, so a later report
// can only be nearer: after a hit at 0.7, one at 0.3 replaces it. Returning -1 skips a fixture and
// leaves the ray as it was.
struct NearestRay : b2RayCastCallback {
    bool triggers;
    b2Fixture* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        if (!triggers && f->IsSensor()) return -1;
        best = f;
        point = p;
        normal = n;
        fraction = fr;
        return fr;
    }
};
// Collects all hits: returning 1 keeps the ray at full length. Box2D reports them in no particular
// order, so RaycastAll sorts them.
struct AllRay : b2RayCastCallback {
    bool triggers;
    std::vector<std::pair<float, RaycastHit>> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        if (!triggers && f->IsSensor()) return -1;
        RaycastHit h;
        h.collider = FixtureCollider(f);
        h.rigidbody = BodyRigidbody(f->GetBody());
        h.transform = h.collider ? h.collider->transform() : nullptr;
        h.point = {p.x, p.y};
        h.normal = {n.x, n.y};
        hits.emplace_back(fr, h);
        return 1;
    }
};
// Gathers the fixtures whose bounding boxes meet the area. These are only candidates, which the
// overlap queries then test against the real shape.
struct AabbCollect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                                bool hitTriggers) {
    float len = glm::length(direction);
    // Also keeps the division below from dividing by zero.
    if (len <= 0 || maxDistance <= 0) return std::nullopt;
    glm::vec2 d = direction / len;
    glm::vec2 end = origin + d * maxDistance;
    ++queries_;
    NearestRay cb;
    cb.triggers = hitTriggers;
    world_->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!cb.best) return std::nullopt;
    RaycastHit h;
    h.collider = FixtureCollider(cb.best);
    h.rigidbody = BodyRigidbody(cb.best->GetBody());
    h.transform = h.collider ? h.collider->transform() : nullptr;
    h.point = {cb.point.x, cb.point.y};
    h.normal = {cb.normal.x, cb.normal.y};
    // The fraction is relative to the cast segment, whose length is maxDistance whatever the
    // length of direction: (0, 5) with a maximum of 10 casts 10 units up, and a fraction of 0.25
    // means 2.5.
    h.distance = cb.fraction * maxDistance;
    return h;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                                 bool hitTriggers) {
    float len = glm::length(direction);
    if (len <= 0 || maxDistance <= 0) return {};
    glm::vec2 d = direction / len;
    glm::vec2 end = origin + d * maxDistance;
    ++queries_;
    AllRay cb;
    cb.triggers = hitTriggers;
    world_->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // Stable, so hits at equal distance keep the order in which they were reported.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<RaycastHit> out;
    for (auto& [fr, h] : cb.hits) {
        h.distance = fr * maxDistance;
        out.push_back(h);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(glm::vec2 center, float radius, bool hitTriggers) {
    ++queries_;
    AabbCollect cb;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world_->QueryAABB(&cb, box);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf;
    xf.Set(b2Vec2(center.x, center.y), 0);
    std::vector<Collider*> out;
    for (b2Fixture* f : cb.found) {
        if (!hitTriggers && f->IsSensor()) continue;
        if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) continue;
        if (auto* c = FixtureCollider(f); c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    // Ordering by id makes the result independent of how Box2D's tree happens to be arranged.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

// Picks one collider when several cover the point: the smallest z wins, so -1 beats 0, and at
// equal z the game object with the higher instance id wins.
Collider* PhysicsWorld::OverlapPoint(glm::vec2 point, bool hitTriggers) {
    ++queries_;
    AabbCollect cb;
    b2AABB box;
    // The small margin only widens the candidate search; TestPoint below uses the exact point.
    box.lowerBound.Set(point.x - 0.001f, point.y - 0.001f);
    box.upperBound.Set(point.x + 0.001f, point.y + 0.001f);
    world_->QueryAABB(&cb, box);
    Collider* best = nullptr;
    float bestZ = 0;
    for (b2Fixture* f : cb.found) {
        if (!hitTriggers && f->IsSensor()) continue;
        if (!f->TestPoint(b2Vec2(point.x, point.y))) continue;
        Collider* c = FixtureCollider(f);
        if (!c) continue;
        float z = c->transform()->position().z;
        if (!best || z < bestZ || (z == bestZ && c->gameObject()->InstanceId() > best->gameObject()->InstanceId())) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

glm::vec2 Physics::gravity() { return g_gravity; }
void Physics::SetGravity(glm::vec2 g) { g_gravity = g; }

// Null when no scene is active; the callers below then give an empty result, or version 0.
static PhysicsWorld* ActiveWorld() {
    Scene* s = SceneManager::GetActiveScene();
    return s ? &s->physics() : nullptr;
}

uint64_t Physics::queryVersion() {
    auto* w = ActiveWorld();
    return w ? w->queryVersion() : 0;
}

std::optional<RaycastHit> Physics::Raycast(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                           bool hitTriggers) {
    auto* w = ActiveWorld();
    return w ? w->Raycast(origin, direction, maxDistance, hitTriggers) : std::nullopt;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
    // A ray nearly along z would shrink to almost nothing in the plane, so it is treated as a
    // point pick. For a unit direction the limit is about 8 degrees off the axis. Distance is then
    // measured in depth: origin z -10 and collider z 0 give 10. The normal is not set.
    if (std::abs(ray.direction.z) > 0.99f) {
        Collider* c = OverlapPoint({ray.origin.x, ray.origin.y}, hitTriggers);
        if (!c) return std::nullopt;
        RaycastHit h;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.transform = c->transform();
        h.point = {ray.origin.x, ray.origin.y};
        h.distance = std::abs(c->transform()->position().z - ray.origin.z);
        if (h.distance > maxDistance) return std::nullopt;
        return h;
    }
    // Other rays lose their z part, so maxDistance and the reported distance are measured within
    // the xy plane.
    return Raycast(glm::vec2(ray.origin), glm::vec2(ray.direction), maxDistance, hitTriggers);
}

std::vector<Collider*> Physics::OverlapCircle(glm::vec2 center, float radius, bool hitTriggers) {
    auto* w = ActiveWorld();
    return w ? w->OverlapCircle(center, radius, hitTriggers) : std::vector<Collider*>{};
}

Collider* Physics::OverlapPoint(glm::vec2 point, bool hitTriggers) {
    auto* w = ActiveWorld();
    return w ? w->OverlapPoint(point, hitTriggers) : nullptr;
}

}  // namespace engine
