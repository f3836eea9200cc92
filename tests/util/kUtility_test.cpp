/*
 * Checks the helpers of kUtility and kString through their return values, the callbacks they make
 * and the lines they log. Plain conversions are called directly, while those that need random
 * numbers, scenes or time run inside a TestApp. The timed tests load a scene, put a component on
 * an object to own the routine or delayed call, and then step frames, since waits progress only as
 * frames run. Game time and unscaled time are told apart by setting the global time scale to 0,
 * which TestApp restores.
 */
#include "util/kUtility.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <thread>

#include "settings/Settings.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Time.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestApp.hpp"
#include "util/kString.hpp"

using engine::LogLevel;

namespace {

struct ClockCase {
    float seconds;
    const char* text;
};
// GoogleTest finds this by its name and parameter type, so a failing case reads "65 s as 1:05"
// instead of a dump of bytes.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.seconds << " s as " << c.text; }

class ClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, ReadsAsAClockWithHoursOnlyWhenThereAreAny) {
    EXPECT_EQ(kUtility::FromSecondsToHHMMSS(GetParam().seconds), GetParam().text);
}

// 59.9996 s is 59999.6 ms, which rounds to 60000 and so makes a full minute, while 59.4 s is 59400
// ms and is cut to 59 seconds. Minutes get a leading zero only behind hours, as in 3725 = 3600 + 2
// * 60 + 5, and negative input reads as zero.
INSTANTIATE_TEST_SUITE_P(Cases, ClockText,
                         ::testing::Values(ClockCase{0, "0:00"}, ClockCase{5, "0:05"}, ClockCase{65, "1:05"}, ClockCase{600, "10:00"},
                                           ClockCase{3725, "1:02:05"}, ClockCase{3600, "1:00:00"},
                                           ClockCase{59.9996f, "1:00"},     // rounded to the millisecond first
                                           ClockCase{59.4f, "0:59"},       // whole seconds are not rounded up
                                           ClockCase{90000, "25:00:00"},     // a day counts as 24 hours
                                           ClockCase{-3, "0:00"}));

TEST(RandomSteps, DrawsMultiplesOfTheStepBelowTheUpperBound) {
    test::TestApp app(11);
    std::set<float> seen;
    // With six possible values, 2000 draws are all but certain to hit each one, so the set shows
    // both that none is left out and that the upper bound 8 is never drawn.
    for (int i = 0; i < 2000; ++i) seen.insert(kUtility::RandomSteps(2, 8, 1));
    EXPECT_EQ(seen, (std::set<float>{2, 3, 4, 5, 6, 7}));
    for (int i = 0; i < 500; ++i) {
        const float v = kUtility::RandomSteps(5000, 18000, 500);
        ASSERT_GE(v, 5000);
        ASSERT_LE(v, 17500);
        ASSERT_EQ(std::fmod(v, 500.0f), 0.0f);
    }
    // Equal bounds would leave nothing below the top; the bound itself is returned instead.
    EXPECT_EQ(kUtility::RandomSteps(1, 1, 1), 1);
}

TEST(RandomSteps, DecimalStepsHeldNearlyByFloatsDrawEveryStepBelowTheTop) {
    // The explosion pitch: 1.5f / 0.15f is 9.9999996 in floats, meant as 10, so 1.35 must be drawn too.
    test::TestApp app(5);
    // Turns each draw into whole hundredths, because a float such as 1.35f is not exact and could
    // not be compared in a set. The EXPECT_NEAR first makes sure that the rounding hides no stray
    // value.
    auto hundredths = [](float min, float max, float step) {
        std::set<long> seen;
        for (int i = 0; i < 1000; ++i) {
            const float v = kUtility::RandomSteps(min, max, step);
            EXPECT_NEAR(v, std::round(v * 100.0f) / 100.0f, 1e-6f);
            seen.insert(std::lround(v * 100.0f));
        }
        return seen;
    };
    // The lower bound is cut to a whole step as well: 0.8 / 0.15 is 5.33, so the draws start at 5
    // * 0.15 = 0.75, below the minimum passed in, and end at 9 * 0.15 = 1.35.
    EXPECT_EQ(hundredths(0.8f, 1.5f, 0.15f), (std::set<long>{75, 90, 105, 120, 135}));
    EXPECT_EQ(hundredths(0.3f, 0.9f, 0.1f), (std::set<long>{30, 40, 50, 60, 70, 80}));
    // A quotient clearly short of a whole number is still cut off: 1.55 / 0.15 is 10.33, so 10 steps.
    EXPECT_EQ(hundredths(1.2f, 1.55f, 0.15f), (std::set<long>{120, 135}));
}

