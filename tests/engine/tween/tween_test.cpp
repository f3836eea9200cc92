#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"

namespace {

using namespace engine;

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Expected values are worked out apart from the engine. QuadInOut at 0.25 is 2 * 0.25² =
    // 0.125; BackIn at 0.5 is about -0.088, below its start; BounceOut at 1/2.75 is the end of its
    // first arc, where it touches 1. BounceIn is one minus BounceOut of the mirrored time.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::QuadIn, 0.5f, 0.25f},
        {Ease::QuadOut, 0.5f, 0.75f},
        {Ease::QuadInOut, 0.25f, 0.125f},
        {Ease::CubicIn, 0.5f, 0.125f},
        {Ease::CubicOut, 0.5f, 0.875f},
        {Ease::CubicInOut, 0.75f, 0.9375f},
        {Ease::ExpoOut, 0.5f, 1.0f - std::pow(2.0f, -5.0f)},
        {Ease::ExpoIn, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::ExpoInOut, 0.5f, 0.5f},
        {Ease::SineOut, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::BackIn, 0.5f, (1.70158f + 1) * 0.125f - 1.70158f * 0.25f},
        {Ease::BounceOut, 1.0f / 2.75f, 1.0f},
        {Ease::BounceOut, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::BounceIn, 0.5f, 1.0f - (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f)},
        {Ease::ElasticOut, 0.1f, std::pow(2.0f, -1.0f) * std::sin((1.0f - 0.75f) * (2.0f * 3.14159265f / 3.0f)) + 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on Linear being first, Spring last and no gaps
    // between. A curve added after Spring would not be visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::Spring); ++e) {
        Ease ease = static_cast<Ease>(e);
        SCOPED_TRACE(EaseName(ease));
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(ease, -2.0f), 0.0f, 1e-6f);  // clamped
        EXPECT_NEAR(EaseValue(ease, 3.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, SpringAndBackOvershoot) {
    float springMax = 0, backMax = 0;
    // Samples 0.01 to 0.99; the ends are fixed at 0 and 1 and cannot show an overshoot.
    for (int i = 1; i < 100; ++i) {
        springMax = std::max(springMax, EaseValue(Ease::Spring, static_cast<float>(i) / 100.0f));
        backMax = std::max(backMax, EaseValue(Ease::BackOut, static_cast<float>(i) / 100.0f));
    }
    EXPECT_GT(springMax, 1.05f);
    EXPECT_GT(backMax, 1.05f);
}

// A headless app (1/60 s frames) with one empty scene.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        // The scene manager is static, so scenes left by an earlier test are dropped before the
        // new app starts.
        SceneManager::Reset();
        AppOptions o;
        o.headless = true;
        app = std::make_unique<App>(o);
        SceneManager::SetBuildList({{"Tweens", [](Scene&) {}}});
        SceneManager::LoadNow(0);
        scene = SceneManager::GetActiveScene();
        go = scene->CreateGameObject("Thing");
    }
    void TearDown() override {
        // The app goes before the scenes are reset. From here on scene and go must not be used;
        // the next test gets a fixture of its own.
        app.reset();
        SceneManager::Reset();
        Log::SetStderrEnabled(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    std::unique_ptr<App> app;
    // Not owned here: the scene belongs to the scene manager and the object to its scene.
    Scene* scene = nullptr;
    GameObject* go = nullptr;
};

TEST_F(TweenTest, MoveFollowsItsEasingAndEndsExactlyAtTheTarget) {
    struct Case {
        Ease ease;
        float u;
    };
    for (Ease ease : {Ease::Linear, Ease::ExpoOut, Ease::QuadInOut, Ease::BounceOut}) {
        SCOPED_TRACE(EaseName(ease));
        // The same object serves all four curves, so it goes back to the origin before each.
        go->transform()->SetPosition({0, 0, 0});
        int completions = 0;
        Tween::MoveTo(go, {6, -3, 0}, 1.0f, ease).OnComplete([&] { ++completions; });
        Frames(15);  // a quarter of a second
        glm::vec3 p = go->transform()->position();
        // With Linear this is x = 1.5 and y = -0.75; QuadInOut has covered just an eighth of the
        // way, x = 0.75.
        EXPECT_NEAR(p.x, 6 * EaseValue(ease, 0.25f), 1e-4f);
        EXPECT_NEAR(p.y, -3 * EaseValue(ease, 0.25f), 1e-4f);
        Frames(45);
        // Compared exactly: the last step must set the target itself, not an interpolation that
        // rounds close to it.
        EXPECT_EQ(go->transform()->position(), glm::vec3(6, -3, 0));
        EXPECT_EQ(completions, 1);
        // Further frames must neither complete the tween again nor keep it in the object's count.
        Frames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Tween::Count(go), 0);
    }
}

TEST_F(TweenTest, DefaultEasingIsExponentialOut) {
    Tween::ScaleTo(go, {3, 3, 3}, 1.0f);
    Frames(30);
    EXPECT_NEAR(go->transform()->localScale().x, 1 + 2 * EaseValue(Ease::ExpoOut, 0.5f), 1e-4f);
}

TEST_F(TweenTest, LocalMovesRotationsAndValues) {
    GameObject* parent = scene->CreateGameObject("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    go->transform()->SetParent(parent->transform(), false);
    Tween::MoveLocalTo(go, {2, 0, 0}, 0.5f, Ease::Linear);
    Tween::RotateTo(go, 90, 0.5f, Ease::Linear);
    float last = -1;
    int calls = 0;
    Tween::Value(go, 10, 20, 0.5f, [&](float v) {
        last = v;
        ++calls;
    }).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(go->transform()->localPosition().x, 1, 1e-4f);
    EXPECT_NEAR(ZAngleDegrees(go->transform()->rotation()), 45, 1e-3f);
    EXPECT_NEAR(last, 15, 1e-4f);
    Frames(15);
    EXPECT_NEAR(go->transform()->position().x, 12, 1e-5f);
    EXPECT_NEAR(ZAngleDegrees(go->transform()->rotation()), 90, 1e-3f);
    EXPECT_EQ(last, 20);
    EXPECT_EQ(calls, 30);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    go->transform()->SetRotation(FromZAngleDegrees(170));
    // From 170 to -170 is 20 degrees through 180, or 340 the other way. Halfway the angle may read
    // as 180 or -180, hence the absolute value below.
    Tween::RotateTo(go, -170, 1.0f, Ease::Linear);
    Frames(30);
    float a = ZAngleDegrees(go->transform()->rotation());
    EXPECT_NEAR(std::abs(a), 180, 1e-2f);  // through 180, not through 0
}

TEST_F(TweenTest, DelayHoldsTheTweenBack) {
    go->transform()->SetLocalScale({1, 1, 1});
    Tween::ScaleTo(go, {0.1f, 0.1f, 1}, 1.0f, Ease::Spring).SetDelay(0.5f);
    Frames(30);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1, 1, 1));
    Frames(2);
    EXPECT_NE(go->transform()->localScale(), glm::vec3(1, 1, 1));
    Frames(60);
    EXPECT_NEAR(go->transform()->localScale().x, 0.1f, 1e-6f);
}

