// The notification presenters on their real widgets: ticker, floating lines, alerts, toasts, screen flags.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "notify/AlertIcon.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/Toast.hpp"
#include "notify/UINotificationManager.hpp"
#include "notify/UINotificationMgr.hpp"
#include "notify/UITweenAlpha.hpp"
#include "notify/UITweenPosition.hpp"
#include "persistence/D.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "support/TestApp.hpp"

using engine::Color;
using engine::Scene;

namespace {

// Serves as the scene builder handed to TestApp::Load, so a second Load in one test builds the
// same widgets again. The event system goes in beside them because the alert tests tap real
// buttons and ask what lies under the pointer.
void BuildScene(Scene& s) {
    BuildNotificationUI(s);
    engine::UIFactory::CreateEventSystem(s);
}

// Loads the scene and runs one frame before fetching both presenters, so a test body begins with a
// scene that has been through its first frame. The two pointers are borrowed from that scene; a
// test that loads a second time must fetch them again.
struct Presenters {
    test::TestApp app;
    UINotificationMgr* mgr = nullptr;
    UINotificationManager* manager = nullptr;
    Presenters() {
        app.Load(BuildScene);
        app.Step();
        mgr = UINotificationMgr::I();
        manager = UINotificationManager::I();
    }
};

// Gives the middle of a widget in screen units, e.g. x 100 and width 40 give 120. The cast to
// RectTransform is unchecked, so pass canvas widgets only. The result can go straight to
// TapScreen.
glm::vec2 ScreenCentre(engine::Component* c) {
    engine::ScreenRect r = static_cast<engine::RectTransform*>(c->transform())->GetScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// Follows the ticker frame by frame and notes a line whenever the label's text changes. Equal
// neighbouring lines would merge into one entry, which is why the four texts differ.
TEST(Ticker, LinesRunOneAfterAnotherInCallOrderAndALateOneJoinsTheQueue) {
    Presenters p;
    ScrollingMsg& t = p.mgr->scrollingMsg;
    p.mgr->ShowScrollingMsg("first", Color{1, 0, 0, 1});
    p.mgr->ShowScrollingMsg("second");
    p.mgr->ShowScrollingMsg("third", Color{0, 1, 0, 1});
    ASSERT_TRUE(t.tast_ShowScrollMsg);
    // Kept as a bare address purely for comparison: the line queued later must be taken up by this
    // same task, not by a replacement.
    engine::TaskHandle* ticker = t.tast_ShowScrollMsg.get();
    const float rightEdge = UINotificationMgr::GetUICameraSide(ScreenSide::Right).x;
    EXPECT_FLOAT_EQ(rightEdge, 270.0f);  // half the 540-unit canvas

    std::vector<std::string> shown;
    std::vector<Color> colours;
    bool fourthQueued = false;
    // The loop normally ends when the ticker's handle empties. The frame limit turns a queue that
    // never drains into a failed expectation instead of a hang.
    for (int frame = 0; frame < 20000 && t.tast_ShowScrollMsg; ++frame) {
        const std::string& text = t.scrollMsgLabel->text();
        if (shown.empty() || shown.back() != text) {
            shown.push_back(text);
            colours.push_back(t.scrollMsgLabel->color());
            // Each line enters just beyond the right edge, its whole background still outside.
            float halfWidth = static_cast<engine::RectTransform*>(t.scrollMsgGO->transform())->rect().width / 2;
            // Rounding the half width down leaves room for a start position in whole units: a
            // 301-unit background gives 150.5, so 270 + 150 = 420 is the least accepted value.
            EXPECT_GE(t.startPos.x, rightEdge + std::floor(halfWidth)) << text;
            // The new text is noticed in the frame that set it, when the line may already have
            // moved a little; 5 units are allowed for that.
            EXPECT_GT(t.scrollMsgGO->transform()->localPosition().x, t.startPos.x - 5) << text;
            EXPECT_EQ(t.endPos.x, -t.startPos.x);
        }
        // Waits until the last queued line has passed the middle, so the ticker is still busy but
        // has nothing left in its queue. The flag keeps the following frames from queueing the
        // line again.
        if (text == "third" && !fourthQueued && t.scrollMsgGO->transform()->localPosition().x < 0) {
            p.mgr->ShowScrollingMsg("fourth");
            fourthQueued = true;
            EXPECT_EQ(t.tast_ShowScrollMsg.get(), ticker);  // no second ticker
        }
        p.app.Step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third", "fourth"}));
    ASSERT_EQ(colours.size(), 4u);
    EXPECT_EQ(colours[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(colours[1], NotifyColors::yellow);  // no colour: yellow
    EXPECT_EQ(colours[2], (Color{0, 1, 0, 1}));
    EXPECT_EQ(colours[3], NotifyColors::yellow);
    EXPECT_FALSE(t.tast_ShowScrollMsg);  // emptied when the queue ran dry
    EXPECT_EQ(t.scrollMsgGO->transform()->localPosition(), t.endPos);

    // No frame is stepped between this call and the checks, so an idle ticker has to put the text
    // on the label within the call itself.
    p.mgr->ShowScrollingMsg("again");  // a new ticker starts
    EXPECT_TRUE(t.tast_ShowScrollMsg);
    EXPECT_EQ(t.scrollMsgLabel->text(), "again");
}

// With the scale at 0, a full unscaled second must leave the line where it was. After that, one
// second of game time must move it left by scrollSpeed units, give or take 5 percent. The scale is
// static, so it has to be back at 1 for the tests that follow as well.
TEST(Ticker, TheGameTimeDrivesIt) {
    Presenters p;
    ScrollingMsg& t = p.mgr->scrollingMsg;
    p.mgr->ShowScrollingMsg("paused");
    float x = t.scrollMsgGO->transform()->localPosition().x;
    engine::Time::timeScale = 0;
    p.app.RunForUnscaled(1.0);
    EXPECT_FLOAT_EQ(t.scrollMsgGO->transform()->localPosition().x, x);
    engine::Time::timeScale = 1;
    p.app.RunFor(1.0);
    EXPECT_NEAR(x - t.scrollMsgGO->transform()->localPosition().x, t.scrollSpeed, t.scrollSpeed * 0.05f);
}

// The style is a plain int so that a row can also hold 7, which stands for an unknown style, and
// -1, which picks the other overload. The colour is not looked at when shown is false.
struct VCase {
    const char* name;
    int style;  // -1: the colour form without a colour
    bool shown;
    Color colour;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name in a failure
// message instead of dumping its bytes.
void PrintTo(const VCase& c, std::ostream* os) { *os << c.name; }

class FloatingV : public ::testing::TestWithParam<VCase> {};

// For the unknown style the object must stay inactive; label and colour are then left unchecked
// because nothing was displayed.
TEST_P(FloatingV, StyleGivesTheColour) {
    const VCase& c = GetParam();
    Presenters p;
    FloatingMsgV& v = p.mgr->floatingMsgV;
    if (c.style < 0)
        p.mgr->ShowFloatingMsgV("Nice");
    else
        p.mgr->ShowFloatingMsgV("Nice", static_cast<MsgStyleType>(c.style));
    EXPECT_EQ(v.FloatingMsgGO->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(v.label_FloatingMsg->text(), "Nice");
        EXPECT_EQ(v.label_FloatingMsg->color(), c.colour);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, FloatingV,
                         ::testing::Values(VCase{"Normal", 0, true, NotifyColors::white},
                                           VCase{"Error", 1, true, NotifyColors::yellow},
                                           VCase{"Unknown", 7, false, {}},
                                           VCase{"NoColour", -1, true, NotifyColors::white}),
                         [](const ::testing::TestParamInfo<VCase>& param) { return std::string(param.param.name); });

// Interrupts a floating line in the middle of its run. The spelling word uses the same label and
// tween, so it has to undo the fade and rewind the movement, not merely swap the text.
TEST(FloatingV, RisesFadesAndTheWordRestartsIt) {
    Presenters p;
    FloatingMsgV& v = p.mgr->floatingMsgV;
    p.mgr->ShowFloatingMsgV("first", MsgStyleType::Normal);
    const float y0 = v.FloatingMsgGO->transform()->localPosition().y;
    p.app.RunForUnscaled(1.2);
    const float y1 = v.FloatingMsgGO->transform()->localPosition().y;
    EXPECT_GT(y1, y0 + 50);
    EXPECT_LT(v.label_FloatingMsg->color().a, 1.0f);  // fading

    p.mgr->ShowSpelling("second");
    EXPECT_EQ(v.label_FloatingMsg->text(), "second");
    EXPECT_EQ(v.label_FloatingMsg->color(), NotifyColors::white);
    EXPECT_LT(v.tweenPos_FloatingMsgGO->tweenFactor(), 0.05f);
    // The tween's factor is checked right after the call, but the object's position only after a
    // frame. That frame may already have moved it, hence the 10 units allowed above the start
    // height.
    p.app.Step();
    EXPECT_LT(v.FloatingMsgGO->transform()->localPosition().y, y0 + 10);  // back at the start of its path

    p.app.RunForUnscaled(2.0);
    EXPECT_FALSE(v.tweenPos_FloatingMsgGO->enabled());
    EXPECT_FLOAT_EQ(v.label_FloatingMsg->color().a, 0.0f);
}

// Walks through one run by the clock: in the middle at 2.5 s, a second call refused at 3 s, back
// home with an empty handle at 5.3 s, and then a third call accepted. Refused lines are dropped,
// not queued as the ticker does.
TEST(FloatingH, DroppedAndLoggedWhileOneRunsShownAfter) {
    Presenters p;
    FloatingMsgH& h = p.mgr->floatingMsgH;
    const glm::vec3 home = h.FloatingMsgGO->transform()->position();
    EXPECT_GT(home.x, engine::Screen::width / 2.0f);  // waits off the right edge

    p.mgr->ShowFloatingMsgH("Level 5");
    EXPECT_EQ(h.label_FloatingMsg->text(), "Level 5");
    p.app.RunFor(2.5);
    EXPECT_NEAR(h.FloatingMsgGO->transform()->position().x, 0.0f, 0.5f);  // held in the middle

    p.app.RunFor(0.5);  // 3 s after the first
    p.mgr->ShowFloatingMsgH("Level 6");
    EXPECT_TRUE(p.app.log().Contains("Already Runnig"));
    EXPECT_EQ(h.label_FloatingMsg->text(), "Level 5");

    p.app.RunFor(2.3);  // 5.3 s after the first
    EXPECT_FALSE(h.task_ShowFloatingMsgH);
    EXPECT_EQ(h.FloatingMsgGO->transform()->position(), home);
    p.mgr->ShowFloatingMsgH("Level 7");
    EXPECT_EQ(h.label_FloatingMsg->text(), "Level 7");
    EXPECT_TRUE(h.task_ShowFloatingMsgH && h.task_ShowFloatingMsgH->Running());
    // Still one entry after three calls: the first and third were accepted, so only the second may
    // have logged the refusal.
    EXPECT_EQ(p.app.log().Count(engine::LogLevel::Info, "Already Runnig"), 1);
}

// Shows a one-time alert in two simulated runs that share the saved store. In the second run the
// box stays shut, yet its text and callbacks are still replaced, so confirming reaches the new
// callback and leaves the old count at 1.
TEST(UserAlert, OnceAlertIsRememberedAcrossRunsButItsCallbacksStillReplace) {
    test::TestApp app;
    app.Load(BuildScene);
    app.Step();
    int a = 0, b = 0;
    const std::string text = "Use this green button to accelerate the car.";
    UINotificationMgr::I()->ShowUserAlertMsg(text, [&] { ++a; }, nullptr, AlertType::Once, "btn_accelerator");
    EXPECT_TRUE(UINotificationMgr::I()->userAlertMsg.IsOpen());
    // The key is built from the full message text, so an alert with even slightly different
    // wording counts as a new one and will open.
    EXPECT_EQ(app.store().GetString("UINotificationTag" + text), "True");
    UINotificationMgr::I()->OnUserAlertMsg_Confirm();
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(UINotificationMgr::I()->userAlertMsg.IsOpen());
    app.Step();

    app.ReopenStore();  // the next run of the program
    app.Load(BuildScene);
    app.Step();
    // The presenter is fetched afresh because the scene was loaded again; a pointer taken before
    // that belongs to the previous scene.
    UINotificationMgr* mgr = UINotificationMgr::I();
    mgr->ShowUserAlertMsg(text, [&] { ++b; }, nullptr, AlertType::Once, "");
    EXPECT_FALSE(mgr->userAlertMsg.IsOpen());
    EXPECT_EQ(mgr->userAlertMsg.label_AlertMsgText->text(), text);
    mgr->OnUserAlertMsg_Confirm();  // the callback stored for the box is the new one
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // A repeating alert opens the second time too, and the missing key below shows that it leaves
    // no mark in the store.
    mgr->ShowUserAlertMsg("Repeat me", AlertType::Repeat);
    EXPECT_TRUE(mgr->userAlertMsg.IsOpen());
    mgr->DisableUserAlertMsg();
    mgr->ShowUserAlertMsg("Repeat me", AlertType::Repeat);
    EXPECT_TRUE(mgr->userAlertMsg.IsOpen());
    EXPECT_FALSE(app.store().HasKey("UINotificationTagRepeat me"));
}

// A null cancel callback is what makes a one-button alert: Cancel is hidden and OK moves to the
// middle. The alert after it passes both callbacks and must undo both changes, or OK would stay
// centred beside a visible Cancel.
TEST(UserAlert, OneButtonCentresOkAndTheNextTwoButtonAlertPutsItBack) {
    Presenters p;
    UserAlertMsg& alert = p.mgr->userAlertMsg;
    // Copied by value before the first alert moves the button, so the later comparison is made
    // against the untouched layout.
    const glm::vec3 recorded = alert.okayBtn_InitialLocalPos;
    const float centreX = engine::Screen::width / 2.0f;
    int confirmed = 0, cancelled = 0;

    p.mgr->ShowUserAlertMsg("Only OK", [&] { ++confirmed; }, nullptr, AlertType::Repeat, "");
    p.app.Step();
    EXPECT_FALSE(alert.uiBtn_Cancel->gameObject()->activeSelf());
    EXPECT_NEAR(ScreenCentre(alert.uiBtn_Okay.Get()).x, centreX, 0.5f);
    EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget({20, 20}));  // modal: taps do not reach the field
    p.app.TapScreen(ScreenCentre(alert.uiBtn_Okay.Get()));  // through the player's input path
    // A few frames are run so that the tap can pass through the event system and the button's
    // handler before the counters are read.
    p.app.Step(3);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(alert.IsOpen());
    EXPECT_FALSE(engine::EventSystem::IsPointerOverWidget({20, 20}));

    p.mgr->ShowUserAlertMsg("Both", [&] { ++confirmed; }, [&] { ++cancelled; }, AlertType::Repeat, "msg-info");
    p.app.Step();
    EXPECT_TRUE(alert.uiBtn_Cancel->gameObject()->activeSelf());
    EXPECT_NEAR(alert.uiBtn_Okay->transform()->position().x, recorded.x, 0.01f);
    EXPECT_GT(ScreenCentre(alert.uiBtn_Okay.Get()).x, centreX);
    EXPECT_LT(ScreenCentre(alert.uiBtn_Cancel.Get()).x, centreX);
    p.app.TapScreen(ScreenCentre(alert.uiBtn_Cancel.Get()));
    p.app.Step(3);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(alert.IsOpen());
}

// Confirming must close the first box before its callback runs. In the opposite order the closing
// would also shut the box that the callback has just opened.
TEST(UserAlert, AnAlertOpenedByACallbackStaysOpenAndUnknownIconsFallBack) {
    Presenters p;
    UserAlertMsg& alert = p.mgr->userAlertMsg;
    p.mgr->ShowUserAlertMsg(
        "Step 1", [&] { p.mgr->ShowUserAlertMsg("Step 2", AlertType::Repeat, "no-such-icon"); }, nullptr,
        AlertType::Repeat);
    p.mgr->OnUserAlertMsg_Confirm();
    EXPECT_TRUE(alert.IsOpen());
    EXPECT_EQ(alert.label_AlertMsgText->text(), "Step 2");
    EXPECT_TRUE(p.app.log().Contains(engine::LogLevel::Warning, "no-such-icon"));
    // The fallback is recognised by its tint: the sprite must carry the colour of the msg-alert
    // entry, while the warning names the icon that was not found.
    EXPECT_EQ(alert.msgSprite->color(), AlertIcon::Find("msg-alert")->color);
}

struct FlagCase {
    UIActiveScreen open;
    UIActiveScreen asked;
    bool active;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << "open " << static_cast<long long>(c.open) << ", asked " << static_cast<long long>(c.asked); }

class ScreenFlags : public ::testing::TestWithParam<FlagCase> {};

// A query holds when no asked flag is missing from the open ones. Open kIn with kIn | kAlert asked
// fails because kAlert is absent, and asking None succeeds because nothing can be missing. The
// open set is global, so it is cleared again at the end.
TEST_P(ScreenFlags, EveryAskedFlagMustBeOpen) {
    const FlagCase& c = GetParam();
    D::GameUIActiveScreen = c.open;
    EXPECT_EQ(UINotificationMgr::IsScreenActive(c.asked), c.active);
    D::GameUIActiveScreen = UIActiveScreen::None;
}

constexpr UIActiveScreen kIn = UIActiveScreen::InGameScreen, kAlert = UIActiveScreen::AlertScreen;
INSTANTIATE_TEST_SUITE_P(Flags, ScreenFlags,
                         ::testing::Values(FlagCase{kIn | kAlert, kAlert, true}, FlagCase{kIn | kAlert, kIn | kAlert, true},
                                           FlagCase{kIn, kIn | kAlert, false}, FlagCase{kAlert, kIn | kAlert, false},
                                           FlagCase{kIn, kAlert, false}, FlagCase{UIActiveScreen::None, UIActiveScreen::None, true}));

// Both flags are open here, yet the twin reports the alert screen as inactive and None as active,
// so its answer does not follow the flags as the other presenter's does.
TEST(ScreenFlags, TheCanvasTwinOnlyKnowsNone) {
    D::GameUIActiveScreen = kIn | kAlert;
    EXPECT_TRUE(UINotificationManager::IsScreenActive(UIActiveScreen2::None));
    EXPECT_FALSE(UINotificationManager::IsScreenActive(UIActiveScreen2::AlertScreen));
    D::GameUIActiveScreen = UIActiveScreen::None;
}

TEST(Toast, TwoToastsOverlapAndEachGoesThreeSecondsAfterItsCall) {
    Presenters p;
    // Searches the scene anew at each use, because toasts are removed between checks and a kept
    // pointer could refer to one that is gone.
    auto toasts = [&] { return p.app.scene().FindObjectsOfType<Toast>(); };
    p.manager->ShowToast("Game Saved");
    p.app.RunForUnscaled(1.0);
    p.manager->ShowToast("Nothing to save");
    p.app.RunForUnscaled(1.0);
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts()[0]->m_Message->text(), "Game Saved");
    EXPECT_GT(toasts()[0]->m_Message->color().a, 0.9f);  // faded in
    // Near the bottom of the screen.
    EXPECT_LT(ScreenCentre(toasts()[0]).y, engine::Screen::height * 0.25f);
    p.app.RunForUnscaled(0.95);  // 2.95 s after the first call
    EXPECT_EQ(toasts().size(), 2u);
    p.app.RunForUnscaled(0.1);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->m_Message->text(), "Nothing to save");
    p.app.RunForUnscaled(0.85);
    EXPECT_EQ(toasts().size(), 1u);
    p.app.RunForUnscaled(0.1);
    EXPECT_TRUE(toasts().empty());
}

// A toast's life has to run on unscaled time; counted in game time it would never end while the
// scale is 0.
TEST(Toast, GoesAwayWhileTheGameIsPaused) {
    Presenters p;
    engine::Time::timeScale = 0;
    p.manager->ShowToast("Game Saved");
    p.app.RunForUnscaled(3.1);
    engine::Time::timeScale = 1;
    EXPECT_TRUE(p.app.scene().FindObjectsOfType<Toast>().empty());
}

// Messages the ticker from its start hook, and is built before the presenter: the worst order.
class EarlyCaller : public engine::Component {
public:
    void Start() override { UINotificationMgr::I()->ShowScrollingMsg("!!! WELCOME !!! "); }
};

TEST(StartOrder, AComponentStartingBeforeThePresenterCanQueueALine) {
    test::TestApp app;
    app.Load([](Scene& s) {
        // Created ahead of the notification widgets so that its start hook runs first and queues a
        // line while the presenter has not yet started.
        s.CreateGameObject("Controller")->AddComponent<EarlyCaller>();
        BuildScene(s);
    });
    app.Step();
    UINotificationMgr* mgr = UINotificationMgr::I();
    ScrollingMsg& t = mgr->scrollingMsg;
    EXPECT_TRUE(mgr->presenterStarted());
    EXPECT_EQ(t.scrollMsgLabel->text(), "!!! WELCOME !!! ");
    EXPECT_TRUE(t.tast_ShowScrollMsg);
    // The start position depends on the background's width, so it must come out beyond the edge
    // even for a line queued this early.
    EXPECT_GT(t.startPos.x, UINotificationMgr::GetUICameraSide(ScreenSide::Right).x);
    EXPECT_GT(t.scrollMsgGO->transform()->localPosition().x, 200.0f);  // entering at the right edge
}

TEST(DevKey, MQueuesATestLineOnlyWithTheDeveloperKeys) {
    Presenters p;
    const std::string prefix = "Congrats!!! KKKKKKKKK LLLLLLLLLLLL **********";
    p.app.PressKey(engine::KeyCode::M);
    p.app.Step(2);
    EXPECT_FALSE(p.mgr->scrollingMsg.tast_ShowScrollMsg);

    UINotificationMgr::devKeys = true;
    p.app.PressKey(engine::KeyCode::M);
    p.app.Step(2);
    // Switched off before the checks: a failing ASSERT leaves the test at once, and this static
    // flag would then stay on for later tests.
    UINotificationMgr::devKeys = false;
    for (ScrollingMsg* t : {&p.mgr->scrollingMsg, &p.manager->scrollingMsg}) {
        const std::string text = t->scrollMsgLabel->text();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It has to be an ASSERT because the number is cut from behind the prefix: a
        // line ending in 42 yields n = 42.
        ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
        int n = std::stoi(text.substr(prefix.size()));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 99);
        EXPECT_EQ(t->scrollMsgLabel->color(), NotifyColors::yellow);
    }
}

// In an empty scene the accessor makes a presenter with no widgets attached. Each call on it must
// return quietly, and no ticker or floating task may be left running.
TEST(MissingPresenter, IsCreatedWithAWarningAndShowsNothing) {
    test::TestApp app;
    app.Load([](Scene&) {});
    app.Step();
    UINotificationMgr* mgr = UINotificationMgr::I();
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(app.log().Contains(engine::LogLevel::Warning, "An instance of UINotificationMgr not available"));
    mgr->ShowScrollingMsg("x");
    mgr->ShowFloatingMsgV("x", MsgStyleType::Error);
    mgr->ShowFloatingMsgH("x");
    mgr->ShowToastMsg("x");
    mgr->ShowUserAlertMsg("x", AlertType::Repeat);
    mgr->OnUserAlertMsg_Confirm();
    UINotificationManager::I()->ShowToast("x");
    // Six seconds outlast both the run of a floating line and the life of a toast, so anything
    // wrongly started would have had time to touch its missing widgets.
    app.RunFor(6);
    EXPECT_FALSE(mgr->scrollingMsg.tast_ShowScrollMsg);
    EXPECT_FALSE(mgr->floatingMsgH.task_ShowFloatingMsgH);
}

}  // namespace
