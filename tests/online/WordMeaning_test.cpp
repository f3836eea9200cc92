/*
 * Tests the word-meaning component: its repeated connectivity probe with a reminder, the
 * dictionary lookup and the parsing of replies. Text for the player ends up in a scrolling ticker,
 * so a spy component takes each line from the label with its colour and game time. Boot stores the
 * probe address before it builds the ticker, the spy and the component, and that address decides
 * whether a test sees reminders, silence or no probe. The reminder period runs on game time but
 * sockets need real time, hence the mix of RunFor and StepUntil.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "settings/Settings.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIFactory.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/UINotificationMgr.hpp"
#include "engine/net/HttpClient.hpp"
#include "online/GetWordMeaning.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestApp.hpp"

using namespace std::chrono_literals;
using test::LoopbackServer;
using test::SilentPeer;

namespace {

// A ticker line as the spy saw it; time is scaled game time, which stands still while timeScale is
// 0.
struct Line {
    std::string text;
    engine::Color color;
    double time;
};

// Takes every line the ticker starts: the label gets a line's text only when the line begins.
class TickerSpy : public engine::Component {
public:
    engine::Ref<engine::Label> label;
    std::vector<Line> lines;
    void LateUpdate() override {
        engine::Label* l = label.Get();
        // An empty label means that no new line has begun since the last one was taken.
        if (!l || l->text().empty()) return;
        lines.push_back({l->text(), l->color(), engine::Time::time});
        // Blanking the label marks the line as taken. Otherwise the same text would be recorded on
        // every frame, and two equal reminders in a row could not be told apart.
        l->SetText("");
    }
};

class WordMeaningTest : public ::testing::Test {
protected:
    void TearDown() override {
        // timeScale is static and one test sets it to 0, which would freeze game time for the
        // tests that follow.
        engine::Time::timeScale = 1;
        Settings::I().Reset();
    }

    // A ticker whose lines cross in one frame, a spy on it, and the meaning component.
    void Boot(const std::string& probeUrl) {
        Settings::I().Set("net.probe_url", probeUrl);
        app.Load([this](engine::Scene& s) {
            engine::Canvas* canvas = engine::UIFactory::CreateCanvas(s, "UI");
            engine::Image* bg = engine::UIFactory::CreateImage(s, canvas->transform(), "Ticker",
                                                               engine::Color::Black(), {100, 30});
            engine::Label* label = engine::UIFactory::CreateLabel(s, bg->transform(), "Text", "");
            auto* mgr = canvas->gameObject()->AddComponent<UINotificationMgr>();
            mgr->scrollingMsg.scrollMsgBgSprite = bg;
            mgr->scrollingMsg.scrollMsgLabel = label;
            mgr->scrollingMsg.scrollSpeed = 1e7f;
            spy_ = s.CreateGameObject("Spy")->AddComponent<TickerSpy>();
            spy_->label = label;
            s.CreateGameObject("Meaning")->AddComponent<GetWordMeaning>();
        });
    }
    // Valid only after Boot, which sets spy_; the scene owns the spy.
    std::vector<Line>& lines() { return spy_->lines; }
    // Frames, with a breath between them, until pred holds or the wall clock runs out.
    bool StepUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit = 5s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            app.Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    test::TestApp app;
    TickerSpy* spy_ = nullptr;
    // Answers when a test uses it as the probe address; its count also shows how many probes were
    // sent.
    LoopbackServer probe;
};

const char* const kReminder = "Connect to internet for displaying word's meaning!";

}  // namespace

TEST_F(WordMeaningTest, OfflineReminderAtStartAndAfterEachPeriodOfGameTime) {
    SilentPeer refused(false);
    Boot(refused.Host() + "/");
    ASSERT_TRUE(StepUntil([&] { return lines().size() == 1; }));
    EXPECT_EQ(lines()[0].text, kReminder);
    EXPECT_EQ(lines()[0].color, engine::Color(1, 0, 0, 1));
    // The first probe goes out at the start and not after a full period.
    EXPECT_LT(lines()[0].time, 1.0);

    // One second short of the 120 s period, so there must still be only the first line.
    app.RunFor(119.0);
    EXPECT_EQ(lines().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return lines().size() == 2; }));
    // Measured between the two lines in game time, so real time spent waiting on sockets does not
    // count by itself.
    const double gap = lines()[1].time - lines()[0].time;
    EXPECT_GE(gap, 120.0);
    EXPECT_LT(gap, 121.0);  // plus the probe's few frames
    EXPECT_EQ(lines()[1].text, kReminder);

    // Game time stopped: the watch waits with it.
    engine::Time::timeScale = 0;
    // 150 s is longer than a whole period, so a watch running on real time would have added a
    // third line here.
    app.RunForUnscaled(150);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(WordMeaningTest, NothingWhileTheProbeAnswers) {
    Boot(probe.Host() + "/");
    ASSERT_TRUE(StepUntil([&] { return probe.Count() == 1; }));
    // Gives the reply time to be handled, so that a reminder raised wrongly would reach the ticker
    // before the check.
    app.Step(10);
    app.RunFor(120.0);
    // The second request shows that the watch carries on after a successful probe.
    ASSERT_TRUE(StepUntil([&] { return probe.Count() == 2; }));
    app.Step(10);
    EXPECT_TRUE(lines().empty()) << lines().front().text;
}

TEST_F(WordMeaningTest, NoProbeAddressNoProbeAndNoReminder) {
    Boot("");
    // Long enough for a start probe and two more, at 120 and 240 s, had an address been set.
    app.RunFor(250.0);
    EXPECT_TRUE(lines().empty()) << lines().front().text;
    EXPECT_EQ(app.log().Count(engine::LogLevel::Info, "Connectivity reminder off: no \"net.probe_url\" is set"), 1);
    EXPECT_EQ(probe.Count(), 0u);
    EXPECT_EQ(engine::HttpClient::Instance().ActiveCount(), 0u);
}

TEST_F(WordMeaningTest, CurrentWordSendsNothingWhileTheHeldLookupWorks) {
    LoopbackServer dictionary([](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"tuc":[{"meanings":[{"text":"a greeting"}]}]})", "application/json");
    });
    Settings::I().Set("dictionary.host", dictionary.Host());
    Boot(probe.Host() + "/");
    // Waits for the start probe, so that the log can be cleared before the part under test.
    ASSERT_TRUE(StepUntil([&] { return probe.Count() == 1; }));
    app.log().Clear();
    auto* meaning = GetWordMeaning::I();
    meaning->ShowCurWordMeaning("Hello");
    // Thirty frames leave room for a request to go out; the dictionary's count must stay at 0.
    app.Step(30);
    EXPECT_EQ(dictionary.Count(), 0u);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(app.log().Lines().empty());

    // The lookup itself, started by hand: lower case, and the word escaped into one value.
    meaning->StartRoutine(meaning->FetchMeaning("HeLLo&dest=x y"));
    ASSERT_TRUE(StepUntil([&] { return lines().size() == 1; }));
    // The typed "&dest=x" arrives as %26dest%3Dx inside phrase, so it cannot override the real
    // dest parameter.
    EXPECT_EQ(dictionary.Targets(),
              std::vector<std::string>{"/gapi/translate?from=eng&dest=eng&format=json&phrase=hello%26dest%3Dx%20y"
                                       "&pretty=true"});
    // The player sees the lower-case word unescaped; escaping applies to the address alone.
    EXPECT_EQ(lines()[0].text, "hello&dest=x y Means:  1- a greeting");
    EXPECT_TRUE(app.log().Contains("Get Word Meaning = hello&dest=x y"));
}

TEST_F(WordMeaningTest, ParseJsonResultOnReplyShapes) {
    Boot(probe.Host() + "/");
    ASSERT_TRUE(StepUntil([&] { return probe.Count() == 1; }));
    app.Step(5);
    // A null logged means that the log must stay empty.
    struct Case {
        const char* reply;
        const char* shown;  // nullptr: nothing
        const char* logged;
    };
    // An empty meanings list still shows the heading. The third row has three meanings but shows
    // two, prints the number 2 as text and ignores the second "tuc" entry. In the last two rows
    // one bad entry suppresses the whole line, even though "a" before it is usable.
    const Case cases[] = {
        {R"({"tuc":[{"meanings":[{"text":"a greeting"}]}]})", "hello Means:  1- a greeting", nullptr},
        {R"({"tuc":[{"meanings":[]}]})", "hello Means:", nullptr},
        {R"({"tuc":[{"meanings":[{"text":"one"},{"text":2},{"text":"three"}]},{"meanings":[]}]})",
         "hello Means:  1- one  2- 2", nullptr},
        {R"({"tuc":[{"phrase":{"text":"hello"}}]})", nullptr, "Key not found in dictionary"},
        {R"({"tuc":[null]})", nullptr, "is null!"},
        {"not json {", nullptr, "not JSON"},
        {"[1,2]", nullptr, "not a JSON object"},
        {R"({"result":"ok"})", nullptr, "no \"tuc\""},
        {R"({"tuc":{"meanings":[]}})", nullptr, "no \"tuc\""},
        {R"({"tuc":[]})", nullptr, "empty \"tuc\""},
        {R"({"tuc":[7]})", nullptr, "not an object"},
        {R"({"tuc":[{"meanings":{"text":"x"}}]})", nullptr, "not a list"},
        {R"({"tuc":[{"meanings":[{"text":"a"},{"txt":"b"}]}]})", nullptr, "without \"text\""},
        {R"({"tuc":[{"meanings":[{"text":"a"},"b"]}]})", nullptr, "without \"text\""},
    };
    for (const auto& c : cases) {
        // Both are emptied for each row, so a line or message from the row before cannot satisfy
        // this one.
        lines().clear();
        app.log().Clear();
        GetWordMeaning::I()->ParseJsonResult(c.reply, "hello");
        // Parsing hands the text to the ticker; the frames let it reach the label and the spy.
        app.Step(2);
        if (c.shown) {
            ASSERT_EQ(lines().size(), 1u) << c.reply;
            EXPECT_EQ(lines()[0].text, c.shown);
            EXPECT_EQ(lines()[0].color, NotifyColors::yellow) << c.reply;
        } else {
            EXPECT_TRUE(lines().empty()) << c.reply;
        }
        if (c.logged) EXPECT_TRUE(app.log().Contains(c.logged)) << c.reply;
        else EXPECT_TRUE(app.log().Lines().empty()) << c.reply << ": " << app.log().Lines().front().text;
    }
}