TEST(RandomSteps, AStepOfZeroIsAnError) {
    test::TestApp app;
    // The 0 is an error value that lies outside the range asked for, so the log line is what tells
    // a caller why.
    EXPECT_EQ(kUtility::RandomSteps(1, 5, 0), 0);
    EXPECT_TRUE(app.log().Contains(LogLevel::Error, "'step' must be more than zero"));
}

enum class Flags : uint8_t { None = 0, A = 1, B = 2, C = 4 };
// An enum class has no built-in | operator, so the combined values below need this one.
Flags operator|(Flags a, Flags b) { return static_cast<Flags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b)); }

// A (1) does not have A | B (3), because 1 & 3 is 1 and not 3. Asking for None is true for any
// value, as no bit can be missing.
TEST(HasBitFlag, EveryBitOfTheOtherMustBeSet) {
    struct Case {
        Flags e, other;
        bool expected;
    };
    for (const Case& c : {Case{Flags::A | Flags::B, Flags::A, true}, Case{Flags::A | Flags::B, Flags::A | Flags::B, true},
                          Case{Flags::A, Flags::A | Flags::B, false}, Case{Flags::None, Flags::C, false},
                          Case{Flags::None, Flags::None, true}, Case{Flags::C, Flags::None, true}})
        EXPECT_EQ(kUtility::HasBitFlag(c.e, c.other), c.expected)
            << static_cast<int>(c.e) << " has " << static_cast<int>(c.other);
}

// The digits are joined wherever they stand, so "a1b2" gives 12, and leading zeros drop out.
// Without digits, or with more than an int can hold (2147483647), there is no value but a message
// in the log.
TEST(GetIntFromString, ReadsAllDigitsOrLogsWhyNot) {
    struct Case {
        const char* input;
        std::optional<int> expected;
        const char* message;
    };
    for (const Case& c : {Case{"a1b2", 12, nullptr}, Case{"Make_7_letter_word", 7, nullptr},
                          Case{"_15_letter_word", 15, nullptr}, Case{"Score_0100", 100, nullptr},
                          Case{"", std::nullopt, "Input string is null or empty"},
                          Case{"Score", std::nullopt, "Output string is null or empty"},
                          Case{"9999999999", std::nullopt, "do not fit an int"}}) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy this
        // one.
        engine::LogCapture log;
        EXPECT_EQ(kString::GetIntFromString(c.input), c.expected) << c.input;
        if (c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << c.input;
        }
    }
}

TEST(kString, RandomStringAndAlphanumeric) {
    test::TestApp app;
    EXPECT_TRUE(std::regex_match(kString::RandomString(5), std::regex("[A-Z]{5}")));
    EXPECT_EQ(kString::RandomString(0), "");
    // Letters, digits, spaces and the hyphen stay; the comma, the non-ASCII letter and the
    // exclamation mark go. The space before the dropped letter is kept, hence the one at the end.
    EXPECT_EQ(kString::GetAlphanumeric("Hi, there-1 ü!"), "Hi there-1 ");
}

// An empty component that serves as a type to look up and as the owner of routines. Its name is
// part of the log texts expected below, so renaming it means changing those too.
struct Dummy : engine::Component {};

