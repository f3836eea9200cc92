/*
 * Loads scenes through SceneManager and steps the app to see when a change takes effect and what
 * survives it; a last test checks how frame time is clamped and turned into fixed steps. The
 * builders Two and One each make one object with a Hooked component, whose OnDestroy raises
 * g_destroyed, so the counter tells how many scene objects were torn down.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.hpp"
#include "support/TestApp.hpp"

using namespace engine;

namespace {
int g_destroyed = 0;
int g_staticValue = 0;
struct Hooked : Component {
    void OnDestroy() override { ++g_destroyed; }
};
void Two(Scene& s) { s.CreateGameObject("two")->AddComponent<Hooked>(); }
void One(Scene& s) { s.CreateGameObject("one")->AddComponent<Hooked>(); }
}  // namespace

TEST(Scenes, ChangeAtEndOfFrameTearsDownOldSceneAndKeepsStaticState) {
    test::TestApp app;
    // A namespace-level counter keeps its value between tests in one process, so it starts from
    // zero here.
    g_destroyed = 0;
    app.LoadBuildList({{"One", One}, {"Two", Two}}, 0);
    g_staticValue = 42;
    SceneManager::LoadScene("Two");
    EXPECT_EQ(app.scene().name(), "One");  // not before the end of the frame
    app.Step(1);
    EXPECT_EQ(app.scene().name(), "Two");
    EXPECT_EQ(app.scene().buildIndex(), 1);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_EQ(g_staticValue, 42);
    SceneManager::LoadScene(1);  // reloading the current scene
    app.Step(1);
    EXPECT_EQ(g_destroyed, 2);
}

TEST(Scenes, UnknownNameOrIndexLogsAnErrorAndStays) {
    test::TestApp app;
    app.LoadBuildList({{"One", One}}, 0);
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(7);
    app.Step(2);
    EXPECT_EQ(app.scene().name(), "One");
    EXPECT_EQ(app.log().Count(LogLevel::Error), 2);
    EXPECT_TRUE(app.log().Contains("Nowhere"));
}

TEST(Scenes, AsyncLoadReportsProgressOverFramesThenCompletes) {
    test::TestApp app;
    app.LoadBuildList({{"One", One}, {"Two", Two}}, 0);
    auto op = SceneManager::LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // The cap of 20 frames ends the loop if the load does not complete.
    while (!op->isDone && progress.size() < 20) {
        app.Step(1);
        progress.push_back(op->progress);
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(app.scene().name(), "Two");
}

TEST(Time, FrameDeltaIsClampedAndFixedStepsFollowGameTime) {
    test::TestApp app(1, 1.0);  // a one-second frame
    app.Load([](Scene&) {});
    app.Step(1);
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0 / 3.0, 1e-12);
    int before = app.scene().physics().stepCount();
    Time::timeScale = 0;
    app.Step(3);
    EXPECT_EQ(app.scene().physics().stepCount(), before);
    Time::timeScale = 1.5;
    app.Step(1);
    // The frame is clamped to 1/3 s, which times 1.5 is 0.5 s, and at 0.02 s a step that makes 25.
    EXPECT_EQ(app.scene().physics().stepCount() - before, 25);  // 0.5 s of game time
}
