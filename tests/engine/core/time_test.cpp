// Elapsed time against a limit: summed frame times and float constants must not move the frame at which
// a wait ends or a timer fires.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "engine/core/Time.hpp"
#include "support/TestApp.hpp"

using engine::TimeExceeded;
using engine::TimeReached;

namespace {

struct LimitCase {
    const char* name;
    double limit;   // as the code writes it
    int num, den;   // the limit as an exact fraction of seconds
    bool exceeded;  // "more than" (a timer) rather than "reached" (a wait)
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// The frame (counted from 1) at which the limit is met at `fps` in exact arithmetic. A timer compares
// the time counted before its frame, k - 1 frames; a wait compares the time at the start of its frame.
int ExpectedFrame(const LimitCase& c, int fps) {
    const long long scaled = static_cast<long long>(c.num) * fps;  // limit * fps * den
    if (c.exceeded) return static_cast<int>(scaled / c.den) + 2;    // (k - 1) * den > scaled
    return static_cast<int>((scaled + c.den - 1) / c.den);          // k * den >= scaled
}

std::string LimitName(const ::testing::TestParamInfo<std::tuple<LimitCase, int>>& info) {
    return std::string(std::get<0>(info.param).name) + "At" + std::to_string(std::get<1>(info.param));
}

class TimeLimits : public ::testing::TestWithParam<std::tuple<LimitCase, int>> {};

TEST_P(TimeLimits, AreMetOnTheFrameExactArithmeticGives) {
    const auto& [c, fps] = GetParam();
    const double dt = 1.0 / fps;
    const int expected = ExpectedFrame(c, fps);
    // From zero, as a component's own count; and from a start in mid-game, as a wait on the clock.
    for (const double start : {0.0, 1234.5678}) {
        SCOPED_TRACE(start);
        double now = start;
        int frame = 0;
        bool met = false;
        while (!met && frame < 100000) {
            ++frame;
            if (c.exceeded) {
                met = TimeExceeded(now - start, c.limit);  // before this frame's delta is added
                now += dt;
            } else {
                now += dt;
                met = TimeReached(now, start + c.limit);
            }
        }
        EXPECT_EQ(frame, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeLimits,
    ::testing::Combine(::testing::Values(LimitCase{"Explosion", 1.5f, 3, 2, true},
                                         LimitCase{"SensorRay", 8.0, 8, 1, true},
                                         LimitCase{"GameOver", 7.0, 7, 1, true},
                                         LimitCase{"Interstitial", 30.0, 30, 1, true},
                                         LimitCase{"BombFuseFloats", 0.15f + 0.3f, 9, 20, false},
                                         LimitCase{"BombFuse", 0.15 + 0.3, 9, 20, false},
                                         LimitCase{"ShrinkFloat", 0.8f, 4, 5, false},
                                         LimitCase{"Shrink", 0.8, 4, 5, false},
                                         LimitCase{"Lifetime", 30.0f, 30, 1, false}),
                       ::testing::Values(25, 30, 60, 144)),
    LimitName);

TEST(TimeLimits, ToleranceIsFarBelowAFrame) {
    EXPECT_TRUE(TimeReached(0.8, 0.8));
    EXPECT_TRUE(TimeReached(0.8 - 1e-7, 0.8));
    EXPECT_FALSE(TimeReached(0.8 - 1e-3, 0.8));  // a 1000 fps frame early is early
    EXPECT_FALSE(TimeExceeded(8.0, 8.0));
    EXPECT_FALSE(TimeExceeded(8.0 + 1e-7, 8.0));
    EXPECT_TRUE(TimeExceeded(8.0 + 1e-3, 8.0));
}

// The engine's own waits at 30 fps: a routine waiting 0.8 s resumes on frame 24, not 25.
engine::Routine WaitAndCount(double seconds, int* resumedAt) {
    co_await engine::Wait(seconds);
    *resumedAt = static_cast<int>(engine::Time::frameCount);
}
struct Host : engine::Component {};

TEST(TimeLimits, RoutineWaitsOfFloatConstantsEndOnTheirFrame) {
    test::TestApp app(1, 1.0 / 30.0);
    engine::Scene& s = app.Load([](engine::Scene&) {});
    auto* host = s.CreateGameObject("host")->AddComponent<Host>();
    app.Step(7);  // a start in mid-game
    const int start = static_cast<int>(app.frame());
    int shrink = -1, fuse = -1;
    host->StartRoutine(WaitAndCount(0.8f, &shrink));
    host->StartRoutine(WaitAndCount(0.15f + 0.3f, &fuse));
    app.Step(30);
    EXPECT_EQ(shrink - start, 24);
    EXPECT_EQ(fuse - start, 14);  // 13.5 frames of 1/30 s
}

}  // namespace
