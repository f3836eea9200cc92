// One frame of the game scene with a pile of letters at rest (physics, every component, no rendering),
// against a bare Box2D world stepping copies of the same bodies, made from the scene in the same run.
// The ratio is what the game and the engine add to the physics. Two states of the pile: asleep (the
// physics has almost nothing to do, so the ratio shows the fixed cost per letter) and woken before every
// frame (as right after a letter lands on it).
//
// The field holds about sixty letters before the pile reaches the top; more go past it, so the top wall,
// the side walls and the game-over sensors are moved out of the pile's reach (as on a much taller screen)
// and letters drop from just above the pile. The game is still being played while it is measured: its
// sensor rays stay clear, so the playing state's work is in the figure.
//
// Also an autoplayed frame: the bot playing a game from the start, logic only.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "CountingAllocator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "gameplay/AutoPlayer.hpp"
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
    // Out of reach of a pile of 600: the top wall and the sensor rays far up, the side walls taller.
    if (engine::GameObject* top = scene.Find("PlayFieldBounds/WallTop")) top->transform()->SetPosition({0.0f, 400.0f, 0.0f});
    // A tall narrow column of boxes never sleeps: past 150 letters the field widens with the pile, and the
    // drops spread with it; past 300 twice as fast (a pile of 600 four times as wide still never sleeps).
    const float widen = std::max(1.0f, static_cast<float>(letters) / (letters > 300 ? 75.0f : 150.0f));
    for (const char* side : {"PlayFieldBounds/WallLeft", "PlayFieldBounds/WallRight"})
        if (engine::GameObject* wall = scene.Find(side)) {
            glm::vec3 at = wall->transform()->position();
            wall->transform()->SetPosition({at.x * widen, at.y, at.z});
            wall->transform()->SetLocalScale({1.0f, 12.0f, 1.0f});
        }
    for (const char* ray : {"RaycasterLeft", "RaycasterRight"})
        if (engine::GameObject* marker = scene.Find(ray)) {
            glm::vec3 at = marker->transform()->position();
            marker->transform()->SetPosition({at.x, 390.0f, at.z});
        }
    g.app->Step();
    for (int i = 0; i < letters; ++i) {
        float highest = -100.0f;
        for (engine::GameObject* go : scene.FindGameObjectsWithTag("alphabet"))
            highest = std::max(highest, go->transform()->position().y);
        glm::vec3 at = g.game->GetNextInstPoint()->position();
        at.x *= widen;
        at.y = std::max(at.y, highest + 1.5f);
        g.game->InstAlphabet(g.game->GetNextInstAlphabet(), at);
        g.app->RunFor(kDropInterval);
    }
    // Until the whole pile sleeps (an island sleeps once every body in it has been still for half a second).
    b2World& world = scene.physics().world();
    g.app->RunUntil([&] { return AwakeBodies(world) == 0; }, static_cast<int>(kSettleSeconds / kDt));
    return g;
}

// The measured frames, apart so a profiler can collect them alone (callgrind --toggle-collect=GameFrames*).
long g_framesRun = 0;  // every measured frame, warm-up rounds too: a profile's instructions per frame
[[gnu::noinline]] void GameFrames(test::TestApp& app, b2World* wake, int frames) {
    g_framesRun += frames;
    for (int i = 0; i < frames; ++i) {
        if (wake) WakeAll(*wake);
        app.Step(1);
    }
}
[[gnu::noinline]] void BareSteps(b2World& world, bool wake, int steps) {
    for (int i = 0; i < steps; ++i) {
        if (wake) WakeAll(world);
        world.Step(static_cast<float>(kDt), 8, 3);
    }
}

const std::vector<std::vector<int64_t>> kPiles = {{60, 150, 300, 600}, {0, 1}};

std::unique_ptr<b2World> CopyWorld(b2World& from);
std::unique_ptr<b2World> SettledCopy(b2World& from);

