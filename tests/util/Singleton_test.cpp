/*
 * Checks which instance I() hands out: the one in the active scene, a new one with a warning if
 * the scene has none, or null with an error if there is no scene. ScoreKeeper stands in for a
 * game's own singleton.
 */
#include "util/Singleton.hpp"

#include <gtest/gtest.h>

#include "support/TestApp.hpp"

using engine::LogLevel;

namespace {

class ScoreKeeper : public Singleton<ScoreKeeper> {
public:
    int scene = 0;
};

TEST(Singleton, ASceneWithoutOneGetsOneNamedAfterTheKind) {
    test::TestApp app;
    app.Load([](engine::Scene&) {});
    ScoreKeeper* k = ScoreKeeper::I();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject()->name(), "_ScoreKeeper-Singleton");
    EXPECT_EQ(app.log().Count(LogLevel::Warning, "An instance of ScoreKeeper not available in scene, creating new one."), 1);
    // A second call must find the object just made, so the warning count stays at 1.
    EXPECT_EQ(ScoreKeeper::I(), k);
    EXPECT_EQ(app.log().Count(LogLevel::Warning, "creating new one"), 1);
    app.Step();
    EXPECT_EQ(app.scene().FindObjectsOfType<ScoreKeeper>().size(), 1u);
}

TEST(Singleton, EachSceneFindsItsOwn) {
    test::TestApp app;
    auto scene = [](int n) {
        // n is captured by value because the builder runs after the outer lambda has returned.
        return [n](engine::Scene& s) { s.CreateGameObject("keeper")->AddComponent<ScoreKeeper>()->scene = n; };
    };
    app.LoadBuildList({{"One", scene(1)}, {"Two", scene(2)}}, 0);
    ASSERT_NE(ScoreKeeper::I(), nullptr);
    EXPECT_EQ(ScoreKeeper::I()->scene, 1);
    engine::SceneManager::LoadScene(1);
    app.Step();
    ASSERT_NE(ScoreKeeper::I(), nullptr);
    EXPECT_EQ(ScoreKeeper::I()->scene, 2);
    EXPECT_EQ(app.log().Count(LogLevel::Warning, "creating new one"), 0);
}

TEST(Singleton, NoSceneGivesNoneWithAnError) {
    // Clears any active scene, as this test has no TestApp to do so.
    engine::SceneManager::Reset();
    engine::LogCapture log;
    EXPECT_EQ(ScoreKeeper::I(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An instance of ScoreKeeper is needed in the scene, but there is none."));
}

}  // namespace