TEST_F(TweenTest, PunchWobblesAndEndsAtTheRestScale) {
    go->transform()->SetLocalScale({2, 2, 2});
    Tween::PunchScale(go, {0.5f, 0.5f, 0}, 0.7f);
    float maxX = 2, minX = 2;
    for (int i = 0; i < 41; ++i) {
        Frames(1);
        maxX = std::max(maxX, go->transform()->localScale().x);
        minX = std::min(minX, go->transform()->localScale().x);
        EXPECT_FLOAT_EQ(go->transform()->localScale().z, 2);  // no amount on z
    }
    EXPECT_GT(maxX, 2.3f);
    EXPECT_LT(minX, 1.85f);  // it swings back past the rest
    EXPECT_LE(maxX, 2.5f);
    Frames(2);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweenTest, PunchOverARunningPunchKeepsTheRestScale) {
    Tween::PunchScale(go, {0.5f, 0.5f, 0}, 0.7f);
    Frames(4);
    ASSERT_NE(go->transform()->localScale().x, 1.0f);
    Tween::PunchScale(go, {0.5f, 0.5f, 0}, 0.7f);
    Frames(60);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, ANewTweenOfAChannelReplacesTheRunningOne) {
    int firstDone = 0;
    Tween::MoveTo(go, {10, 0, 0}, 1.0f, Ease::Linear).OnComplete([&] { ++firstDone; });
    Frames(10);
    Tween::MoveTo(go, {0, 5, 0}, 0.5f, Ease::Linear);
    Tween::ScaleTo(go, {2, 2, 2}, 0.5f);  // another channel runs beside it
    Frames(60);
    EXPECT_EQ(firstDone, 0);
    EXPECT_NEAR(go->transform()->position().x, 0, 1e-5f);
    EXPECT_NEAR(go->transform()->position().y, 5, 1e-5f);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(2, 2, 2));
}