// range(0): letters; range(1): 1 for a pile woken before every frame, 0 for a sleeping one.
// bare_ratio: the frame's time over a step of a bare copy of the same world, as many steps, in this run
// (under callgrind, the inclusive costs of GameFrames and BareSteps give the same ratio in instructions).
void BM_GameSceneFrame(benchmark::State& state) {
    SettledGame g = Settle(static_cast<int>(state.range(0)));
    const bool awake = state.range(1) != 0;
    b2World& w = g.app->scene().physics().world();
    std::unique_ptr<b2World> bare = SettledCopy(w);
    const auto gameStart = std::chrono::steady_clock::now();
    for (auto _ : state) GameFrames(*g.app, awake ? &w : nullptr, 1);
    const std::chrono::duration<double> gameTime = std::chrono::steady_clock::now() - gameStart;
    const auto bareStart = std::chrono::steady_clock::now();
    BareSteps(*bare, awake, static_cast<int>(state.iterations()));
    const std::chrono::duration<double> bareTime = std::chrono::steady_clock::now() - bareStart;
    state.counters["bare_ratio"] = bareTime.count() > 0 ? gameTime.count() / bareTime.count() : 0.0;
    state.counters["letters"] = static_cast<double>(g.app->scene().FindGameObjectsWithTag("alphabet").size());
    state.counters["awake_after"] = AwakeBodies(w);
    state.counters["playing"] = g.game->GetCurrentGameState() == GameState::PLAY;
    state.counters["frames_run"] = static_cast<double>(g_framesRun);
}
BENCHMARK(BM_GameSceneFrame)->ArgsProduct(kPiles)->Unit(benchmark::kMicrosecond);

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

// The copy's contacts are new: their first touch wakes the bodies, so the copy is stepped until its pile
// sleeps again (as the scene's does), or for as long as the scene's pile took at most.
std::unique_ptr<b2World> SettledCopy(b2World& from) {
    std::unique_ptr<b2World> to = CopyWorld(from);
    const bool asleep = AwakeBodies(from) == 0;
    if (!asleep) return to;
    // Its first step makes the contacts and wakes the pile.
    for (int i = 0; i < static_cast<int>(kSettleSeconds / kDt) && (i == 0 || AwakeBodies(*to) > 0); ++i)
        to->Step(static_cast<float>(kDt), 8, 3);
    return to;
}

void BM_BareBox2DPileStep(benchmark::State& state) {
    SettledGame g = Settle(static_cast<int>(state.range(0)));
    const bool awake = state.range(1) != 0;
    std::unique_ptr<b2World> world = SettledCopy(g.app->scene().physics().world());
    for (auto _ : state) BareSteps(*world, awake, 1);
    state.counters["awake_after"] = AwakeBodies(*world);
}
BENCHMARK(BM_BareBox2DPileStep)->ArgsProduct(kPiles)->Unit(benchmark::kMicrosecond);

// A frame of a game the bot plays from the start (taps, words, drops, the pointer moving over the
// field), after 20 s of game time; a fixed count of frames, so runs compare frame for frame.
void BM_AutoplayedFrame(benchmark::State& state) {
    test::TestApp app(7, kDt);
    app.LoadBuildList(MakeBuildList(), 1);
    engine::GameObject* go = app.scene().CreateGameObject("AutoPlayer");
    go->AddComponent<AutoPlayer>()->seed = 7;
    app.RunFor(20.0);
    for (auto _ : state) GameFrames(app, nullptr, 1);
    GameManagerVornel* game = GameManagerVornel::I();
    state.counters["playing"] = game && game->GetCurrentGameState() == GameState::PLAY;
    state.counters["letters"] = static_cast<double>(app.scene().FindGameObjectsWithTag("alphabet").size());
    state.counters["frames_run"] = static_cast<double>(g_framesRun);
}
BENCHMARK(BM_AutoplayedFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
// Heap allocations of a steady frame (a settled pile of 150 letters in a game being played, and the
// autoplayed game): the goal is none.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    SettledGame g = Settle(150);
    g.app->Step(10);  // what the first frames after the settle still set up
    const uint64_t before = bench::HeapAllocations();
    for (auto _ : state) GameFrames(*g.app, nullptr, 1);
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyFrameAllocations)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_AutoplayedFrameAllocations(benchmark::State& state) {
    test::TestApp app(7, kDt);
    app.LoadBuildList(MakeBuildList(), 1);
    app.scene().CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>()->seed = 7;
    app.RunFor(20.0);
    const uint64_t before = bench::HeapAllocations();
    for (auto _ : state) GameFrames(app, nullptr, 1);
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayedFrameAllocations)->Iterations(1500)->Unit(benchmark::kMicrosecond);
}  // namespace
