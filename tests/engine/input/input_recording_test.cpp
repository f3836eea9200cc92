/*
 * Records input events to a JSON-lines file and checks that InputReplay gives the same events back
 * at the same frames. Events go from an InputScript or a direct Feed call through Input to the
 * InputRecorder. Replay takes the opposite path: Load or Parse reads the text, Queue moves one
 * frame's events into a script, and Apply feeds them to Input, where an observer catches them.
 * Input, Time, Screen and SceneManager are used through static calls, so the fixture sets up and
 * clears what the tests share. The last test needs no app and parses text held in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputReplay.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/Screen.hpp"
#include "support/TempDir.hpp"

namespace {
using namespace engine;
using Kind = InputScript::Kind;

class InputRecordingTest : public ::testing::Test {
protected:
    // The scene is loaded last because it needs both the app and a build list; index 0 is the one
    // empty scene, so nothing but the test itself produces input.
    void SetUp() override {
        Log::SetStderrEnabled(false);
        SceneManager::Reset();
        AppOptions o;
        o.headless = true;
        app = std::make_unique<App>(o);
        SceneManager::SetBuildList({{"Empty", [](Scene&) {}}});
        SceneManager::LoadNow(0);
    }
    // The observers set by the tests capture locals of the test body by reference. They are
    // dropped here too, because a failed ASSERT leaves the body before its own clearing line.
    void TearDown() override {
        Input::SetObserver(nullptr);
        Input::BlockLiveInput(false);
        app.reset();
        SceneManager::Reset();
        Log::SetStderrEnabled(true);
    }
    // The fixed delta is taken from the app that will run the frames, so header and frames agree;
    // the first test expects it to be 1/60.
    InputRecordingHeader Header() const {
        InputRecordingHeader h;
        h.seed = 42;
        h.scene = "Empty";
        h.fixedDelta = app->options().fixedDelta;
        h.extra["autoplay"] = true;
        return h;
    }
    // Gives an empty string when the file can't be opened, so a failure message that prints it
    // still works.
    static std::string Read(const std::filesystem::path& f) {
        std::ifstream in(f);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<App> app;
    test::TempDir dir{"vornel-input"};
};

TEST_F(InputRecordingTest, EveryKindOfEventComesBackAtItsFrame) {
    InputRecorder rec;
    std::string err;
    ASSERT_TRUE(rec.Start(dir.path / "r.jsonl", Header(), err)) << err;
    // The handler holds rec by reference, so the app must run no frame after the test body ends.
    // EndFrame runs once per frame, with that frame's number and real delta.
    app->onEndOfFrame().Add([&rec] { rec.EndFrame(Time::frameCount, Time::unscaledDeltaTime); });
    InputScript& s = app->script();
    s.TapScreen({101.25f, 37.5f}, 2);
    s.Add({Kind::PointerMove, 3, -1, {0.1f, 959.9f}});
    InputScript::Step touch{Kind::Touch, 4, -1, {12, 34}};
    touch.finger = 1;
    touch.phase = TouchPhase::Began;
    s.Add(touch);
    s.PressKey(KeyCode::LeftArrow, 5);
    s.TypeText("é", 5);
    InputScript::Step pad{Kind::ButtonDown, 7};
    pad.pad = PadButton::DpadUp;
    s.Add(pad);
    // The last step is due at frame 7, so frames 8 and 9 carry no event; the recording must still
    // end at 9.
    for (int i = 0; i < 9; ++i) app->Frame();
    rec.Finish(Time::frameCount);
    // The tap and the key press give two events each, a down and an up one frame later; the move,
    // touch, text and pad button give one each: 4 + 4 = 8.
    EXPECT_EQ(rec.eventsWritten(), 8);

    InputReplay replay;
    ASSERT_TRUE(replay.Load(dir.path / "r.jsonl", err)) << err << "\n" << Read(dir.path / "r.jsonl");
    EXPECT_EQ(replay.header().seed, 42u);
    EXPECT_EQ(replay.header().scene, "Empty");
    EXPECT_DOUBLE_EQ(replay.header().fixedDelta, 1.0 / 60.0);
    EXPECT_EQ(replay.header().extra.value("autoplay", false), true);
    EXPECT_EQ(replay.endFrame(), 9);
    ASSERT_EQ(replay.eventCount(), 8u);

    // Queued frame by frame, the steps are those that were fed, in order, at their frames.
    std::vector<std::pair<int64_t, InputScript::Step>> got;
    // The frame stored is the clock's at the moment the event arrives. The 0 given to FromEvent is
    // just a filler for the step's own frame.
    Input::SetObserver([&](const InputEvent& e) { got.emplace_back(Time::frameCount, InputScript::FromEvent(e, 0)); });
    // No app frame runs here, so the loop sets Time::frameCount by hand before Apply; the observer
    // would otherwise note a stale frame.
    for (int64_t f = 1; f <= 9; ++f) {
        InputScript script;
        replay.Queue(script, f);
        Time::frameCount = f;
        script.Apply(f, 0);
        replay.Queue(script, f);  // a frame's events are queued once
        EXPECT_TRUE(script.empty());
    }
    Input::SetObserver(nullptr);
    ASSERT_EQ(got.size(), 8u);
    // Within a frame the order of adding holds: at frame 3 the tap's release comes before the
    // move, and at frame 5 the key comes before the text.
    const std::vector<std::pair<int64_t, Kind>> expected = {
        {2, Kind::PointerDown}, {3, Kind::PointerUp}, {3, Kind::PointerMove}, {4, Kind::Touch},
        {5, Kind::KeyDown},     {5, Kind::Text},      {6, Kind::KeyUp},       {7, Kind::ButtonDown}};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << i;
        EXPECT_EQ(got[i].second.kind, expected[i].second) << i;
    }
    EXPECT_EQ(got[0].second.point, glm::vec2(101.25f, 37.5f));
    EXPECT_EQ(got[2].second.point, glm::vec2(0.1f, 959.9f));  // floats survive the text exactly
    EXPECT_EQ(got[3].second.finger, 1);
    EXPECT_EQ(got[4].second.key, KeyCode::LeftArrow);
    EXPECT_EQ(got[5].second.text, "é");
    EXPECT_EQ(got[7].second.pad, PadButton::DpadUp);
}

TEST_F(InputRecordingTest, PointsAreKeptInTheReferenceScreenAndScaledToTheReplaysScreen) {
    Screen::Set(1080, 1920);  // a window twice the field's size
    InputRecorder rec;
    std::string err;
    ASSERT_TRUE(rec.Start(dir.path / "r.jsonl", Header(), err)) << err;
    Input::FeedPointerDown({200, 400});
    rec.Finish(1);
    // 200,400 in a 1080x1920 window is halved to 100,200 for a 540x960 reference. The raw text is
    // searched, so the key order and the number format are checked as well.
    EXPECT_NE(Read(dir.path / "r.jsonl").find("\"x\":100.0,\"y\":200.0"), std::string::npos) << Read(dir.path / "r.jsonl");

    InputReplay replay;
    ASSERT_TRUE(replay.Load(dir.path / "r.jsonl", err)) << err;
    Screen::Set(270, 480);  // replayed in a smaller window
    InputScript s;
    // The event was fed with no frame run and no EndFrame call, and it is still found under frame
    // 1.
    replay.Queue(s, 1);
    // Starts at a point the replay can't give, so an observer that is never called fails the
    // check. Expected is 100,200 halved again for 270x480.
    glm::vec2 at{-1};
    Input::SetObserver([&](const InputEvent& e) { at = e.point; });
    s.Apply(1, 0);
    EXPECT_EQ(at, glm::vec2(50, 100));
}

TEST_F(InputRecordingTest, BlockedLiveInputLetsOnlyScriptsThrough) {
    Input::BlockLiveInput(true);
    app->script().PressKey(KeyCode::B, 1);
    Input::FeedKeyDown(KeyCode::A);  // the window's key, between frames
    app->Frame();
    Input::FeedKeyDown(KeyCode::A);  // during a frame, outside the script
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // Read before another frame runs, since a key counts as just pressed for a single frame.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    // The same key now gets through, which shows that the block, not the key, held back the two
    // feeds above.
    Input::BlockLiveInput(false);
    Input::FeedKeyDown(KeyCode::A);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(InputRecordingTest, VariableDeltasAreRecordedAndGivenBack) {
    InputRecordingHeader h = Header();
    // Zero stands for no fixed step, which makes the recording keep a delta for each frame.
    h.fixedDelta = 0;
    InputRecorder rec;
    std::string err;
    ASSERT_TRUE(rec.Start(dir.path / "r.jsonl", h, err)) << err;
    for (int f = 1; f <= 3; ++f) rec.EndFrame(f, 0.01 * f);
    rec.Finish(3);
    InputReplay replay;
    ASSERT_TRUE(replay.Load(dir.path / "r.jsonl", err)) << err;
    EXPECT_DOUBLE_EQ(replay.DeltaOf(1), 0.01);
    EXPECT_DOUBLE_EQ(replay.DeltaOf(3), 0.03);

    // The app takes them instead of its own.
    app->SetDeltaSource([&replay](int64_t frame) { return replay.DeltaOf(frame); });
    const double before = Time::unscaledTime;
    for (int i = 0; i < 3; ++i) app->Frame();
    // 0.01 + 0.02 + 0.03 = 0.06; the tolerance covers rounding in the sum.
    EXPECT_NEAR(Time::unscaledTime - before, 0.06, 1e-12);
}

// A recording with any fault is refused whole, naming the line.
TEST(InputReplayFile, BadFilesAreRefusedWithTheLineAndTheFault) {
    // This header has a fixed dt, so its recordings need no delta lines; the cases with a null dt
    // do need them up to the end frame.
    const std::string header = R"({"input_recording":1,"seed":3,"scene":"Scene1","screen":[540,960],"dt":0.016666666666666666})";
    const std::string tap = R"({"frame":5,"event":"pointer_down","x":10,"y":20,"button":0})";
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // the message starts with it
    };
    const std::vector<Case> cases = {
        {"empty file", "", "line 1: the file is empty"},
        {"bad JSON", header + "\n{\"frame\":5,\"event\":}\n{\"end\":9}\n", "line 2: bad JSON"},
        {"not a recording", "{\"seed\":3}\n{\"end\":9}\n", "line 1: not an input recording"},
        {"other version", R"({"input_recording":2,"seed":3,"scene":"S","screen":[540,960],"dt":null})" "\n{\"end\":1}\n",
         "line 1: input recording version 2 is not supported"},
        {"header without seed", R"({"input_recording":1,"scene":"S","screen":[540,960],"dt":null})" "\n",
         "line 1: missing \"seed\""},
        {"header with a bad screen", R"({"input_recording":1,"seed":1,"scene":"S","screen":[0,960],"dt":null})" "\n",
         "line 1: \"screen\" must be"},
        {"event without x", header + "\n" + R"({"frame":5,"event":"pointer_down","y":20})" "\n{\"end\":9}\n",
         "line 2: missing \"x\""},
        {"event without frame", header + "\n" + R"({"event":"key_down","key":"A"})" "\n", "line 2: missing \"frame\""},
        {"frame going backwards", header + "\n" + tap + "\n" + R"({"frame":4,"event":"key_down","key":"A"})" "\n{\"end\":9}\n",
         "line 3: frame 4 comes after frame 5"},
        {"frame 0", header + "\n" + R"({"frame":0,"event":"key_down","key":"A"})" "\n", "line 2: \"frame\" must be at least 1"},
        {"unknown key", header + "\n" + R"({"frame":5,"event":"key_down","key":"Hyper"})" "\n", "line 2: unknown key 'Hyper'"},
        {"unknown event", header + "\n" + R"({"frame":5,"event":"wiggle"})" "\n", "line 2: unknown event 'wiggle'"},
        {"truncated last line", header + "\n" + tap + "\n" + R"({"frame":6,"event":"pointer_up","x":1)",
         "line 3: the line is cut short"},
        {"no end line", header + "\n" + tap + "\n", "line 2: no end line follows"},
        {"a line after the end", header + "\n{\"end\":9}\n" + tap + "\n", "line 3: a line after the end line"},
        {"end before the last event", header + "\n" + tap + "\n{\"end\":4}\n", "line 3: the end frame 4 comes before frame 5"},
        {"empty line", header + "\n\n{\"end\":9}\n", "line 2: empty line"},
        {"missing deltas", R"({"input_recording":1,"seed":1,"scene":"S","screen":[540,960],"dt":null})" "\n"
                           R"({"frame":1,"dt":0.016})" "\n{\"end\":2}\n",
         "line 3: the end line says frame 2, but the frame deltas stop at frame 1"},
    };
    for (const Case& c : cases) {
        InputReplay r;
        std::string err;
        EXPECT_FALSE(r.Parse(c.text, err)) << c.what;
        // Compares the start of the message alone, so the parser's own detail after "bad JSON" may
        // vary.
        EXPECT_EQ(err.substr(0, c.error.size()), c.error) << c.what << ": " << err;
    }
    InputReplay good;
    std::string err;
    EXPECT_TRUE(good.Parse(header + "\n" + tap + "\n{\"end\":9}", err)) << err;  // a complete last line needs no newline
    EXPECT_EQ(good.eventCount(), 1u);
}

}  // namespace