TEST_F(TweenTest, StopEndsEveryTweenOfTheObject) {
    int done = 0;
    auto move = Tween::MoveTo(go, {10, 0, 0}, 1.0f, Ease::Linear).OnComplete([&] { ++done; });
    Tween::ScaleTo(go, {3, 3, 3}, 1.0f).OnComplete([&] { ++done; });
    float value = 0;
    Tween::Value(go, 0, 1, 1.0f, [&](float v) { value = v; }).OnComplete([&] { ++done; });
    GameObject* other = scene->CreateGameObject("Other");
    Tween::MoveTo(other, {1, 0, 0}, 0.5f);
    Frames(30);
    EXPECT_EQ(Tween::Count(go), 3);
    glm::vec3 p = go->transform()->position();
    float v = value;
    Tween::Stop(go);
    EXPECT_EQ(Tween::Count(go), 0);
    EXPECT_FALSE(move.IsActive());
    Frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(go->transform()->position(), p);  // left where it was
    EXPECT_EQ(value, v);
    EXPECT_EQ(other->transform()->position(), glm::vec3(1, 0, 0));  // other objects' tweens go on

    glm::vec3 rest = go->transform()->localScale();
    Tween::MoveTo(go, {-4, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Tween::PunchScale(go, {1, 1, 1}, 1.0f);
    Frames(10);
    Tween::Stop(go, true);
    EXPECT_EQ(go->transform()->position(), glm::vec3(-4, 0, 0));
    EXPECT_EQ(go->transform()->localScale(), rest);  // the punch at its rest
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, StoppingAPunchPutsTheScaleBackAtRest) {
    Tween::PunchScale(go, {0.5f, 0.5f, 0}, 1.0f);
    Frames(5);
    ASSERT_NE(go->transform()->localScale().x, 1.0f);
    Tween::Stop(go);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1, 1, 1));
}

TEST_F(TweenTest, RealTimeTweensRunWhileTimeIsStopped) {
    GameObject* paused = scene->CreateGameObject("Paused");
    Time::timeScale = 0;
    // Takes its steps from real time: 15 frames are a quarter of a second, half the move, while
    // the scaled tween beside it gets steps of zero.
    Tween::MoveTo(go, {8, 0, 0}, 0.5f, Ease::Linear).SetIgnoreTimeScale(true);
    Tween::MoveTo(paused, {8, 0, 0}, 0.5f, Ease::Linear);
    Frames(15);
    EXPECT_NEAR(go->transform()->position().x, 4, 1e-4f);
    EXPECT_EQ(paused->transform()->position().x, 0);
    Frames(15);
    EXPECT_EQ(go->transform()->position().x, 8);
    Time::timeScale = 2;
    Frames(15);
    EXPECT_EQ(paused->transform()->position().x, 8);  // 15 frames of doubled time
    // timeScale is static and would carry over into later tests.
    Time::timeScale = 1;
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    int done = 0;
    auto h = Tween::MoveTo(go, {5, 5, 0}, 1.0f).OnComplete([&] { ++done; });
    Frames(5);
    scene->Destroy(go);
    Frames(60);
    EXPECT_FALSE(h.IsActive());
    // A handle may outlive its tween, so calls on it must still chain and do nothing.
    h.SetDelay(1).OnComplete([] {}).Kill();  // harmless on a dead tween
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, CompletionsMayChainNewTweens) {
    Tween::MoveTo(go, {1, 0, 0}, 0.25f, Ease::Linear).OnComplete([&] {
        // Starts a tween on the same channel from within the completion of the one just finished,
        // and the second completion stops the object's tweens while one is ending. Both lambdas
        // reach go through the fixture, so the inner one stays valid after the outer has returned.
        Tween::MoveTo(go, {1, 1, 0}, 0.25f, Ease::Linear).OnComplete([&] { Tween::Stop(go); });
    });
    Frames(40);
    EXPECT_NEAR(go->transform()->position().y, 1, 1e-5f);
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, TweensMoveAndScaleWidgets) {
    auto* canvas = UIFactory::CreateCanvas(*scene);
    RectTransform* w = UIFactory::CreateWidget(*scene, canvas->transform(), "Toast", {100, 40}, {0, -200});
    Tween::MoveLocalTo(w->gameObject(), {0, 100, 0}, 0.5f, Ease::Linear);
    Tween::ScaleTo(w->gameObject(), {2, 2, 1}, 0.5f, Ease::Linear);
    Frames(30);
    EXPECT_NEAR(w->anchoredPosition().y, 100, 1e-4f);
    ScreenRect r = w->GetScreenRect();
    EXPECT_NEAR(r.y + r.h / 2, 580, 1e-3f);
    EXPECT_NEAR(r.w, 200, 1e-3f);
}

TEST_F(TweenTest, NullObjectGivesAnEmptyHandle) {
    LogCapture log;
    auto h = Tween::ScaleTo(nullptr, {1, 1, 1}, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ScaleTo"));
    // Must simply return, as there is no object whose tweens could be stopped.
    Tween::Stop(nullptr);
}

}  // namespace
