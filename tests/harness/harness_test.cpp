// The headless harness itself: what TestApp puts back when it ends, and how it keeps tests off the network.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "settings/Settings.hpp"
#include "support/ProcessSandbox.hpp"
#include "support/TestApp.hpp"
#include "util/kUtility.hpp"
#include "world/Alphabet.hpp"

namespace {

// An empty component whose only use is to own a coroutine: the probe test below puts it on an
// object and starts the connection check from it.
struct Runner : engine::Component {};

TEST(TestApp, PutsBackGravityTimeScaleAndTheLettersDrag) {
    const glm::vec2 gravity = engine::Physics::gravity();
    const double timeScale = engine::Time::timeScale;
    const float drag = Alphabet::rigidBodyDrag;
    {
        // The inner scope ends the app before the checks, so its destructor has already put back
        // what the test changed.
        test::TestApp app;
        engine::Physics::SetGravity({0, -3});
        engine::Time::timeScale = 0;
        Alphabet::SetDrag(BodyDrag::Slow);
    }
    EXPECT_EQ(engine::Physics::gravity(), gravity);
    EXPECT_EQ(engine::Time::timeScale, timeScale);
    EXPECT_EQ(Alphabet::rigidBodyDrag, drag);
}

TEST(TestApp, PointsEveryNetworkSettingAtARefusingLoopbackPortAndPutsEverySettingBack) {
    // A value set before the app exists shows that the earlier value comes back, and not merely a
    // default.
    Settings::I().Set("analytics.host", "http://127.0.0.1:9");
    {
        test::TestApp app;
        const std::string host = test::NetworkSandbox::RefusingHost();
        EXPECT_EQ(host.rfind("http://127.0.0.1:", 0), 0u) << host;
        // rfind with position 0 matches only at the start, so each setting must begin with the
        // refusing host but may go on with a path.
        for (const std::string& key : test::NetworkSandbox::NetworkSettings())
            EXPECT_EQ(Settings::I().GetString(key).rfind(host, 0), 0u) << key;
        // Changes made while the app lives must be undone as well, not only those the app made
        // itself.
        Settings::I().Set("dictionary.host", "http://localhost:1");
        Settings::I().Set("ads.app_key", "changed by the test");
    }
    EXPECT_EQ(Settings::I().GetString("analytics.host"), "http://127.0.0.1:9");
    EXPECT_EQ(Settings::I().GetString("dictionary.host"), "");
    EXPECT_EQ(Settings::I().GetString("net.probe_url"), "");
    EXPECT_EQ(Settings::I().GetString("ads.app_key"), "");
    // Removes the host set at the top, which the app rightly restored and later tests should not
    // see.
    Settings::I().Reset();
}

// The game's own probe: refused at once on the loopback port; pointed off this machine, the request is
// not sent and the test fails.
TEST(TestApp, TheProbeIsRefusedOnLoopbackAndARequestOffThisMachineFailsTheTest) {
    // The first round leaves the redirected probe address alone; the second points it at an
    // outside host.
    for (bool offMachine : {false, true}) {
        test::TestApp app;
        Runner* runner = nullptr;
        app.Load([&](engine::Scene& s) { runner = s.CreateGameObject("runner")->AddComponent<Runner>(); });
        if (offMachine) Settings::I().Set("net.probe_url", "https://example.com/");
        // Empty until the callback runs, so "no answer yet" is distinct from the answer false.
        std::optional<bool> up;
        auto probe = [&] {
            runner->StartRoutine(kUtility::CheckInternetConnection([&](bool u) { up = u; }));
            // Waits for the answer, but with a limit of 600, so a probe that never reports ends
            // the wait and fails the check on up.
            app.RunUntil([&] { return up.has_value(); }, 600);
        };
        // The macro absorbs the expected failure and passes only if exactly one non-fatal failure
        // with this text occurs during the probe.
        if (offMachine) EXPECT_NONFATAL_FAILURE(probe(), "a request left this machine: https://example.com/");
        else probe();
        // Both rounds must answer "no connection"; the log line below tells a refused connection
        // from a request that was never sent.
        EXPECT_EQ(up, false);
        EXPECT_EQ(app.log().Count(engine::LogLevel::Error, "HTTP: refused"), offMachine ? 1 : 0);
        EXPECT_TRUE(engine::HttpClient::LoopbackOnly());
    }
}

}  // namespace

// The user's own folders stay out of reach: every folder a program finds its files by points into this
// process's private folder, for the test and for a program it starts.
TEST(ProcessSandbox, TheUserFoldersAndTheTemporaryFolderArePrivate) {
    namespace fs = std::filesystem;
    const fs::path root = test::ProcessSandbox::Root();
    ASSERT_TRUE(fs::is_directory(root));
    // Reads the user database and not HOME, which the sandbox has changed, so this is the real
    // home folder to compare with.
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const fs::path realHome = user->pw_dir;
    // Compares paths as text, without touching the disk. With a root of /t/a, the path /t/a/home
    // gives "home" and is inside, while /t/b gives "../b" and is not.
    auto inside = [&](const std::string& value) {
        const auto rel = fs::path(value).lexically_relative(root);
        return !value.empty() && !rel.empty() && *rel.begin() != "..";
    };
    for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
        SCOPED_TRACE(var);
        const char* value = std::getenv(var);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(inside(value)) << value;
        EXPECT_TRUE(fs::is_directory(value)) << value;
        EXPECT_NE(fs::path(value), realHome);
        // Starts a shell that prints the variable. printf %s adds no newline and the quotes keep
        // spaces, so the output can be compared exactly with this process's value.
        FILE* p = ::popen((std::string("printf %s \"$") + var + "\"").c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[4096] = {};
        const size_t n = std::fread(buf, 1, sizeof buf - 1, p);
        ::pclose(p);
        EXPECT_EQ(std::string(buf, n), value) << "a child process sees another folder";
    }
    // The standard library picks its temporary folder from the environment, so it is checked
    // separately from the variables.
    EXPECT_TRUE(inside(fs::temp_directory_path().string()));
}
