// One engine frame with 60 or 150 dynamic boxes resting in a pile, against a bare Box2D world
// stepping the same bodies. The ratio is the engine's overhead over the physics it wraps.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "support/TestApp.hpp"

using namespace engine;

namespace {
constexpr double kDt = 0.02;  // one physics step per frame

glm::vec2 PilePos(int i) { return {-3.0f + 0.6f * static_cast<float>(i % 10), 0.6f * static_cast<float>(i / 10)}; }

void BuildPile(Scene& s, int boxes) {
    GameObject* floor = s.CreateGameObject("floor");
    floor->transform()->SetLocalPosition({0, -1, 0});
    floor->AddComponent<BoxCollider>()->SetSize({8, 1});
    for (GameObject* wall : {s.CreateGameObject("left"), s.CreateGameObject("right")}) {
        wall->transform()->SetLocalPosition({wall->name() == "left" ? -4.0f : 4.0f, 5, 0});
        wall->AddComponent<BoxCollider>()->SetSize({1, 14});
    }
    for (int i = 0; i < boxes; ++i) {
        GameObject* go = s.CreateGameObject("box");
        go->transform()->SetLocalPosition({PilePos(i), 0});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetDrag(5.0f);
        go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f});
    }
}

// The measured frames and steps, apart so a profiler can collect them alone (callgrind
// --toggle-collect=EngineFrames* / BareWorldSteps*: inclusive cost over calls is one frame or step).
long g_framesRun = 0;  // every measured frame or step, warm-up rounds too: a profile's cost per frame
[[gnu::noinline]] void EngineFrames(test::TestApp& app) {
    ++g_framesRun;
    app.Step(1);
}
[[gnu::noinline]] void BareWorldSteps(b2World& world) {
    ++g_framesRun;
    world.Step(static_cast<float>(kDt), 8, 3);
}

void BM_EngineFrame(benchmark::State& state) {
    test::TestApp app(1, kDt);
    const int boxes = static_cast<int>(state.range(0));
    app.Load([boxes](Scene& s) { BuildPile(s, boxes); });
    app.Step(300);  // settle
    for (auto _ : state) EngineFrames(app);
    state.counters["bodies"] = boxes;
    state.counters["frames_run"] = static_cast<double>(g_framesRun);
}
BENCHMARK(BM_EngineFrame)->Arg(60)->Arg(150)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0, -10));
    auto staticBox = [&](float x, float y, float hx, float hy) {
        b2BodyDef d;
        d.position.Set(x, y);
        b2PolygonShape sh;
        sh.SetAsBox(hx, hy);
        world.CreateBody(&d)->CreateFixture(&sh, 0);
    };
    staticBox(0, -1, 4, 0.5f);
    staticBox(-4, 5, 0.5f, 7);
    staticBox(4, 5, 0.5f, 7);
    for (int i = 0; i < boxes; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        auto p = PilePos(i);
        d.position.Set(p.x, p.y);
        d.linearDamping = 5.0f;
        d.angularDamping = 0.05f;
        b2PolygonShape sh;
        sh.SetAsBox(0.25f, 0.25f);
        b2FixtureDef fd;
        fd.shape = &sh;
        fd.density = 1;
        fd.friction = 0.6f;
        world.CreateBody(&d)->CreateFixture(&fd);
    }
    for (int i = 0; i < 300; ++i) world.Step(static_cast<float>(kDt), 8, 3);
    for (auto _ : state) BareWorldSteps(world);
    state.counters["bodies"] = boxes;
    state.counters["frames_run"] = static_cast<double>(g_framesRun);
}
BENCHMARK(BM_BareBox2DStep)->Arg(60)->Arg(150)->Unit(benchmark::kMicrosecond);
}  // namespace
