// The touch manager's events, thresholds and pause rule, on the mouse path and on finger touches; the
// four-way swipe log; a finger tap in the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/Screen.hpp"
#include "input/SwipeDetector4ways.hpp"
#include "input/TouchMgr.hpp"
#include "support/GameSceneFixture.hpp"
#include "support/TestApp.hpp"

namespace {
using engine::InputScript;
using engine::TouchPhase;

// What the manager raised, in order: "began", "moved", "stationary", "ended", "tap", "swipe:<type>".
class Heard {
public:
    // The handlers capture this, so a Heard must stay where it was built. It records only what is
    // raised during its own lifetime.
    Heard() {
        // The position in this list is the key the destructor uses: 0 is began, 1 moved, 2
        // stationary, 3 ended and 4 tap. A new event needs its Add here and its Remove there at
        // the same index.
        ids_ = {TouchMgr::OnTouchBegan.Add([this](SingleTouch&) { events.push_back("began"); }),
                TouchMgr::OnTouchMoved.Add([this](SingleTouch&) { events.push_back("moved"); }),
                TouchMgr::OnTouchStationary.Add([this](SingleTouch&) { events.push_back("stationary"); }),
                TouchMgr::OnTouchEnded.Add([this](SingleTouch&) { events.push_back("ended"); }),
                TouchMgr::OnTouchTapOnce.Add([this](SingleTouch&) { events.push_back("tap"); })};
        swipeId_ = TouchMgr::OnTouchSwipe.Add([this](SwipeData d) {
            events.push_back("swipe:" + std::to_string(static_cast<int>(d.touchType)));
            swipes.push_back(d);
        });
    }
    // The events are static and outlive this object. A handler left behind would write into a dead
    // vector in the next test.
    ~Heard() {
        TouchMgr::OnTouchBegan.Remove(ids_[0]);
        TouchMgr::OnTouchMoved.Remove(ids_[1]);
        TouchMgr::OnTouchStationary.Remove(ids_[2]);
        TouchMgr::OnTouchEnded.Remove(ids_[3]);
        TouchMgr::OnTouchTapOnce.Remove(ids_[4]);
        TouchMgr::OnTouchSwipe.Remove(swipeId_);
    }
    // The events without the per-frame moved and stationary ones.
    std::vector<std::string> Ends() const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e != "moved" && e != "stationary") out.push_back(e);
        return out;
    }
    std::vector<std::string> events;
    std::vector<SwipeData> swipes;

private:
    std::vector<int> ids_;
    int swipeId_ = 0;
};

// Both names are built exactly as the swipe handler builds its entry, so the comparisons hold if
// the enum values are renumbered.
const std::string kSwipeUp = "swipe:" + std::to_string(static_cast<int>(TouchType::SwipeUp));
const std::string kSwipeNone = "swipe:" + std::to_string(static_cast<int>(TouchType::None));

class TouchTest : public ::testing::Test {
protected:
    // One step runs before any input is fed, so the three objects are in place when a test adds
    // its first touch.
    TouchTest() {
        app.Load([](engine::Scene& s) {
            worldtest::AddCamera(s);
            s.CreateGameObject("TouchMgr")->AddComponent<TouchMgr>();
            s.CreateGameObject("Swipes")->AddComponent<SwipeDetector4ways>();
        });
        app.Step();
    }
    // The step is booked for the frame after the current one, so it takes effect only when the
    // caller steps the app. Two feeds without a step between them land in the same frame.
    void Feed(InputScript::Kind kind, glm::vec2 at, TouchPhase phase = TouchPhase::Began) {
        InputScript::Step s{kind, app.frame() + 1, -1, at, false};
        s.phase = phase;
        app.app().script().Add(s);
    }
    // A finger down at `from`, held `seconds` of real time, up at `to`.
    void FingerStroke(glm::vec2 from, glm::vec2 to, double seconds) {
        Feed(InputScript::Kind::Touch, from, TouchPhase::Began);
        app.Step();
        // Half a frame is added so that the cast rounds to the nearest frame. For 0.2 s this gives
        // 12; with the loop starting at 1, eleven idle steps follow the first one, and the end
        // falls exactly 12 frames after the beginning. No move is fed in between: the finger jumps
        // to its end point as it lifts.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 1; i < frames; ++i) app.Step();
        Feed(InputScript::Kind::Touch, to, TouchPhase::Ended);
        app.Step();
    }