TEST(kUtility, IsNullLogsTheKindAndTheCallersPlace) {
    engine::LogCapture log;
    Dummy* none = nullptr;
    // The log must name the line of this call, and the line number is taken as __LINE__ - 1
    // directly below. Nothing may be put between the two statements, not even a comment.
    EXPECT_TRUE(kUtility::IsNull(none, true));
    const int line = __LINE__ - 1;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "WARNING:- The instance of type Dummy is null!\nFILE: "));
    EXPECT_TRUE(log.Contains("kUtility_test.cpp LINE: " + std::to_string(line)));
    log.Clear();
    Dummy d;
    EXPECT_FALSE(kUtility::IsNull(&d, true));
    // An empty optional counts as null too, but with false as the second argument nothing is
    // logged, which the empty log below confirms.
    EXPECT_TRUE(kUtility::IsNull(std::optional<int>{}, false));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(kUtility, TryGetComponentAddsOnlyWhenAsked) {
    test::TestApp app;
    engine::GameObject* go = nullptr;
    app.Load([&](engine::Scene& s) { go = s.CreateGameObject("holder"); });
    EXPECT_EQ(kUtility::TryGetComponent<Dummy>(go, false), nullptr);
    EXPECT_TRUE(app.log().Contains(LogLevel::Warning, "Dummy not found."));
    Dummy* added = kUtility::TryGetComponent<Dummy>(go, true);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(app.log().Contains(LogLevel::Warning, "Dummy not found, Adding new one."));
    // The same pointer as before shows that the added component is found again and no second one
    // is made.
    EXPECT_EQ(kUtility::TryGetComponent<Dummy>(go, false), added);
}

