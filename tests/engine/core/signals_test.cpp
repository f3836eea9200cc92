// SIGTERM and SIGINT as quit requests of the frame loop. Each case runs in a child process of its own, so
// the handlers and the flag never reach the other tests.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/app/App.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    return o;
}

// Two frames with `signals` raised between them: exits 0 when the first frame ran on, the frame after
// the signal finished and ended the loop, and the flag names the signal.
[[noreturn]] void FramesAroundSignals(std::initializer_list<int> signals) {
    App::QuitOnTerminationSignals();
    App app(Headless());
    const bool first = app.Frame();
    for (int sig : signals) std::raise(sig);
    const int64_t before = Time::frameCount;
    const bool second = app.Frame();
    const bool ok = first && !second && app.quitting() && Time::frameCount == before + 1 &&
                    App::TerminationSignal() == *signals.begin();
    std::_Exit(ok ? 0 : 1);
}

std::string SignalName(const ::testing::TestParamInfo<int>& p) {
    return p.param == SIGTERM ? "SIGTERM" : p.param == SIGINT ? "SIGINT" : "SIGHUP";
}

class TerminationSignal : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignal, OneSignalFinishesTheFrameAndEndsTheLoop) {
    const int sig = GetParam();
    EXPECT_EXIT(FramesAroundSignals({sig}), ::testing::ExitedWithCode(0), "");
}

TEST_P(TerminationSignal, ASecondSignalEndsTheProcessAtOnce) {
    const int sig = GetParam();
    EXPECT_EXIT(FramesAroundSignals({sig, sig}), ::testing::KilledBySignal(sig), "");
    const int other = sig == SIGTERM ? SIGINT : SIGTERM;
    EXPECT_EXIT(FramesAroundSignals({sig, other}), ::testing::KilledBySignal(other), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         SignalName);

TEST(TerminationSignalIgnored, ASignalTheProcessStartedIgnoringStaysIgnored) {
    auto run = [] {
        std::signal(SIGINT, SIG_IGN);  // as a shell starts a background job
        App::QuitOnTerminationSignals();
        App app(Headless());
        std::raise(SIGINT);
        std::_Exit(app.Frame() && App::TerminationSignal() == 0 ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

TEST(TerminationSignalUnset, WithoutTheCallASignalEndsTheProcessAsByDefault) {
    auto run = [] {
        App app(Headless());
        std::raise(SIGTERM);
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