    test::TestApp app{5};
};

TEST_F(TouchTest, TheMouseRaisesBeganThenStationaryAndOnReleaseTapThenEnded) {
    Heard heard;
    app.PressScreen({100, 100});
    app.Step();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"began", "stationary"}));
    EXPECT_TRUE(TouchMgr::IsTouched());
    // The mouse path counts the tap as soon as the button goes down.
    EXPECT_EQ(TouchMgr::GetSingleTouch().tapCount, 1);
    heard.events.clear();
    app.ReleaseScreen({100, 100});
    app.Step();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"tap", "ended"}));
    EXPECT_FALSE(TouchMgr::IsTouched());
    // The mouse path clears the count in the release frame, while a finger's count is still 1
    // after it has lifted, as the next test shows.
    EXPECT_EQ(TouchMgr::GetSingleTouch().tapCount, 0);
}

TEST_F(TouchTest, AFingerEndsBeforeItsTapOrSwipe) {
    Heard heard;
    // Five pixels in 0.2 s is well below the swipe distance, so the stroke ends as a tap.
    FingerStroke({200, 200}, {205, 200}, 0.2);
    EXPECT_EQ(heard.Ends(), (std::vector<std::string>{"began", "ended", "tap"}));
    EXPECT_EQ(TouchMgr::GetSingleTouch().tapCount, 1);
}

// The move is the end point minus the start point in pixels, and expected is the last entry of
// Ends() after the stroke.
struct Stroke {
    const char* name;
    glm::vec2 move;
    double seconds;
    std::string expected;
};

class Strokes : public TouchTest, public ::testing::WithParamInterface<Stroke> {};

TEST_P(Strokes, DistanceTimeAndDriftDecide) {
    Heard heard;
    const glm::vec2 from{100, 200};
    // On the finger path the tap or swipe comes after "ended", so the last entry is the verdict.
    FingerStroke(from, from + GetParam().move, GetParam().seconds);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was heard.
    ASSERT_FALSE(heard.Ends().empty());
    EXPECT_EQ(heard.Ends().back(), GetParam().expected);
    // Tap cases record no swipe and skip these checks. For a swipe the displacement keeps its
    // sign, with up positive, and the time must match the frames stepped.
    if (!heard.swipes.empty()) {
        EXPECT_FLOAT_EQ(heard.swipes.back().xDisplacement(), GetParam().move.x);
        EXPECT_FLOAT_EQ(heard.swipes.back().yDisplacement(), GetParam().move.y);
        EXPECT_NEAR(heard.swipes.back().swipeTime(), GetParam().seconds, 1e-6);
    }
}

