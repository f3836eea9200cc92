/*
 * Checks the analytics sender against a local HTTP server that records what was asked of it, so
 * whole request targets can be compared. Boot stores the host and property ids before it loads the
 * scene with the sender, and steps one frame to start it. StepUntil then alternates frames with
 * short sleeps, since network replies take real time while the app only moves on when stepped.
 * HttpClient is one shared instance, so tests compare its active count with a value taken just
 * before sending.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "settings/Settings.hpp"
#include "engine/device/Device.hpp"
#include "engine/net/HttpClient.hpp"
#include "online/AnalyticEvent.hpp"
#include "support/LoopbackServer.hpp"
#include "online/GoogleAnalytics.hpp"
#include "support/TestApp.hpp"

using namespace std::chrono_literals;
using test::LoopbackServer;
using test::SilentPeer;

namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void TearDown() override { Settings::I().Reset(); }

    // A scene holding the sender, started.
    GoogleAnalytics* Boot(const std::string& host, const std::string& property = "UA-1234567-8") {
        Settings::I().Set("analytics.host", host);
        // The two stores get different ids, so a hit carrying the Apple one would not match the
        // expected tid.
        Settings::I().Set("analytics.property_ids", {{"GooglePlay", property}, {"Apple", "UA-9-9"}});
        app.Load([](engine::Scene& s) { s.CreateGameObject("Analytics")->AddComponent<GoogleAnalytics>(); });
        app.Step();
        return app.scene().FindObjectOfType<GoogleAnalytics>();
    }
    // Frames, with a breath between them, until pred holds or the wall clock runs out.
    bool StepUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit = 5s) {
        auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the clock, so one that already holds returns true without
        // running a frame.
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app.Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    test::TestApp app;
};

}  // namespace

TEST_F(AnalyticsTest, HitCarriesTheQueryInOrderWithTheTitleEscaped) {
    LoopbackServer server;
    GoogleAnalytics* ga = Boot(server.Host() + "/");  // a trailing slash does not double
    ASSERT_NE(ga, nullptr);
    const std::string cid = engine::HttpClient::Escape(engine::Device::DeviceId());
    // With an empty id the expected and the sent text could agree on an empty cid and the
    // comparison would prove little.
    ASSERT_FALSE(cid.empty());
    struct Case {
        std::string title, cd;
    };
    // A space becomes %20 and not a plus sign; & and = are escaped so that the title stays one
    // value; the two UTF-8 bytes of the accented letter are escaped one by one.
    const Case cases[] = {
        {std::string(AnalyticEvent::LevelFinished) + "3", "LevelFinished3"},
        {"Restart Level", "Restart%20Level"},
        {"Tom & Jerry=1", "Tom%20%26%20Jerry%3D1"},
        {"caf\xc3\xa9", "caf%C3%A9"},
    };
    for (const auto& c : cases) ga->LogScreen(c.title);
    ASSERT_TRUE(StepUntil([&] { return server.Count() == std::size(cases); }));
    auto targets = server.Targets();
    std::sort(targets.begin(), targets.end());  // requests run side by side; arrival order is theirs
    // Whole targets are compared, so the order of the parameters and their fixed values are part
    // of the check, not just the title.
    std::vector<std::string> expected;
    for (const auto& c : cases)
        expected.push_back("/collect?v=1&ul=en-us&t=appview&sr=540x960&an=Vornel&a=099981805&tid=UA-1234567-8"
                           "&aid=org.vornel.game&cid=" + cid + "&_u=.sB&av=" VORNEL_VERSION "&_v=ma1b3&cd=" + c.cd +
                           "&qt=2500&z=185");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(targets, expected);
    EXPECT_EQ(ga->screenRes, "540x960");
    EXPECT_EQ(ga->clientID, engine::Device::DeviceId());
}

TEST_F(AnalyticsTest, TwoCallsInOneFrameSendTwoRequests) {
    LoopbackServer server;
    GoogleAnalytics* ga = Boot(server.Host());
    const size_t before = engine::HttpClient::Instance().ActiveCount();
    ga->LogScreen("A");
    ga->LogScreen("B");
    // No frame has run since the calls, so both requests were started at once: neither waits for
    // the other, nor are they merged.
    EXPECT_EQ(engine::HttpClient::Instance().ActiveCount(), before + 2);
    ASSERT_TRUE(StepUntil([&] { return server.Count() == 2; }));
    auto targets = server.Targets();
    // Skips the four characters of "&cd=" and takes one: "&cd=A&qt=2500" gives "A". One letter is
    // enough for the titles used here.
    auto titleOf = [](const std::string& t) { return t.substr(t.find("&cd=") + 4, 1); };
    std::vector<std::string> titles{titleOf(targets[0]), titleOf(targets[1])};
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B"}));
}

// Refused: the request fails at once; silent: it hangs. Either way frames go on, and nothing is
// logged or added to the scene.
TEST_F(AnalyticsTest, UnreachableServiceShowsAndLogsNothingAndFramesGoOn) {
    for (bool listening : {false, true}) {
        // With false the connection is refused; with true it is taken but no answer comes.
        SilentPeer peer(listening);
        GoogleAnalytics* ga = Boot(peer.Host());
        const size_t objects = app.scene().objects().size();
        // Cleared after Boot, so only lines caused by the send are counted.
        app.log().Clear();
        auto& http = engine::HttpClient::Instance();
        const size_t before = http.ActiveCount();
        const int64_t frame0 = app.frame();
        ga->LogScreen(AnalyticEvent::RestartLevel);
        EXPECT_EQ(http.ActiveCount(), before + 1);
        if (listening) {
            // Thirty frames pass while the request is still waiting for its answer.
            for (int i = 0; i < 30; ++i) app.Step();
            EXPECT_EQ(http.ActiveCount(), before + 1);
        } else {
            // A refused request has to finish by itself and bring the count back to where it
            // began.
            ASSERT_TRUE(StepUntil([&] { return http.ActiveCount() == before; }));
        }
        EXPECT_GT(app.frame(), frame0);
        // GoogleTest evaluates the streamed message only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(app.log().Lines().empty()) << app.log().Lines().front().text;
        EXPECT_EQ(app.scene().objects().size(), objects);
    }
}

TEST_F(AnalyticsTest, WithoutHostOrPropertyOneInformationLineAndNoRequest) {
    LoopbackServer server;
    // says is the name of the absent setting, quotes included, which the log line has to mention.
    struct Case {
        std::string host, property, says;
    };
    // The second row names a live server, so a hit sent in spite of the empty property would show
    // in its count.
    const Case cases[] = {
        {"", "UA-1-1", "\"analytics.host\""},
        {server.Host(), "", "\"analytics.property_ids\""},
    };
    for (const auto& c : cases) {
        app.log().Clear();
        GoogleAnalytics* ga = Boot(c.host, c.property);
        const size_t before = engine::HttpClient::Instance().ActiveCount();
        // Two calls, yet a single line is expected: the notice is not repeated for each hit.
        ga->LogScreen("One");
        ga->LogScreen("Two");
        EXPECT_EQ(engine::HttpClient::Instance().ActiveCount(), before);
        EXPECT_EQ(ga->HitUrl("Three"), "");
        for (int i = 0; i < 20; ++i) app.Step();
        EXPECT_EQ(app.log().Count(engine::LogLevel::Info, "Analytics off"), 1) << c.says;
        EXPECT_TRUE(app.log().Contains(engine::LogLevel::Info, c.says));
        // Counts lines of every level, so a warning or error beside the notice would fail too.
        EXPECT_EQ(app.log().Lines().size(), 1u);
    }
    EXPECT_EQ(server.Count(), 0u);
}

TEST_F(AnalyticsTest, DebugInfoReportsTheOutcome) {
    // Both paths return a body; one that sets no status is answered by httplib with 200, which
    // makes /collect the success case.
    LoopbackServer server([](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/missing") res.status = 404;
        res.set_content("x", "text/plain");
    });
    GoogleAnalytics* ga = Boot(server.Host());
    struct Case {
        std::string path;
        engine::LogLevel level;
        std::string line;
    };
    const Case cases[] = {
        {"/collect", engine::LogLevel::Info, "GA Success"},
        {"/missing", engine::LogLevel::Warning, "HTTP 404"},
    };
    for (const auto& c : cases) {
        app.log().Clear();
        auto req = engine::HttpClient::Instance().Get(server.Host() + c.path);
        // GetDebugInfo is run by hand on a request made here, as the routine waits for that
        // request and then logs its outcome.
        ga->StartRoutine(ga->GetDebugInfo(req));
        ASSERT_TRUE(StepUntil([&] { return app.log().Contains(c.line); })) << c.path;
        EXPECT_TRUE(app.log().Contains(c.level, c.line));
        EXPECT_EQ(app.log().Lines().size(), 1u);
    }
}
