/*
 * These tests start a kTween lerp on a component, run frames by hand through the test app, and
 * check the reports the callback received. A report carries a value and a phase: Start first, then
 * updates, then End. Fixture tests share one scene whose runner carries the routines, so a lerp
 * lives only as long as that component. The last test needs no app, since it checks a plain range
 * mapping.
 */
#include "util/kTween.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "support/TestApp.hpp"

namespace {

struct Runner : engine::Component {};

struct Report {
    float value;
    Phase phase;
    // Game time at the report; the pause test puts 0 here because it compares only values and
    // phases.
    double time;
};

class Tween : public ::testing::Test {
protected:
    void SetUp() override {
        app_.Load([&](engine::Scene& s) { runner_ = s.CreateGameObject("runner")->AddComponent<Runner>(); });
        // One frame passes before a test starts its lerp, so the runner is already in a running
        // scene.
        app_.Step();
    }
    test::TestApp app_;
    Runner* runner_ = nullptr;
};

TEST_F(Tween, LerpFloatReportsStartOnceUpdatesUntilPastTheTimeThenExactlyTo) {
    std::vector<Report> r;
    const double t0 = engine::Time::time;
    kTween::LerpFloat(runner_, 2.0f, 7.3f, [&](float v, Phase p) { r.push_back({v, p, engine::Time::time}); }, 0.5f,
                      false);
    app_.RunFor(1.0);
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.front().phase, Phase::Start);
    EXPECT_EQ(r.front().value, 2.0f);
    EXPECT_EQ(r.back().phase, Phase::End);
    // Compared exactly, not nearly: End has to hand over the target itself, not a sum of steps
    // that may miss 7.3 by a rounding error.
    EXPECT_EQ(r.back().value, 7.3f);
    float last = 2.0f;
    int updates = 0;
    // The first and last reports are Start and End, so the loop covers just what lies between
    // them.
    for (size_t i = 1; i + 1 < r.size(); ++i) {
        ASSERT_EQ(r[i].phase, Phase::Update);
        EXPECT_GE(r[i].value, last);
        EXPECT_LE(r[i].time - t0, 0.5 + 1e-9) << "an update after the time was up";
        last = r[i].value;
        ++updates;
    }
    // One update per frame from the start frame until more than 0.5 s had passed: 30 or 31 at 60 fps.
    EXPECT_GE(updates, 30);
    EXPECT_LE(updates, 31);
    EXPECT_GT(r.back().time - t0, 0.5 - 1e-9);
}

TEST_F(Tween, RealTimeLerpRunsWhileTheGameIsPaused) {
    std::vector<Report> game, real;
    kTween::LerpFloat(runner_, 0, 1, [&](float v, Phase p) { game.push_back({v, p, 0}); }, 0.2f, false);
    kTween::LerpFloat(runner_, 0, 1, [&](float v, Phase p) { real.push_back({v, p, 0}); }, 0.2f, true);
    // The time scale is global, not part of the app, so the test sets it back to 1 at its end.
    engine::Time::timeScale = 0;
    app_.RunForUnscaled(0.5);
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back().phase, Phase::End);
    // The game-time one stands still: no End, and its value no longer changes.
    ASSERT_GE(game.size(), 10u);
    EXPECT_NE(game.back().phase, Phase::End);
    // Five reports from the end the value was already the same. The size check above keeps this
    // index in range.
    EXPECT_EQ(game.back().value, game[game.size() - 5].value);
    EXPECT_LT(game.back().value, 0.5f);
    engine::Time::timeScale = 1;
}

TEST_F(Tween, LerpVector3MovesAtTheSpeedAndEndsOnTheTarget) {
    std::vector<glm::vec3> values;
    std::vector<Phase> phases;
    kTween::LerpVector3(runner_, glm::vec3(0), glm::vec3(3, 4, 0), [&](glm::vec3 v, Phase p) {
        values.push_back(v);
        phases.push_back(p);
    }, 6.0f, false);
    app_.RunFor(2.0);
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(phases.front(), Phase::Start);
    EXPECT_EQ(phases.back(), Phase::End);
    EXPECT_LT(glm::length(values.back() - glm::vec3(3, 4, 0)), 1e-5f);
    // 5 units at 6 units per second, 0.1 per frame: 50 updates.
    EXPECT_EQ(values.size(), 52u);
    // Index 0 is Start, so index 1 is the first update, and it has already moved one frame: 6 / 60
    // = 0.1. With Start and End the 50 updates make 52 reports.
    EXPECT_NEAR(glm::length(values[1]), 0.1f, 1e-5f);
}

TEST_F(Tween, LerpVector4AlreadyOnTheTargetReportsStartAndEndAtOnce) {
    std::vector<Phase> phases;
    kTween::LerpVector4(runner_, glm::vec4(1), glm::vec4(1), [&](glm::vec4, Phase p) { phases.push_back(p); }, 2.0f,
                        false);
    // Checked before any frame runs, so both reports must come from inside the call itself.
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Start, Phase::End}));
    app_.Step(3);
    EXPECT_EQ(phases.size(), 2u);
}

TEST_F(Tween, ARoutineEndsWithItsComponent) {
    int reports = 0;
    kTween::LerpFloat(runner_, 0, 1, [&](float, Phase) { ++reports; }, 5.0f, false);
    app_.Step(3);
    engine::Destroy(runner_->gameObject());
    app_.Step();
    // Counted one frame after the destroy, so a report in that frame is allowed. The lerp would
    // last 5 s, far longer than the frames run here, so silence can only come from the destroyed
    // component.
    const int before = reports;
    app_.Step(10);
    EXPECT_EQ(reports, before);
}

TEST(LerpMinMaxValuePair, ClampsThenMapsLinearly) {
    struct Case {
        float v, fromMin, fromMax, toMin, toMax, expected;
    };
    // 2.5 is a quarter of 0..10, and a quarter of the way from 1 down to -1 is 0.5, so the target
    // range may run downwards. With the empty source range 3..3 the result is toMin, 7, and not a
    // division by zero.
    for (const Case& c : {Case{5, 0, 10, 0, 100, 50}, Case{-3, 0, 10, 0, 100, 0}, Case{12, 0, 10, 0, 100, 100},
                          Case{2.5f, 0, 10, 1, -1, 0.5f}, Case{3, 3, 3, 7, 9, 7}})
        EXPECT_FLOAT_EQ(kTween::LerpMinMaxValuePair(c.v, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected)
            << c.v << " in " << c.fromMin << ".." << c.fromMax;
}

}  // namespace
