// One frame of the game scene with a pile of letters at rest (physics, every component, no rendering),
// against a bare Box2D world stepping copies of the same bodies, made from the scene in the same run.
// The ratio is what the game and the engine add to the physics. Two states of the pile: asleep (the
// physics has almost nothing to do, so the ratio shows the fixed cost per letter) and woken before every
// frame (as right after a letter lands on it).
//
// The field holds about sixty letters before the pile reaches the top; 150 go past it, so the top wall is
// lifted out of the way (as on a taller screen) and letters drop from just above the pile.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "scenes/BuildList.hpp"
#include "support/TestApp.hpp"

namespace {
constexpr double kDt = 0.02;  // one physics step per frame
constexpr double kDropInterval = 0.3;
constexpr double kSettleSeconds = 300.0;  // at most

int AwakeBodies(b2World& world) {
    int awake = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake();
    return awake;
}

// Wakes every body: the pile as it is right after a letter lands on it.
void WakeAll(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

struct SettledGame {
    std::unique_ptr<test::TestApp> app;
    GameManagerVornel* game = nullptr;
};

// The game scene after `letters` of its own letters have been dropped from its spawn points, faster
// than in play, and have come to rest.
SettledGame Settle(int letters) {
    SettledGame g;
    g.app = std::make_unique<test::TestApp>(1, kDt);
    g.app->LoadBuildList(MakeBuildList(), 1);
    g.app->Step();
    g.game = GameManagerVornel::I();
    // No drops of its own: the pile stays the same while it is measured.
    g.game->m_Task_InstCurWordAlphabets->Stop();
    engine::Scene& scene = g.app->scene();
    for (const char* tag : {"alphabet", "powerup"})
        for (engine::GameObject* go : scene.FindGameObjectsWithTag(tag)) engine::Destroy(go);
    if (engine::GameObject* top = scene.Find("WallTop")) top->transform()->SetPosition({0.0f, 40.0f, 0.0f});
    g.app->Step();
    for (int i = 0; i < letters; ++i) {
        float highest = -100.0f;
        for (engine::GameObject* go : scene.FindGameObjectsWithTag("alphabet"))
            highest = std::max(highest, go->transform()->position().y);
        glm::vec3 at = g.game->GetNextInstPoint()->position();
        at.y = std::max(at.y, highest + 1.5f);
        g.game->InstAlphabet(g.game->GetNextInstAlphabet(), at);
        g.app->RunFor(kDropInterval);
    }
    // Until the whole pile sleeps (an island sleeps once every body in it has been still for half a second).
    b2World& world = scene.physics().world();
    g.app->RunUntil([&] { return AwakeBodies(world) == 0; }, static_cast<int>(kSettleSeconds / kDt));
    return g;
}

// range(0): letters; range(1): 1 for a pile woken before every frame, 0 for a sleeping one.
void BM_GameSceneFrame(benchmark::State& state) {
    SettledGame g = Settle(static_cast<int>(state.range(0)));
    const bool awake = state.range(1) != 0;
    b2World& w = g.app->scene().physics().world();
    for (auto _ : state) {
        if (awake) WakeAll(w);
        g.app->Step(1);
    }
    state.counters["letters"] = static_cast<double>(g.app->scene().FindGameObjectsWithTag("alphabet").size());
    state.counters["awake_after"] = AwakeBodies(w);
}
BENCHMARK(BM_GameSceneFrame)->ArgsProduct({{60, 150}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A copy of every body and fixture of the scene's world, in its present state.
std::unique_ptr<b2World> CopyWorld(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.fixedRotation = b->IsFixedRotation();
        d.awake = b->IsAwake();
        d.allowSleep = b->IsSleepingAllowed();
        d.bullet = b->IsBullet();
        d.enabled = b->IsEnabled();
        d.gravityScale = b->GetGravityScale();
        b2Body* c = to->CreateBody(&d);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        c->SetMassData(&mass);
        c->SetAwake(b->IsAwake());
    }
    return to;
}

void BM_BareBox2DPileStep(benchmark::State& state) {
    SettledGame g = Settle(static_cast<int>(state.range(0)));
    const bool awake = state.range(1) != 0;
    std::unique_ptr<b2World> world = CopyWorld(g.app->scene().physics().world());
    for (auto _ : state) {
        if (awake) WakeAll(*world);
        world->Step(static_cast<float>(kDt), 8, 3);
    }
    state.counters["awake_after"] = AwakeBodies(*world);
}
BENCHMARK(BM_BareBox2DPileStep)->ArgsProduct({{60, 150}, {0, 1}})->Unit(benchmark::kMicrosecond);
}  // namespace
