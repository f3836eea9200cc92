/*
 * Runs small scenes through the engine's physics and compares the results with closed formulas,
 * hand-computed geometry and the Box2D bodies underneath. Box() builds the objects, TestApp steps
 * the world, and the tests then read transforms, queries, trigger counts or the world's own
 * counters. Transforms and bodies are kept in step both ways: writes by code reach the bodies at
 * the next step, and awake bodies are written back to their transforms after it. Gravity is set
 * through a static call, so tests that turn it off put it back at their end. Tests driven by a
 * table build a fresh app for each case, so no case inherits another's bodies.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "scenes/DemoScene.hpp"
#include "support/TestApp.hpp"

using namespace engine;

namespace {
// The position is the box's centre, so size 1 at x = 3 spans 2.5 to 3.5. Without a Rigidbody the
// collider gets a static body, which gravity doesn't move.
GameObject* Box(Scene& s, const char* name, glm::vec2 at, glm::vec2 size = {1, 1}, bool dynamic = true) {
    GameObject* go = s.CreateGameObject(name);
    go->transform()->SetLocalPosition({at, 0});
    if (dynamic) go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

// Counts calls without looking at the other collider, so the numbers mean something only in scenes
// where a single pair can overlap.
struct TriggerCounter : Component {
    int enter = 0, stay = 0, exit = 0;
    void OnTriggerEnter(Collider*) override { ++enter; }
    void OnTriggerStay(Collider*) override { ++stay; }
    void OnTriggerExit(Collider*) override { ++exit; }
};
}  // namespace

TEST(Physics, DragFollowsClosedFormPerStep) {
    test::TestApp app(1, 0.02);
    Scene& s = app.Load([](Scene&) {});
    Physics::SetGravity({0, 0});
    GameObject* go = Box(s, "b", {0, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    // h must equal the step given to TestApp above, or the formula below describes another run.
    const float c = 5.0f, h = 0.02f;
    rb->SetDrag(c);
    rb->SetVelocity({10, 0});
    app.Step(10);
    const int steps = s.physics().stepCount();
    EXPECT_EQ(steps, 10);
    // Box2D applies damping as a division by 1 + h * c in each step: here 1.1, so ten steps take
    // 10 down to 10 / 1.1^10, about 3.86.
    EXPECT_NEAR(rb->velocity().x, 10.0 * std::pow(1.0 / (1.0 + h * c), steps), 1e-3);
    // Later tests let boxes fall without setting gravity themselves.
    Physics::SetGravity({0, -10});
}

TEST(Physics, FrozenBodyNeverTurnsWhileFreeOneDoes) {
    test::TestApp app;
    app.Load(BuildDemoScene);
    auto* frozen = GameObject::Find("Frozen");
    auto* spinner = GameObject::Find("Spinner");
    // Find gives null for a missing name, so both are checked before use.
    ASSERT_TRUE(frozen && spinner);
    app.RunFor(4.0);
    EXPECT_FLOAT_EQ(ZAngleDegrees(frozen->transform()->rotation()), 0.0f);
    // The free body shows that the scene does turn things; without it, a frozen angle of 0 would
    // prove little.
    EXPECT_NE(ZAngleDegrees(spinner->transform()->rotation()), 0.0f);
    EXPECT_LT(frozen->transform()->position().y, 0.0f);  // it fell onto the floor
}

TEST(Physics, RaycastReturnsNearestHitAndMissesBeyondItsLength) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    // Both boxes are static, so they are still at their places when the ray is cast.
    GameObject* nearBox = Box(s, "near", {3, 0}, {1, 1}, false);
    Box(s, "far", {6, 0}, {1, 1}, false);
    app.Step(1);
    auto hit = Physics::Raycast({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), nearBox);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4);
    // The near face is at 3 - 0.5 = 2.5, so a ray of length 2.4 ends just short of it.
    EXPECT_FALSE(Physics::Raycast({0, 0}, {1, 0}, 2.4f));
    EXPECT_FALSE(Physics::Raycast({0, 0}, {-1, 0}, 10));
}

TEST(Physics, OverlapCircleFindsBodiesInsideAndPointQueryTakesTopmost) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    Physics::SetGravity({0, 0});
    GameObject* a = Box(s, "a", {0, 0});
    GameObject* b = Box(s, "b", {1.2f, 0});
    Box(s, "c", {5, 0});
    app.Step(1);
    // The circle spans x 0.1 to 1.1. Box a ends at 0.5 and b starts at 0.7, so both are touched,
    // while c starts at 4.5. The checks below also fix the order of the result.
    auto found = Physics::OverlapCircle({0.6f, 0}, 0.5f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject(), a);
    EXPECT_EQ(found[1]->gameObject(), b);
    b->transform()->SetLocalPosition({0.2f, 0, -1});  // nearer the camera
    app.Step(1);
    // Box a covers x -0.5 to 0.5 and b now about -0.3 to 0.7, so the point lies in both and depth
    // has to decide.
    Collider* top = Physics::OverlapPoint({0.1f, 0});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject(), b);
    Physics::SetGravity({0, -10});
}

TEST(Physics, TriggerEnterStayExitForABodyPassingThrough) {
    test::TestApp app(1, 0.02);
    Scene& s = app.Load([](Scene&) {});
    Physics::SetGravity({0, 0});
    GameObject* sensor = s.CreateGameObject("sensor");
    auto* col = sensor->AddComponent<BoxCollider>();
    col->SetSize({1, 1});
    col->SetTrigger(true);
    auto* counter = sensor->AddComponent<TriggerCounter>();
    GameObject* ball = Box(s, "ball", {-3, 0}, {0.5f, 0.5f});
    ball->GetComponent<Rigidbody>()->SetVelocity({5, 0});  // 0.1 m per step
    // 150 steps carry the ball 15 m, from -3 to 12, well past the sensor, so the exit has happened
    // by the end.
    app.Step(150);
    EXPECT_EQ(counter->enter, 1);
    EXPECT_EQ(counter->exit, 1);
    // Overlap lasts while the ball crosses 1.5 m at 0.1 m per step.
    EXPECT_GE(counter->stay, 12);
    // The 1.5 m is the sensor's width plus the ball's, which makes about 15 steps; the range
    // leaves room for how the first and last step of the overlap are counted.
    EXPECT_LE(counter->stay, 16);
    Physics::SetGravity({0, -10});
}

// A pair that ends because one side's collider goes (destroyed with its object, destroyed alone or
// disabled) ends without OnTriggerExit on either side; the remaining side hears nothing more of it.
TEST(Physics, ACollidersEndLeavesItsTriggerPairsWithoutAnExit) {
    // An object can lose its collider in three ways; the table below tries each on both sides of
    // the pair.
    enum class End { DestroyObject, DestroyCollider, DisableCollider };
    struct Case {
        const char* what;
        bool sensorSide;  // the trigger's collider ends, else the body's
        End end;
    };
    const Case cases[] = {
        {"body destroyed", false, End::DestroyObject},
        {"body's collider destroyed", false, End::DestroyCollider},
        {"body's collider disabled", false, End::DisableCollider},
        {"trigger destroyed", true, End::DestroyObject},
        {"trigger's collider destroyed", true, End::DestroyCollider},
        {"trigger's collider disabled", true, End::DisableCollider},
    };
    for (const Case& c : cases) {
        test::TestApp app(1, 0.02);
        Scene& s = app.Load([](Scene&) {});
        Physics::SetGravity({0, 0});
        GameObject* sensor = s.CreateGameObject("sensor");
        auto* trigger = sensor->AddComponent<BoxCollider>();
        trigger->SetSize({2, 2});
        trigger->SetTrigger(true);
        auto* sensorHears = sensor->AddComponent<TriggerCounter>();
        // The ball starts inside the sensor and, without gravity or speed, stays there. The pair
        // can therefore end only through what the case does.
        GameObject* ball = Box(s, "ball", {0, 0}, {0.5f, 0.5f});
        auto* ballHears = ball->AddComponent<TriggerCounter>();
        app.Step(5);
        // Both sides must have heard of the pair first, or the missing exits below would prove
        // nothing.
        ASSERT_EQ(sensorHears->enter, 1) << c.what;
        ASSERT_EQ(ballHears->enter, 1) << c.what;
        ASSERT_GT(sensorHears->stay, 0) << c.what;

        GameObject* going = c.sensorSide ? sensor : ball;
        Collider* collider = going->GetComponent<BoxCollider>();
        // stays sits on the object that is left alone and can be read in all cases. goes sits on
        // the object being changed and is gone once that object is destroyed.
        TriggerCounter* stays = c.sensorSide ? ballHears : sensorHears;
        TriggerCounter* goes = c.sensorSide ? sensorHears : ballHears;
        if (c.end == End::DestroyObject) engine::Destroy(going);
        else if (c.end == End::DestroyCollider) engine::Destroy(collider);
        else collider->SetEnabled(false);
        app.Step(1);
        // Taken after one step, because Destroy takes effect at the end of a frame and that step
        // may still count a stay.
        const int staysBefore = stays->stay;
        app.Step(10);
        EXPECT_EQ(stays->exit, 0) << c.what;
        EXPECT_EQ(stays->stay, staysBefore) << c.what << ": the pair is gone";
        EXPECT_EQ(stays->enter, 1) << c.what;
        if (c.end != End::DestroyObject) {  // its object, and the listener on it, still live
            EXPECT_EQ(goes->exit, 0) << c.what;
        }
    }
}

// Scaling an object, or a parent of it, rebuilds its collider's shape at the next step; so does scaling back.
TEST(Physics, AScaleChangeRebuildsTheColliderShape) {
    // The second round scales a parent that has no collider, so the change has to reach the wall
    // through the hierarchy.
    for (bool viaParent : {false, true}) {
        test::TestApp app;
        Scene& s = app.Load([](Scene&) {});
        GameObject* holder = s.CreateGameObject("holder");
        GameObject* wall = Box(s, "wall", {0, 0}, {1, 1}, false);
        if (viaParent) wall->transform()->SetParent(holder->transform(), false);
        auto* box = wall->GetComponent<BoxCollider>();
        app.Step(1);
        const char* how = viaParent ? "parent scaled" : "object scaled";
        // At scale 1 the wall reaches 0.5 from its centre: 0.4 is inside and 0.8 outside.
        EXPECT_TRUE(Physics::OverlapPoint({0.4f, 0})) << how;
        EXPECT_FALSE(Physics::OverlapPoint({0.8f, 0})) << how;

        Transform* scaled = viaParent ? holder->transform() : wall->transform();
        scaled->SetLocalScale({2, 3, 1});
        app.Step(1);
        // The half sizes are now 1 and 1.5, so 0.8 and 1.4 are inside, 1.2 and 1.6 outside.
        // Comparing with box shows that the rebuilt shape still belongs to the same collider.
        EXPECT_EQ(Physics::OverlapPoint({0.8f, 0}), box) << how;
        EXPECT_EQ(Physics::OverlapPoint({0, 1.4f}), box) << how;
        EXPECT_FALSE(Physics::OverlapPoint({1.2f, 0})) << how;
        EXPECT_FALSE(Physics::OverlapPoint({0, 1.6f})) << how;

        // Scaling back must return to the first size, which fails if scales are multiplied onto an
        // already scaled shape.
        scaled->SetLocalScale({1, 1, 1});
        app.Step(1);
        EXPECT_FALSE(Physics::OverlapPoint({0.8f, 0})) << how;
        EXPECT_TRUE(Physics::OverlapPoint({0.4f, 0})) << how;
    }
}

TEST(Physics, TransformMovesReachTheBody) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    GameObject* wall = Box(s, "wall", {0, 0}, {1, 1}, false);
    app.Step(1);
    wall->transform()->SetLocalPosition({4, 0, 0});
    app.Step(2);
    EXPECT_TRUE(Physics::OverlapPoint({4, 0}));
    // The old place must be empty too: the body has moved, not been doubled.
    EXPECT_FALSE(Physics::OverlapPoint({0, 0}));
}

namespace {
// Every awake body's pose is on its transform, and the write-back lists exactly the awake bodies.
void ExpectAwakeBodiesWrittenBack(Scene& s, const char* when) {
    int awake = 0;
    for (Rigidbody* rb : s.FindObjectsOfType<Rigidbody>()) {
        // A sleeping body doesn't move, so its transform needs no write and isn't compared.
        if (rb->IsSleeping()) continue;
        ++awake;
        const b2Vec2& p = rb->body()->GetPosition();
        // Compared exactly, with no tolerance, because the body's floats are expected to arrive on
        // the transform unchanged.
        EXPECT_EQ(glm::vec2(rb->transform()->position()), glm::vec2(p.x, p.y)) << rb->name() << " " << when;
    }
    // Objects without a Rigidbody are not counted, so static boxes must not be in the list either.
    EXPECT_EQ(s.physics().listedAwakeBodies(), static_cast<size_t>(awake)) << when;
}
}  // namespace

TEST(Physics, TheWriteBackVisitsAwakeBodiesOnlyHoweverTheyWoke) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> wake;  // with the pile (a, b on c, on the floor), shelf and ledge asleep
        const char* wakes;                 // a box asleep before that must be awake in some frame after
        int unchecked = 0;                 // frames before the check
    };
    const std::vector<Case> cases = {
        {"a box dropped on the pile wakes those under it",
         [](Scene& s) { Box(s, "dropped", {0, 6}); }, "c"},
        {"a box whose support slides away", [](Scene& s) {
             // 40 m/s is 0.8 m per step. The box loses its support after 1.5 m, half the shelf
             // plus half the box, so within two frames.
             s.Find("shelf")->GetComponent<Rigidbody>()->SetVelocity({40, 0});
         }, "onShelf"},
        {"a box whose support is moved away by code",
         [](Scene& s) { s.Find("shelf")->transform()->Translate({10, 0, 0}); }, "onShelf"},
        // Taken out at the end of the frame, after its write-back: from the next step on.
        {"the box under it destroyed", [](Scene& s) { Destroy(s.Find("b")); }, "a", 1},
        {"the ledge under a lone box destroyed", [](Scene& s) { Destroy(s.Find("ledge")); }, "onLedge", 1},
        {"WakeUp", [](Scene& s) { s.Find("a")->GetComponent<Rigidbody>()->WakeUp(); }, "a"},
        {"SetVelocity", [](Scene& s) { s.Find("a")->GetComponent<Rigidbody>()->SetVelocity({0, 3}); }, "a"},
        {"AddImpulse", [](Scene& s) { s.Find("a")->GetComponent<Rigidbody>()->AddImpulse({0, 3}); }, "a"},
        {"the transform moved by code", [](Scene& s) { s.Find("a")->transform()->Translate({0, 2, 0}); }, "a"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::TestApp app(1, 0.02);
        Scene& s = app.Load([](Scene&) {});
        Box(s, "floor", {0, -0.5f}, {10, 1}, false);
        Box(s, "c", {0, 0.5f});
        Box(s, "b", {0, 1.5f});
        Box(s, "a", {0, 2.5f});
        GameObject* shelf = Box(s, "shelf", {4, 3}, {2, 0.2f});
        // Kinematic, so it hangs in the air without support but can still be given a velocity.
        shelf->GetComponent<Rigidbody>()->SetKinematic(true);
        // The shelf's top is at 3.1 and so is this box's underside; the pile is stacked just as
        // tightly, so everything comes to rest soon.
        Box(s, "onShelf", {4, 3.6f});
        Box(s, "ledge", {-4, 3}, {2, 0.2f}, false);
        Box(s, "onLedge", {-4, 3.6f});
        // Each case is about waking, so it has to start with nothing awake; 1000 bounds the wait.
        ASSERT_TRUE(app.RunUntil([&] { return s.physics().listedAwakeBodies() == 0; }, 1000)) << "never slept";
        ExpectAwakeBodiesWrittenBack(s, "asleep");
        k.wake(s);
        Rigidbody* watched = s.Find(k.wakes)->GetComponent<Rigidbody>();
        bool woke = false;
        // The dropped box sets the length: it falls 2.5 m onto the pile, about 35 steps at 10
        // m/s², so 40 frames include the impact.
        for (int frame = 0; frame < 40; ++frame) {
            app.Step(1);
            if (frame >= k.unchecked) ExpectAwakeBodiesWrittenBack(s, ("frame " + std::to_string(frame)).c_str());
            // Remembered once seen, because a body that is woken but lies still may be asleep
            // again before the loop ends; Box2D lets it sleep after half a second of rest.
            woke = woke || !watched->IsSleeping();
        }
        EXPECT_TRUE(woke) << k.wakes;
    }
}

// A query's answer may be kept while queryVersion() holds: a world at rest keeps it frame after frame,
// and anything that can change what a ray finds changes it by the next query.
TEST(Physics, TheQueryVersionHoldsWhileTheWorldIsStillAndMovesWithAnyChange) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        int frames;  // stepped before the version is compared
    };
    // With 0 frames the change must show in the version before any step runs. Waking, pushing,
    // moving a transform and destroying are given one frame to take effect.
    const std::vector<Case> cases = {
        {"a sleeping body woken", [](Scene& s) { s.Find("a")->GetComponent<Rigidbody>()->WakeUp(); }, 1},
        {"a sleeping body pushed", [](Scene& s) { s.Find("a")->GetComponent<Rigidbody>()->AddImpulse({2, 0}); }, 1},
        {"a box dropped on the pile", [](Scene& s) { Box(s, "dropped", {0, 6}); }, 0},
        {"a static box moved by code", [](Scene& s) { s.Find("floor")->transform()->Translate({0, -0.01f, 0}); }, 1},
        {"a collider turned off", [](Scene& s) { s.Find("a")->GetComponent<BoxCollider>()->SetEnabled(false); }, 0},
        {"a collider resized", [](Scene& s) { s.Find("a")->GetComponent<BoxCollider>()->SetSize({0.5f, 0.5f}); }, 0},
        {"a collider made a trigger", [](Scene& s) { s.Find("a")->GetComponent<BoxCollider>()->SetTrigger(true); }, 0},
        {"a box destroyed", [](Scene& s) { Destroy(s.Find("a")); }, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::TestApp app(1, 0.02);
        Scene& s = app.Load([](Scene&) {});
        Box(s, "floor", {0, -0.5f}, {10, 1}, false);
        Box(s, "b", {0, 0.5f});
        Box(s, "a", {0, 1.5f});
        ASSERT_TRUE(app.RunUntil([&] { return s.physics().listedAwakeBodies() == 0; }, 1000)) << "never slept";
        // One more step after the last body fell asleep, so that the version read next belongs to
        // a world already at rest.
        app.Step(1);
        const uint64_t still = s.physics().queryVersion();
        app.Step(30);
        EXPECT_EQ(s.physics().queryVersion(), still) << "a world at rest";
        k.change(s);
        app.Step(k.frames);
        // Only a difference is asked for: a kept answer is tested for equality, so the size of the
        // change doesn't matter.
        EXPECT_NE(s.physics().queryVersion(), still);
    }
}

TEST(Physics, OnlyTransformsMovedSinceTheLastStepPlaceTheirBodies) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> write;
        uint64_t placed;    // bodies the next step looks at
        const char* moved;  // the one whose body must then be where its transform is
    };
    // Looks the object up by name at the time of the call, so the table can be written before any
    // scene exists.
    auto t = [](Scene& s, const char* name) { return s.Find(name)->transform(); };
    // Two writes to one box still count as one body to place, and writing the position it already
    // has counts as none. Moving holder, which has no collider, counts for the box held under it.
    const std::vector<Case> cases = {
        {"nothing written", [](Scene&) {}, 0, nullptr},
        {"a box moved by code", [t](Scene& s) { t(s, "a")->Translate({3, 0, 0}); }, 1, "a"},
        {"a box turned by code", [t](Scene& s) { t(s, "a")->RotateZ(30); }, 1, "a"},
        {"a box moved twice", [t](Scene& s) {
             t(s, "a")->Translate({3, 0, 0});
             t(s, "a")->SetPosition({-3, 0.5f, 0});
         }, 1, "a"},
        {"the place it has written again", [t](Scene& s) { t(s, "a")->SetLocalPosition(t(s, "a")->localPosition()); },
         0, nullptr},
        {"the parent of a box moved", [t](Scene& s) { t(s, "holder")->Translate({0, 2, 0}); }, 1, "held"},
        {"a box put under another parent", [t](Scene& s) { t(s, "held")->SetParent(nullptr, false); }, 1, "held"},
        {"a wall moved", [t](Scene& s) { t(s, "wall")->Translate({-1, 0, 0}); }, 1, "wall"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::TestApp app(1, 0.02);
        Scene& s = app.Load([](Scene&) {});
        Box(s, "floor", {0, -0.5f}, {20, 1}, false);
        Box(s, "a", {0, 0.5f});
        Box(s, "b", {2, 0.5f});
        Box(s, "wall", {8, 2}, {1, 4}, false);
        GameObject* holder = s.CreateGameObject("holder");
        holder->transform()->SetLocalPosition({-5, 4, 0});
        GameObject* held = s.CreateGameObject("held", holder->transform());
        held->AddComponent<BoxCollider>();  // a static body of its own
        ASSERT_TRUE(app.RunUntil([&] { return s.physics().listedAwakeBodies() == 0; }, 1000)) << "never slept";
        app.Step(1);
        // A running total, so the work of one step is the difference across it.
        const uint64_t before = s.physics().bodiesSyncedTo();
        k.write(s);
        // Checked before the step: the list fills as the transform is written, and the step then
        // uses it up.
        EXPECT_EQ(s.physics().listedMovedTransforms(), k.placed);
        app.Step(1);
        EXPECT_EQ(s.physics().bodiesSyncedTo() - before, k.placed) << "an untouched body is not looked at";
        EXPECT_EQ(s.physics().listedMovedTransforms(), 0u);
        if (!k.moved) continue;
        Transform* mt = t(s, k.moved);
        auto* rb = mt->GetComponent<Rigidbody>();
        // A box without a Rigidbody has no component that hands out its body, so it is reached
        // through the collider's fixture.
        b2Body* body = rb ? rb->body() : mt->GetComponent<BoxCollider>()->fixture()->GetBody();
        // Transform and body are both read after the step, so a box that moved during it is still
        // compared with its own pose.
        EXPECT_NEAR(body->GetPosition().x, mt->position().x, 1e-4);
        EXPECT_NEAR(body->GetPosition().y, mt->position().y, 1e-4);
        EXPECT_NEAR(glm::degrees(body->GetAngle()), ZAngleDegrees(mt->rotation()), 1e-3);
    }
}

TEST(Physics, TheWriteBackMovesTheTransformButIsNoWriteOfTheGame) {
    test::TestApp app(1, 0.02);
    Scene& s = app.Load([](Scene&) {});
    Transform* t = Box(s, "falling", {0, 10})->transform();
    GameObject* mark = s.CreateGameObject("mark", t);  // a body carried by the falling one
    mark->transform()->SetLocalPosition({0, 1, 0});
    // A trigger, so it overlaps the box that carries it without pushing it.
    mark->AddComponent<BoxCollider>()->SetTrigger(true);
    // The first step takes in the newly created objects, so the counts in the loop show falling
    // alone.
    app.Step(1);
    for (int frame = 0; frame < 10; ++frame) {
        const uint64_t version = t->version();
        const float y = t->position().y;
        const uint64_t placed = s.physics().bodiesSyncedTo();
        app.Step(1);
        // The version must change here as well, or whoever keeps a result by it would miss the
        // fall.
        EXPECT_NE(t->version(), version) << "frame " << frame;
        EXPECT_LT(t->position().y, y) << "frame " << frame;
        // The falling box's transform has moved too, but by the write-back, so it isn't listed.
        // Counting it would make 2 and would place the body from its own result.
        EXPECT_EQ(s.physics().listedMovedTransforms(), 1u) << "the carried body only, frame " << frame;
        EXPECT_EQ(s.physics().bodiesSyncedTo() - placed, 1u) << "the carried body only, frame " << frame;
        b2Body* carried = mark->GetComponent<BoxCollider>()->fixture()->GetBody();
        // Bodies are placed before the world is simulated, so the carried one sits 1 above where
        // the falling box was before this step, one step behind its transform.
        EXPECT_NEAR(carried->GetPosition().y, y + 1, 1e-4) << "placed where the step before left it";
    }
}

TEST(Replay, SameSeedAndInputGiveTheSameRunFrameForFrame) {
    // The app lives inside the lambda, so the first run's is gone before the second starts with
    // the same seed.
    auto run = [] {
        test::TestApp app(7);
        app.Load(BuildDemoScene);
        std::vector<float> trace;
        for (int f = 0; f < 240; ++f) {
            // A tap partway through makes the run depend on input as well as on the seed.
            if (f == 30) app.TapWorld({0, 0});
            app.Step(1);
            for (auto* rb : app.scene().FindObjectsOfType<Rigidbody>()) {
                trace.push_back(rb->transform()->position().x);
                trace.push_back(rb->transform()->position().y);
            }
            // One draw per frame exposes a random sequence that has slipped, even while the
            // positions still agree.
            trace.push_back(static_cast<float>(Random::Range(0, 1000)));
        }
        return trace;
    };
    // Exact equality of all values and of their number: a body more or less, or found in another
    // order, fails as well as a drift in the last digit.
    EXPECT_EQ(run(), run());
}
