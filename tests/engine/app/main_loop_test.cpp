#include "engine/app/MainLoop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// The desktop's loop: every frame, then the finish once after the last, whose code is returned.
TEST(MainLoop, RunsFramesUntilOneSaysStopThenFinishesOnce) {
    std::vector<std::string> calls;
    int frames = 0;
    const int code = RunMainLoop(
        [&] {
            calls.push_back("frame");
            return ++frames < 4;
        },
        [&] {
            calls.push_back("finish");
            return 7;
        });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"frame", "frame", "frame", "frame", "finish"}));
}

// A browser tick: frames until the budget is spent on the clock (at least one), or until the run ends.
TEST(MainLoop, ATickRunsFramesForItsBudget) {
    struct Case {
        const char* name;
        double budget, frameCost;
        int lastFrame;  // the frame that says stop; 0: none does
        int wantFrames;
        bool wantMore;
    };
    const Case cases[] = {
        {"no budget: one frame", 0, 0.003, 0, 1, true},
        {"a frame dearer than the budget still runs", 0.010, 0.025, 0, 1, true},
        {"frames until the budget is spent", 0.010, 0.003, 0, 4, true},
        {"a frame that ends the run ends the tick", 0.010, 0.001, 3, 3, false},
        {"the last frame of a one-frame tick", 0, 0.001, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double now = 100;
        int frames = 0;
        const bool more = RunTick(
            [&] {
                now += c.frameCost;
                return ++frames != c.lastFrame;
            },
            c.budget, [&] { return now; });
        EXPECT_EQ(frames, c.wantFrames);
        EXPECT_EQ(more, c.wantMore);
    }
}

// Short frames: the clock is read a few times a tick, not once a frame, and the tick still ends near
// its budget.
TEST(MainLoop, ATickOfShortFramesReadsTheClockAFewTimes) {
    double now = 0;
    int frames = 0, readings = 0;
    EXPECT_TRUE(RunTick(
        [&] {
            now += 0.00001;
            ++frames;
            return true;
        },
        0.010, [&] {
            ++readings;
            return now;
        }));
    EXPECT_GE(frames, 1000);
    EXPECT_LE(frames, 1010);
    EXPECT_LE(readings, 16);
}
