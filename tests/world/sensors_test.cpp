#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "support/TestApp.hpp"
#include "world/ContactRelay.hpp"
#include "world/TopWall.hpp"

using namespace engine;

namespace {
// A body that stays where it is put (no gravity), overlapping whatever is there.
GameObject* FloatingBody(Scene& s, const char* name, const char* tag, glm::vec2 at) {
    GameObject* go = s.CreateGameObject(name);
    go->SetTag(tag);
    go->transform()->localPosition = {at, 0};
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetGravityScale(0);
    go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f});
    return go;
}

struct TopWallScene {
    TopWall* wall = nullptr;
    void Build(Scene& s) {
        GameObject* go = s.CreateGameObject("WallTop");
        go->transform()->localPosition = {0, 5, 0};
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({6, 0.5f});
        box->SetTrigger(true);
        wall = go->AddComponent<TopWall>();
    }
};

constexpr const char* kRestLine = "rested against the top wall";
}  // namespace

TEST(TopWall, LogsOnEveryContactStepOnceMoreThanEightSecondsHavePassed) {
    test::TestApp app;
    TopWallScene w;
    Scene& s = app.Load([&](Scene& sc) { w.Build(sc); });
    FloatingBody(s, "Alphabate_A", "alphabet", {0, 5});
    app.RunFor(7.9);
    EXPECT_EQ(app.log().Count(LogLevel::Info, kRestLine), 0);
    app.RunFor(2.1);  // 10 s of contact: about 2 s (100 steps) past the limit
    const int lines = app.log().Count(LogLevel::Info, kRestLine);
    EXPECT_GE(lines, 98);
    EXPECT_LE(lines, 101);
}

TEST(TopWall, IgnoresUntaggedBodiesButAnyNewContactRestartsTheTimer) {
    test::TestApp app;
    TopWallScene w;
    Scene& s = app.Load([&](Scene& sc) { w.Build(sc); });
    FloatingBody(s, "Powerup", "powerup", {-1.5f, 5});
    app.RunFor(8.5);
    ASSERT_GT(app.log().Count(LogLevel::Info, kRestLine), 0);
    const double before = w.wall->m_Time;
    FloatingBody(s, "Rock", "Untagged", {1.5f, 5});
    app.Step(2);
    EXPECT_LT(w.wall->m_Time, 0.1);  // restarted, and the rock adds nothing
    EXPECT_GT(before, 8.0);
    app.log().Clear();
    app.RunFor(7.5);
    EXPECT_EQ(app.log().Count(LogLevel::Info, kRestLine), 0);
    app.RunFor(1.0);
    EXPECT_GT(app.log().Count(LogLevel::Info, kRestLine), 0);
}

TEST(ContactRelay, CallsItsHookWithTheOtherColliderWhenAContactBegins) {
    test::TestApp app;
    ContactRelay* relay = nullptr;
    Scene& s = app.Load([&](Scene& sc) {
        GameObject* go = sc.CreateGameObject("Sensor");
        go->AddComponent<BoxCollider>()->SetTrigger(true);
        relay = go->AddComponent<ContactRelay>();
    });
    app.Step(1);  // no hook: nothing happens
    std::vector<std::string> seen;
    relay->OnContactAction = [&](Collider* c) { seen.push_back(c->gameObject()->name()); };
    FloatingBody(s, "Visitor", "Untagged", {0, 0});
    app.RunFor(0.5);
    EXPECT_EQ(seen, std::vector<std::string>{"Visitor"});
}