// The pairs sit on either side of a limit: 14 pixels is a tap and 15 a swipe, 200 pixels of
// sideways drift spoils an upward swipe and 199 does not. A downward stroke is still raised as a
// swipe, but with type None. The last case covers 300 pixels, far enough for a swipe, yet takes
// too long and falls back to a tap.
INSTANTIATE_TEST_SUITE_P(
    Touch, Strokes,
    ::testing::Values(Stroke{"FourteenPixelsIsATap", {14, 0}, 0.3, "tap"},
                      Stroke{"FifteenPixelsIsASwipe", {15, 0}, 0.3, kSwipeNone},
                      Stroke{"UpWithTwoHundredDriftIsNone", {200, 300}, 0.5, kSwipeNone},
                      Stroke{"UpWith199DriftIsSwipeUp", {199, 300}, 0.5, kSwipeUp},
                      Stroke{"DownIsNone", {0, -300}, 0.5, kSwipeNone},
                      Stroke{"HeldLongerThanMaxIsATap", {0, 300}, 1.6, "tap"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TouchTest, NothingWhilePausedAndFastTimeStretchesATouch) {
    Heard heard;
    app.PressScreen({50, 50});
    app.Step();
    // This stands before the time scale is changed, so a failure here leaves the global scale
    // untouched.
    ASSERT_TRUE(TouchMgr::IsTouched());
    engine::Time::timeScale = 0;
    heard.events.clear();
    // The release falls inside the pause, so the manager neither raises it nor clears its touched
    // state.
    app.ReleaseScreen({50, 50});
    app.Step(3);
    EXPECT_TRUE(heard.events.empty());
    EXPECT_TRUE(TouchMgr::IsTouched());  // kept from before the pause

    // Under fast time 1.1 s of real time are 1.65 s of game time: too slow for a swipe.
    engine::Time::timeScale = 1.5f;
    heard.events.clear();
    FingerStroke({100, 100}, {100, 400}, 1.1);
    EXPECT_EQ(heard.Ends().back(), "tap");
    // The time scale is static and would carry over into later tests.
    engine::Time::timeScale = 1;
}

TEST_F(TouchTest, ScreenDensityFallsBackTo160) {
    // The density is static too, so the old value is kept and put back at the end.
    const float kept = engine::Screen::dpi;
    engine::Screen::dpi = 0;
    EXPECT_EQ(TouchMgr::GetScreenDPI(), 160.0f);
    engine::Screen::dpi = 96;
    EXPECT_EQ(TouchMgr::GetScreenDPI(), 96.0f);
    engine::Screen::dpi = kept;
}

TEST_F(TouchTest, TheFourWaySwipeLogNamesEachDirectionAZeroCountingPositive) {
    struct Case {
        glm::vec2 move;
        std::vector<std::string> words;
    };
    // The vertical word is logged before the horizontal one. Moving {0, -40} logs RIGHT as well,
    // because its x of 0 counts as positive, but {0, 300} and {-300, 20} log their main direction
    // alone. Five pixels each way log nothing.
    for (const Case& c : {Case{{50, 60}, {"UP", "RIGHT"}}, Case{{0, -40}, {"DOWN", "RIGHT"}},
                          Case{{-300, 20}, {"LEFT"}}, Case{{0, 300}, {"UP"}}, Case{{5, 5}, {}}}) {
        // The cases share one app and one log, so only lines added after this point belong to the
        // current stroke.
        const size_t before = app.log().Lines().size();
        FingerStroke({270, 480}, glm::vec2{270, 480} + c.move, 0.2);
        std::vector<std::string> words;
        for (size_t i = before; i < app.log().Lines().size(); ++i) {
            const std::string& t = app.log().Lines()[i].text;
            if (t == "UP" || t == "DOWN" || t == "LEFT" || t == "RIGHT") words.push_back(t);
        }
        EXPECT_EQ(words, c.words) << c.move.x << "," << c.move.y;
    }
}

// A finger as the platform feeds it: the touch and, for the first finger, the pointer.
TEST(TouchInGame, OneFingerTapSelectsExactlyOneCube) {
    test::GameSceneFixture f(4);
    f.Load();
    // The scene must bring its own touch manager, or nothing would raise the events heard below.
    ASSERT_NE(f.app.scene().FindObjectOfType<TouchMgr>(), nullptr);
    Heard heard;
    engine::GameObject* cube = f.Place(u'K', {0.0f, -1.0f});
    f.Frames(2);
    const glm::vec2 at(engine::Camera::main()->WorldToScreenPoint(KeyboardSelection::CubeCentre(cube)));
    auto feed = [&](InputScript::Kind kind, TouchPhase phase) {
        InputScript::Step s{kind, f.app.frame() + 1, -1, at, false};
        s.phase = phase;
        f.app.app().script().Add(s);
    };
    // Touch and pointer go in for the same frame at the same point, so both input paths see this
    // one press.
    feed(InputScript::Kind::Touch, TouchPhase::Began);
    feed(InputScript::Kind::PointerDown, TouchPhase::Began);
    f.Frames(1);
    feed(InputScript::Kind::Touch, TouchPhase::Ended);
    feed(InputScript::Kind::PointerUp, TouchPhase::Ended);
    f.Frames(3);
    // A second selection from the other path would show up here or as a different word. The list
    // of events likewise has one beginning, one end and one tap, in the finger's order.
    EXPECT_EQ(f.Selected(), 1u);
    EXPECT_EQ(f.Word(), "K");
    EXPECT_EQ(heard.Ends(), (std::vector<std::string>{"began", "ended", "tap"}));
}

}  // namespace