TEST(kUtility, DelayedCallsUseGameTimeOrRealTime) {
    test::TestApp app;
    Dummy* runner = nullptr;
    app.Load([&](engine::Scene& s) { runner = s.CreateGameObject("runner")->AddComponent<Dummy>(); });
    std::vector<std::string> calls;
    // Both calls wait half a second and differ only in the last argument, where true selects real
    // time. During the unscaled second at time scale 0 only "real" can come due; "game" still has
    // its whole wait ahead of it when the scale returns to 1.
    kUtility::Invoke<std::string>(runner, [&](std::string s) { calls.push_back(s); }, "game", 0.5f, false);
    kUtility::Invoke<std::string>(runner, [&](std::string s) { calls.push_back(s); }, "real", 0.5f, true);
    engine::Time::timeScale = 0;
    app.RunForUnscaled(1.0);
    EXPECT_EQ(calls, std::vector<std::string>{"real"}) << "game time stands still while paused";
    engine::Time::timeScale = 1;
    app.RunFor(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
    kUtility::Invoke<std::string>(runner, [&](std::string s) { calls.push_back(s); }, "now", 0, true);
    // No frame is stepped in between, so a delay of 0 must make the call within Invoke itself.
    EXPECT_EQ(calls.back(), "now");
}

TEST(kUtility, WaitForRealSecondsEndsOnceTheUnscaledTimeHasPassed) {
    test::TestApp app;
    Dummy* runner = nullptr;
    app.Load([&](engine::Scene& s) { runner = s.CreateGameObject("runner")->AddComponent<Dummy>(); });
    double started = -1, ended = -1;
    // The variables are passed as reference parameters and not captured: the lambda object is gone
    // at the end of this statement, while the coroutine runs on and would read its captures from a
    // dead object.
    runner->StartRoutine([](double& a, double& b) -> engine::Routine {
        a = engine::Time::unscaledTime;
        co_await kUtility::WaitForRealSeconds(0.25f);
        b = engine::Time::unscaledTime;
    }(started, ended));
    engine::Time::timeScale = 0;
    app.RunForUnscaled(0.5);
    ASSERT_GE(ended, 0);
    EXPECT_GE(ended - started, 0.25 - 1e-9);
    // The wait is looked at once a frame, so it may end up to one frame of 1/60 s late, but never
    // early.
    EXPECT_LT(ended - started, 0.25 + 1.0 / 60 + 1e-9);
}

TEST(kUtility, ScreenshotNameAndFolder) {
    test::TestApp app(5);
    app.Load([](engine::Scene&) {}, "Scene1");
    app.Step(3);
    const std::string name = kUtility::ScreenshotFileName();
    // The 0.05 is the time after three frames of 1/60 s, which is why Step(3) comes before the
    // name is made. The five letters are random, so only their pattern can be checked.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(Lvl0\(Scene1\)-540x960-0\.05-[A-Z]{5}\.png)"))) << name;
    const auto path = kUtility::TakeScreenshot();
    ASSERT_FALSE(path.empty());
    // The "data" folder is the XDG_DATA_HOME that TestApp points into its private directory.
    EXPECT_EQ(path.parent_path(), app.dir() / "data" / "vornel" / "screenshots");
    EXPECT_TRUE(std::filesystem::is_directory(path.parent_path()));
    // The request reaches the app, which hands it to the platform at the next render.
    app.Step();
    EXPECT_TRUE(app.log().Contains("screenshot " + path.string()));
}

// A probe answered by a loopback server: up when it answers 2xx, down on an error status or no answer;
// without an address nothing is probed and no answer is given.
TEST(CheckInternetConnection, ReportsWhetherTheProbeAnswered) {
    test::LoopbackServer server([](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/up") res.set_content("ok", "text/plain");
        else res.status = 503;
    });
    test::SilentPeer refused(false);
    struct Case {
        std::string url;
        std::optional<bool> expected;
    };
    for (const Case& c : {Case{server.Url("/up"), true}, Case{server.Url("/down"), false}, Case{refused.Url(), false},
                          Case{"", std::nullopt}}) {
        test::TestApp app;
        Dummy* runner = nullptr;
        app.Load([&](engine::Scene& s) { runner = s.CreateGameObject("runner")->AddComponent<Dummy>(); });
        Settings::I().Set("net.probe_url", c.url);
        // Three outcomes have to be told apart: up, down, and no callback at all, which leaves
        // this empty. Whether the routine has finished is therefore tracked separately in ended.
        std::optional<bool> status;
        bool ended = false;
        runner->StartRoutine([](std::optional<bool>& st, bool& end) -> engine::Routine {
            co_await kUtility::CheckInternetConnection([&st](bool up) { st = up; });
            end = true;
        }(status, ended));
        EXPECT_TRUE(app.RunUntil([&] {
            // The answer arrives in real time while headless frames take almost none. A
            // millisecond per check stretches the 5000 frames to at least 5 seconds, enough for a
            // loopback reply.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return ended;
        }, 5000)) << c.url;
        EXPECT_EQ(status, c.expected) << c.url;
        if (c.url.empty()) {
            // The count of 2 comes from the "/up" and "/down" cases, as the refused one went to
            // another peer. The case with the empty address therefore has to stay after those two.
            EXPECT_EQ(server.Count(), 2u) << "nothing more was sent";
            EXPECT_TRUE(app.log().Contains(LogLevel::Info, "no \"net.probe_url\" is set"));
        }
    }
}

}  // namespace

namespace {

TEST(PopListElementRandomly, HandsOutEveryElementOnceAtTheGivenPace) {
    test::TestApp app(8);
    Dummy* runner = nullptr;
    app.Load([&](engine::Scene& s) { runner = s.CreateGameObject("runner")->AddComponent<Dummy>(); });
    // Shared ownership lets the routine take elements out over many frames while the test keeps
    // its own hold on the list, to see it emptied.
    auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3, 4});
    std::vector<std::pair<int, double>> popped;
    runner->StartRoutine(kUtility::PopListElementRandomly<int>(
        list, [&](const int& v) { popped.push_back({v, engine::Time::time}); }, 0.5f));
    // Four elements at 0.5 s intervals span 1.5 s from first to last, so 3 s leaves ample room.
    app.RunFor(3.0);
    ASSERT_EQ(popped.size(), 4u);
    EXPECT_TRUE(list->empty());
    std::set<int> values;
    for (size_t i = 0; i < popped.size(); ++i) {
        values.insert(popped[i].first);
        if (i > 0) {
            EXPECT_NEAR(popped[i].second - popped[i - 1].second, 0.5, 1.0 / 60 + 1e-9);
        }
    }
    // Together with the count of four above, this shows that each element came exactly once, in
    // whatever order.
    EXPECT_EQ(values, (std::set<int>{1, 2, 3, 4}));
    // An empty list ends without a call.
    runner->StartRoutine(kUtility::PopListElementRandomly<int>(list, [&](const int&) { FAIL(); }, 0.5f));
    app.Step(2);
}

