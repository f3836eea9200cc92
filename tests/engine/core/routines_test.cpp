/*
 * Starts coroutines on a component and checks when they resume against game time, real time, the
 * component's active state and a TaskHandle's commands. The routines report through pointers to
 * locals of the test, which must outlive the routine's last write. Stepping or running the app is
 * what moves a waiting routine on. The last test covers Event on its own, without an app.
 */
#include <gtest/gtest.h>

#include "engine/core/TaskHandle.hpp"
#include "engine/core/Template.hpp"
#include "support/TestApp.hpp"

using namespace engine;

namespace {
struct Host : Component {};

// Leaves *at untouched until the wait is over, so a test can start it at -1 and read a negative
// value as still waiting.
Routine WaitThenMark(double s, double* at) {
    co_await Wait(s);
    *at = Time::time;
}
Routine RealWaitThenMark(double s, double* at) {
    co_await WaitRealtime(s);
    *at = Time::unscaledTime;
}
Routine Inner(std::vector<int>* log) {
    log->push_back(1);
    co_await Wait(0.1);
    log->push_back(2);
}
Routine Outer(std::vector<int>* log) {
    log->push_back(0);
    co_await Inner(log);
    log->push_back(3);
}
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame();
    }
}

Host* MakeHost(test::TestApp& app) {
    Scene& s = app.Load([](Scene&) {});
    return s.CreateGameObject("host")->AddComponent<Host>();
}
}  // namespace

class GameTimeWait : public ::testing::TestWithParam<double> {};

TEST_P(GameTimeWait, ResumesAtFirstFrameWhoseGameTimeReachesTheEnd) {
    test::TestApp app;
    Host* h = MakeHost(app);
    Time::timeScale = GetParam();
    double at = -1;
    const double start = Time::time;
    h->StartRoutine(WaitThenMark(1.0, &at));
    app.RunForUnscaled(1.0 / GetParam() + 0.1);
    ASSERT_GE(at, 0);
    EXPECT_GE(at - start, 1.0 - 1e-9);
    // The overshoot must stay within one frame of game time; at scale 1.5 a 1/60 s frame counts as
    // 0.025 s.
    EXPECT_LT(at - start, 1.0 + Time::deltaTime + 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Scales, GameTimeWait, ::testing::Values(1.0, 1.5));

TEST(Routines, TimeScaleZeroStopsGameWaitsButNotRealTimeWaits) {
    test::TestApp app;
    Host* h = MakeHost(app);
    Time::timeScale = 0;
    double game = -1, real = -1;
    h->StartRoutine(WaitThenMark(0.5, &game));
    h->StartRoutine(RealWaitThenMark(0.5, &real));
    app.RunForUnscaled(1.0);
    EXPECT_LT(game, 0);
    EXPECT_GE(real, 0.5 - 1e-9);
    Time::timeScale = 1;
    app.RunFor(0.6);
    EXPECT_GE(game, 0);
}

TEST(Routines, StartRunsAtOnceAndNestedRoutineResumesItsCaller) {
    test::TestApp app;
    Host* h = MakeHost(app);
    std::vector<int> log;
    h->StartRoutine(Outer(&log));
    // StartRoutine runs up to the first wait before it returns, through the nested call as well:
    // Outer logs 0, Inner logs 1 and then waits.
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    app.RunFor(0.2);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Routines, RoutineOfDestroyedOrDeactivatedComponentNeverResumes) {
    test::TestApp app;
    Host* h = MakeHost(app);
    int ticks = 0;
    h->StartRoutine(Forever(&ticks));
    app.Step(3);
    int seen = ticks;
    h->gameObject()->SetActive(false);
    app.Step(3);
    EXPECT_EQ(ticks, seen);
    h->gameObject()->SetActive(true);
    h->StartRoutine(Forever(&ticks));
    app.Step(2);
    seen = ticks;
    Destroy(h->gameObject());
    app.Step(3);
    EXPECT_LE(ticks, seen + 1);  // at most the frame the destroy was asked in
}

TEST(Routines, TaskHandleReportsManualStopAndNaturalEnd) {
    test::TestApp app;
    Host* h = MakeHost(app);
    int ticks = 0;
    TaskHandle forever(h, Forever(&ticks));
    std::vector<bool> ends;
    forever.Finished().Add([&](bool manual) { ends.push_back(manual); });
    EXPECT_TRUE(forever.Running());
    forever.Pause();
    // Taken after Pause, so that ticks made before it do not count.
    int seen = ticks;
    app.Step(3);
    EXPECT_EQ(ticks, seen);
    forever.Unpause();
    app.Step(1);
    EXPECT_GT(ticks, seen);
    forever.Stop();
    EXPECT_FALSE(forever.Running());
    double at = -1;
    TaskHandle once(h, WaitThenMark(0.1, &at));
    once.Finished().Add([&](bool manual) { ends.push_back(manual); });
    app.RunFor(0.2);
    EXPECT_FALSE(once.Running());
    // Stop reports true and a routine that runs to its end reports false, in that order.
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST(Events, MulticastAddRemoveAndRaiseWithNoListener) {
    Event<int> e;
    e.Invoke(1);
    int sum = 0;
    int a = e.Add([&](int v) { sum += v; });
    e.Add([&](int v) { sum += 10 * v; });
    e(2);
    // 2 from the first listener plus 10 * 2 from the second; once the first is removed, a value of
    // 1 adds only 10, which gives 32.
    EXPECT_EQ(sum, 22);
    e.Remove(a);
    e(1);
    EXPECT_EQ(sum, 32);
}
