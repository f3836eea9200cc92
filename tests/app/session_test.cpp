// A run handed out frame by frame, as a browser's animation frame does, against the program run straight.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.hpp"
#include "engine/app/MainLoop.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += " '" + w + "'";
    return out;
}
}  // namespace

// A headless autoplay run in ticks of a 10 ms budget (frames costing a fake 4 ms each) prints the
// summary line of the same run in one loop, and ends with the same exit code.
TEST(Session, FramesHandedOutInTicksGiveTheSummaryOfAStraightRun) {
    const int frames = 1500;
    const std::vector<std::string> args{"--headless", "--autoplay", "--seed", "11", "--frames",
                                        std::to_string(frames), "--summary"};

    test::TempDir straightDir("vornel-straight");
    const fs::path out = straightDir.path / "out.txt";
    const std::string cmd = "XDG_DATA_HOME='" + (straightDir.path / "data").string() + "' XDG_CONFIG_HOME='" +
                            (straightDir.path / "config").string() + "' XDG_STATE_HOME='" +
                            (straightDir.path / "state").string() + "' '" + VORNEL_TEST_BIN + "'" + Join(args) +
                            " >'" + out.string() + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string straight = ReadFile(out);
    ASSERT_EQ(straight.rfind("{\"frames\":1500,", 0), 0u) << straight;

    test::TempDir dir("vornel-session");
    test::ScopedEnv data("XDG_DATA_HOME", (dir.path / "data").c_str());
    test::ScopedEnv config("XDG_CONFIG_HOME", (dir.path / "config").c_str());
    test::ScopedEnv state("XDG_STATE_HOME", (dir.path / "state").c_str());
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());

    Program::Session session;
    ASSERT_FALSE(session.Start(static_cast<int>(argv.size()), argv.data()));
    EXPECT_DOUBLE_EQ(session.tickBudget(), 0.010);
    double clock = 0;
    int ticks = 0, ran = 0;
    const auto frame = [&] {
        clock += 0.004;
        ++ran;
        return session.Frame();
    };
    testing::internal::CaptureStdout();
    while (engine::RunTick(frame, session.tickBudget(), [&] { return clock; })) ++ticks;
    const int code = session.Finish();
    const std::string split = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ran, frames);
    EXPECT_EQ(ticks, frames / 3 - 1);  // three frames a tick; the last tick ends the run
    EXPECT_EQ(split, straight);
}