TEST(kUtility, ClosestTaggedObjectAndDirections) {
    test::TestApp app;
    app.Load([](engine::Scene& s) {
        // nearA and nearB both lie at a distance of 1 from the origin, which sets up the tie;
        // nearA is created first.
        for (auto [name, x] : {std::pair{"far", 5.0f}, {"nearA", -1.0f}, {"nearB", 1.0f}}) {
            auto* go = s.CreateGameObject(name);
            go->SetTag("alphabet");
            go->transform()->SetLocalPosition({x, 0, 0});
        }
    });
    engine::GameObject* closest = kUtility::FindClosestGOwithTag("alphabet", glm::vec3(0));
    ASSERT_NE(closest, nullptr);
    EXPECT_EQ(closest->name(), "nearA") << "the first found wins a tie";
    EXPECT_EQ(kUtility::FindClosestGOwithTag("powerup", glm::vec3(0)), nullptr);

    // The points are sqrt(9 + 16) = 5 apart, so the direction has length 1: (0, 3/5, 4/5). When
    // the last argument reaches that distance the result is zero, and so it is for two equal
    // points, which have no direction.
    EXPECT_EQ(kUtility::MoveTowardsDirection({0, 0, 0}, {0, 3, 4}, 1), glm::vec3(0, 0.6f, 0.8f));
    EXPECT_EQ(kUtility::MoveTowardsDirection({0, 0, 0}, {0, 3, 4}, 5), glm::vec3(0));
    EXPECT_EQ(kUtility::MoveTowardsDirection({1, 1, 1}, {1, 1, 1}, 0), glm::vec3(0));
    const glm::quat a = engine::FromZAngleDegrees(30), b = engine::FromZAngleDegrees(50);
    // The first argument is the target and the second the start: 50 - 30 = 20 degrees.
    EXPECT_NEAR(engine::ZAngleDegrees(kUtility::GetDeltaRotation(b, a)), 20.0f, 1e-4f);
}

class Lamp : public engine::Component {
public:
    void Blink() { ++blinks; }
    int blinks = 0;
};

TEST(kUtility, InvokeByNameAndRepeating) {
    // Calls by name are looked up in the registry, so the method has to be registered before the
    // Invoke calls below.
    engine::MethodRegistry::Register<Lamp>("Lamp", "Blink", &Lamp::Blink);
    test::TestApp app;
    Lamp* once = nullptr;
    Lamp* repeating = nullptr;
    app.Load([&](engine::Scene& s) {
        once = s.CreateGameObject("once")->AddComponent<Lamp>();
        repeating = s.CreateGameObject("repeating")->AddComponent<Lamp>();
    });
    kUtility::Invoke(once, "Blink", 0.5f);
    kUtility::InvokeRepeating(repeating, "Blink", 0.5f, 1.0f);
    app.RunFor(2.6);
    EXPECT_EQ(once->blinks, 1);
    EXPECT_EQ(repeating->blinks, 3);  // at 0.5, 1.5 and 2.5 s
    // A repeat time of zero is refused with a result of 0 and an error in the log.
    EXPECT_EQ(kUtility::InvokeRepeating(repeating, "Blink", 0, 0), 0u);
    EXPECT_TRUE(app.log().Contains(LogLevel::Error, "'repeatTime' must be more than zero"));
}

}  // namespace
