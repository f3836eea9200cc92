#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider;
class Rigidbody;
class Transform;
struct Ray;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    glm::vec2 point{0};
    glm::vec2 normal{0};
    float distance = 0;
};

// The Box2D world of one scene: stepping, body and transform sync, triggers, queries.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    void Step(double dt);
    b2World& world() { return *world_; }

    std::optional<RaycastHit> Raycast(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                      bool hitTriggers = true);
    std::vector<RaycastHit> RaycastAll(glm::vec2 origin, glm::vec2 direction, float maxDistance,
                                       bool hitTriggers = true);
    std::vector<Collider*> OverlapCircle(glm::vec2 center, float radius, bool hitTriggers = true);
    // The topmost collider under a point: smallest z, then the newest object.
    Collider* OverlapPoint(glm::vec2 point, bool hitTriggers = true);

    // Body bookkeeping (colliders and rigidbodies).
    b2Body* CreateBody(Rigidbody* rb, Transform* t);
    b2Body* CreateStaticBody(Collider* c, Transform* t);
    void DestroyBody(b2Body* body);
    void ForgetCollider(Collider* c);
    void QueueTrigger(Collider* a, Collider* b, bool begin);
    // Keeps an awake rigidbody's body in the list the step writes back from (evenAsleep: one about to be
    // woken). Whatever wakes a body outside a step (Rigidbody's calls, a transform moved by code) calls
    // it; in a step, and when a body or fixture goes, the contact callbacks do. A body woken through
    // Box2D directly, off every contact, is not seen.
    void NoteAwake(b2Body* body, bool evenAsleep = false);
    // The bodies the next write-back visits: awake ones, and those fallen asleep since (dropped then).
    size_t listedAwakeBodies() const { return awake_.size(); }

    // A transform with bodies here moved (its own pose written, or one above it); the next step places
    // them. Transform calls it once until that step; the write-back from the bodies does not.
    void NoteMoved(Transform* t);
    // The transforms the next step places bodies from.
    size_t listedMovedTransforms() const { return moved_.size(); }
    // Bodies the syncs to and from Box2D have looked at, counted over the world's life.
    uint64_t bodiesSyncedTo() const { return syncedTo_; }
    uint64_t bodiesSyncedFrom() const { return syncedFrom_; }

    int stepCount() const { return steps_; }

    // Changes whenever a query could answer differently: a step in which a body was awake or placed, a
    // body or fixture made or removed, a fixture turned into a trigger or back. A still world keeps it, so
    // a caller may keep a query's answer while it holds. (A body woken through Box2D directly, off every
    // contact, is not seen, as for the write-back.)
    uint64_t queryVersion() const { return queryVersion_; }
    void NoteShapesChanged() { ++queryVersion_; }
    // Ray casts and point queries answered, counted over the world's life.
    uint64_t queriesMade() const { return queries_; }

private:
    void SyncToBodies();
    void SyncFromBodies();
    void DispatchTriggers();

    std::unique_ptr<b2World> world_;
    struct Listener;
    std::unique_ptr<Listener> listener_;
    struct Pending {
        uint64_t a, b;
        bool begin;
    };
    std::vector<Pending> pending_;
    // Overlapping trigger pairs by collider instance ids (ordered, so replay is deterministic).
    std::map<std::pair<uint64_t, uint64_t>, std::pair<Collider*, Collider*>> pairs_;
    std::map<uint64_t, Collider*> colliders_;
    std::vector<Collider*> rescale_;
    std::vector<Rigidbody*> awake_;  // bodies awake since the last write-back (a sleeper is not visited)
    std::vector<Rigidbody*> fellAsleep_;  // found asleep by the write-back, told after it
    std::vector<Transform*> moved_;  // transforms with bodies moved since the last step, by the game
    void TrackTransform(Transform* t);
    void UntrackTransform(Transform* t);
    void PlaceBody(b2Body* b, Transform* t, glm::vec3& synced, glm::quat& syncedRot);
    uint64_t syncedTo_ = 0;
    uint64_t syncedFrom_ = 0;
    int steps_ = 0;
    uint64_t queryVersion_ = 0;
    uint64_t queries_ = 0;
    bool forgetting_ = false;
    b2Body* dyingBody_ = nullptr;  // the body DestroyBody is taking out
};

// Gravity is global and outlives scenes; queries go to the active scene's world.
class Physics {
public:
    static glm::vec2 gravity();
    static void SetGravity(glm::vec2 g);
    static std::optional<RaycastHit> Raycast(glm::vec2 origin, glm::vec2 direction, float maxDistance = 1e4f,
                                             bool hitTriggers = true);
    // A ray along z (the pointer's) is a point query: the topmost collider wins.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e4f, bool hitTriggers = true);
    static std::vector<Collider*> OverlapCircle(glm::vec2 center, float radius, bool hitTriggers = true);
    static Collider* OverlapPoint(glm::vec2 point, bool hitTriggers = true);
    // The active scene's world's queryVersion(); 0 with no scene.
    static uint64_t queryVersion();
};

}  // namespace engine
