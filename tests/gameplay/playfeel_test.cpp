// Play feel of the game scene: the warning before the loss, the figures stored at the loss and the
// result menu's best score.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "gameplay/LossWarning.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"
#include "support/OffscreenPlatform.hpp"
#include "support/GameSceneFixture.hpp"

using play::PlayTest;

namespace {

constexpr float kRayY = 4.0f;  // the sensor rays run 1 unit below the top edge

// Shared fixture: BlockBothRays puts a cube on each side at the rays' height, which starts the
// loss count. The helpers then read the warning object, the recorded alarm sounds and the game
// state.
class PlayFeel : public PlayTest {
protected:
    void BlockBothRays() {
        left = Place(u'O', {-1.2f, kRayY});
        right = Place(u'O', {1.2f, kRayY});
    }
    LossWarning& Warning() {
        // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function
        // returning void and this one returns a reference.
        auto* w = app.scene().FindObjectOfType<LossWarning>(true);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Both the band and the count must exist and be active through their whole parent chain, so a
    // hidden parent counts as not shown.
    bool BandShown() {
        return Warning().band && Warning().band->gameObject()->activeInHierarchy() && Warning().count &&
               Warning().count->gameObject()->activeInHierarchy();
    }
    // A running total over what the recorder holds, not the alarms since the last call. A later
    // expectation therefore includes the earlier sounds, as with 5 after 2 plus 3 more.
    int Alarms() { return static_cast<int>(rec.SoundsOf(audio().aud_Alert).size()); }
    void RunUntilLoss() {
        // Stepping one frame at a time stops right at the loss. The bound of 600 frames ends the
        // loop if the loss never comes, so a broken rule fails the assertion below instead of
        // hanging the run.
        for (int i = 0; i < 600 && game->GetCurrentGameState() != GameState::IDLE; ++i) Frames(1);
        ASSERT_EQ(game->GetCurrentGameState(), GameState::IDLE) << "lost";
    }

    // Null until BlockBothRays has run. They are kept so that a test can destroy one cube and
    // clear its ray.
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
};

TEST_F(PlayFeel, TheLossCountShowsAndSoundsAndGoesTheMomentARayClears) {
    Load();
    Frames(5);
    EXPECT_FALSE(Warning().IsShowing()) << "a clear field";
    EXPECT_FALSE(BandShown());
    BlockBothRays();
    RunFor(0.5);
    EXPECT_FALSE(Warning().IsShowing()) << "a cube falling through the rays raises nothing";
    RunFor(0.6);  // 1.1 s counted
    ASSERT_TRUE(Warning().IsShowing());
    EXPECT_TRUE(BandShown());
    EXPECT_EQ(Warning().SecondsLeft(), 6);
    EXPECT_EQ(Warning().count->text(), "Too high! 6");
    EXPECT_EQ(Alarms(), 2) << "at 7 and at 6 seconds left";
    // Copied now because the comparison comes 3 seconds later, when back() is a newer alarm than
    // this one.
    const float pitchFirst = rec.SoundsOf(audio().aud_Alert).front()->pitch;
    // 4.1 s in all since the cubes were placed: the figure falls from 6 to 3 and three more alarms
    // join the first two.
    RunFor(3.0);
    EXPECT_EQ(Warning().SecondsLeft(), 3);
    EXPECT_EQ(Alarms(), 5) << "one a second";
    EXPECT_GT(rec.SoundsOf(audio().aud_Alert).back()->pitch, pitchFirst) << "rising";

    // One cube is enough: the count needs both rays blocked, so clearing the right one must put
    // m_Time back to zero while the left one stays blocked.
    engine::Destroy(right);
    Frames(2);  // the cube goes at the end of the frame; the next check finds the ray clear
    EXPECT_EQ(game->m_Time, 0.0);
    EXPECT_FALSE(Warning().IsShowing());
    EXPECT_FALSE(BandShown());
    // Long enough for another alarm at one a second, had the count still been running.
    RunFor(1.0);
    EXPECT_EQ(Alarms(), 5) << "silent once clear";
    EXPECT_EQ(game->GetCurrentGameState(), GameState::PLAY) << "the rule is unchanged";
}

// The cubes still block both rays when the game ends, so it is the loss that must take the warning
// down, not a cleared ray.
TEST_F(PlayFeel, TheWarningGoesWithTheLoss) {
    Load();
    BlockBothRays();
    RunUntilLoss();
    EXPECT_FALSE(Warning().IsShowing());
    EXPECT_TRUE(game->m_MenuManager->IsResultMenuOpen());
}

// Figures can be stored at two moments, the loss and the teardown that a further Load brings. Each
// game must be added once, whichever comes first.
TEST_F(PlayFeel, ALostGamesLifetimeFiguresAreStoredAtTheLossAndOnlyOnce) {
    using Stats = D::Keys::GameStats;
    Load();
    game->curGameScore = 30;
    game->curGameCoin = 8;
    BlockBothRays();
    RunUntilLoss();
    EXPECT_EQ(kPrefs::GetInt(Stats::TotalGamePlayed, 0), 1) << "stored at the loss, before any teardown";
    EXPECT_EQ(kPrefs::GetInt(Stats::LifetimeScore, 0), 30);
    EXPECT_EQ(kPrefs::GetInt(Stats::LifetimeCoin, 0), 8);
    RunFor(1.0);
    Load();  // the lost game's teardown stores nothing more
    EXPECT_EQ(kPrefs::GetInt(Stats::TotalGamePlayed, 0), 1);
    EXPECT_EQ(kPrefs::GetInt(Stats::LifetimeScore, 0), 30);
    // This second game is still running when the next Load tears it down, so its 5 points go on
    // top of the 30 already stored, and the count of games goes from 1 to 2.
    game->curGameScore = 5;
    Load();  // a game left without a loss is stored at its teardown, as before
    EXPECT_EQ(kPrefs::GetInt(Stats::TotalGamePlayed, 0), 2);
    EXPECT_EQ(kPrefs::GetInt(Stats::LifetimeScore, 0), 35);
}

// storedBest is the record before the game and shown the exact label text. newBest holds only for
// a score strictly above the record: 80 against 80 is no new best, nor is 0 against 0.
struct BestCase {
    const char* name;
    int storedBest;
    int score;
    std::string shown;
    bool newBest;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BestCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const BestCase& c, std::ostream* os) { *os << c.name; }

class BestScore : public PlayFeel, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScore, TheResultMenuShowsTheBestAndSaysWhenTheGameBeatIt) {
    const BestCase& k = GetParam();
    // Written before Load, so the whole game runs against this record.
    kPrefs::Store()->SetInt(std::string(D::Keys::GameStats::LevelHighestScore), k.storedBest);
    Load();
    game->curGameScore = k.score;
    BlockBothRays();
    RunUntilLoss();
    InGameResultMenuManager* result = ui.resultMenu;
    EXPECT_EQ(result->m_BestScoreText->text(), k.shown);
    // activeInHierarchy also takes in the parents, so the "Beaten" case passes only with the
    // result menu itself open.
    EXPECT_EQ(result->m_NewBestText->gameObject()->activeInHierarchy(), k.newBest);
}

// The last argument turns each case's name into the test's suffix. GoogleTest requires such names
// to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, BestScore,
                         ::testing::Values(BestCase{"Beaten", 50, 80, "Best 80", true},
                                           BestCase{"NotReached", 100, 80, "Best 100", false},
                                           BestCase{"Equalled", 80, 80, "Best 80", false},
                                           BestCase{"FirstGameNoPoints", 0, 0, "Best 0", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// DOG and GOD use the same letters and are both accepted, so only the order of the typed letters
// tells them apart.
constexpr const char* kPlayWords = "CAT\nDOG\nGOD\n";

// Enter accepts CAT and starts the removal of its cubes. Letters typed meanwhile wait in the
// pending list and select cubes only after the removal, so the word reads CAT until then and GOD
// afterwards.
TEST_F(PlayFeel, LettersTypedWhileAWordsCubesGoAreAppliedInOrderWhenTheyAreGone) {
    Load(kPlayWords);
    auto cubes = PlaceHeldRow(u"CATDOG");
    Type("cat");
    PressEnter();
    ASSERT_TRUE(game->IsWordBeingDestroyed());
    Type("god");  // the next word, typed at once
    EXPECT_EQ(Word(), "CAT") << "nothing selected while the cubes go";
    EXPECT_EQ(game->GetPendingLetters().size(), 3u);
    RunFor(2.0);
    EXPECT_FALSE(game->IsWordBeingDestroyed());
    EXPECT_EQ(Word(), "GOD") << "in the order typed";
    EXPECT_TRUE(game->GetPendingLetters().empty());
    PressEnter();
    EXPECT_EQ(game->curGameCorrectWords, 2);
    // The total for both words, CAT and GOD.
    EXPECT_EQ(game->curGameScore, 18);
}

TEST_F(PlayFeel, BackspaceOnTheLastLetterShowsNoEmptyBubbleAndSounds) {
    Load(kPlayWords);
    auto cubes = PlaceHeldRow(u"CA");
    Type("ca");
    // Drops what typing "ca" recorded, so the lines and the two sounds checked below come from the
    // backspaces alone.
    rec.Clear();
    Key(engine::KeyCode::Backspace);
    ASSERT_NE(LastLine(), nullptr);
    EXPECT_EQ(LastLine()->text, "C");
    Key(engine::KeyCode::Backspace);
    EXPECT_EQ(Word(), "");
    // Looks at each line since the clear, not just the last, because an empty bubble could be
    // followed by another line.
    for (const auto& l : rec.lines) EXPECT_FALSE(l.text.empty()) << "an empty bubble at " << l.at;
    EXPECT_EQ(rec.SoundsOf(audio().aud_Backspace).size(), 2u);
}

}  // namespace

namespace {

// 96 pixels a world unit on the 540 x 960 screen (the view is 10 units high).
constexpr float kUnitsPerPixel = 10.0f / 960.0f;

struct ReachCase {
    const char* name;
    // Negative values lie inside the collider, so -2 is a tap on the letter itself.
    float besidePixels;  // from the I's collider edge, to the right
    bool selects;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class TapReach : public PlayFeel, public ::testing::WithParamInterface<ReachCase> {};

// The cases bracket the reach rather than pin it: 20 pixels beside the collider still selects and
// 40 does not, so the limit may move between the two.
TEST_P(TapReach, ATapBesideANarrowLetterTakesItWithinAFingersReach) {
    Load();
    engine::GameObject* i = Place(u'I', {0.0f, -2.0f});
    Frames(2);
    auto* box = i->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The collider's size is in local units, so it is scaled to world units before halving.
    const float halfWidth = box->size().x * i->transform()->lossyScale().x / 2.0f;
    // 40 pixels are about 0.42 world units. A wider collider would no longer put the reach of a
    // narrow letter to the test.
    ASSERT_LT(halfWidth * 2.0f / kUnitsPerPixel, 40.0f) << "a narrow collider";
    const glm::vec2 centre(KeyboardSelection::CubeCentre(i));
    // For ten pixels the tap lands about 0.104 units beyond the right edge, at the height of the
    // cube's centre.
    app.TapWorld(centre + glm::vec2(halfWidth + GetParam().besidePixels * kUnitsPerPixel, 0.0f));
    Frames(2);
    EXPECT_EQ(Word(), GetParam().selects ? "I" : "");
}

INSTANTIATE_TEST_SUITE_P(Table, TapReach,
                         ::testing::Values(ReachCase{"OnIt", -2.0f, true}, ReachCase{"TenPixelsBeside", 10.0f, true},
                                           ReachCase{"TwentyPixelsBeside", 20.0f, true},
                                           ReachCase{"FortyPixelsBeside", 40.0f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A selected cube must not swallow a tap meant for its neighbour: the nearest cube not yet
// selected gets it, even when the selected one is closer.
TEST_F(PlayFeel, ATapBesideASelectedCubeTakesTheNearestFreeOne) {
    Load();
    auto halfWidth = [](engine::GameObject* go) {
        return go->GetComponent<engine::BoxCollider>()->size().x * go->transform()->lossyScale().x / 2.0f;
    };
    engine::GameObject* a = Place(u'I', {-0.5f, -2.0f});
    const float aRight = -0.5f + halfWidth(a);
    // Placed provisionally at x = 0, because its half width can be measured only once the cube
    // exists. SetPosition then moves it to the wanted gap.
    engine::GameObject* b = Place(u'L', {0.0f, -2.0f});
    // The L's left edge 20 pixels right of the I's right edge.
    b->transform()->SetPosition({aRight + 20 * kUnitsPerPixel + halfWidth(b), -2.0f, 0.0f});
    Frames(2);
    Tap(a);
    ASSERT_EQ(Word(), "I");
    app.TapWorld({aRight + 4 * kUnitsPerPixel, -2.0f});  // nearer the selected I
    Frames(2);
    EXPECT_EQ(Word(), "IL");
    EXPECT_TRUE(Glowing(b));
}

}  // namespace

#include "gameplay/PowerupTimer.hpp"
#include "world/PowerupBase.hpp"

namespace {

// The time left is rounded up to whole seconds and runs on unscaled time: 3.5 s after a start at
// 10, 6.5 s remain and the text says 0:07. The badge is active only while some powerup has a line.
TEST_F(PlayFeel, ATimePowerupShowsItsNameAndTheTimeLeftUntilItEnds) {
    Load();
    auto* timer = app.scene().FindObjectOfType<PowerupTimer>(true);
    ASSERT_NE(timer, nullptr);
    Frames(2);
    EXPECT_EQ(timer->Text(), "");
    EXPECT_FALSE(timer->badge->gameObject()->activeSelf());

    engine::GameObject* fast = PlacePowerup(PowerupKind::FastTime, {-1.0f, -2.5f});
    Frames(1);
    fast->GetComponent<PowerupBase>()->ActivatePowerup();
    Frames(1);
    EXPECT_EQ(timer->Text(), "Fast time 0:10");
    EXPECT_TRUE(timer->badge->gameObject()->activeSelf());
    app.RunForUnscaled(3.5);
    Frames(1);
    EXPECT_EQ(timer->Text(), "Fast time 0:07");

    engine::GameObject* slow = PlacePowerup(PowerupKind::SlowTime, {1.0f, -2.5f});
    Frames(1);
    slow->GetComponent<PowerupBase>()->ActivatePowerup();
    Frames(1);
    EXPECT_EQ(timer->Text(), "Fast time 0:07\nSlow time 0:10") << "one line each";
    // The fast one had less than 6.5 s left and ends within these 7 s. The slow one has just under
    // 3 s left, shown as 0:03.
    app.RunForUnscaled(7.0);
    Frames(1);
    EXPECT_EQ(timer->Text(), "Slow time 0:03") << "the fast one has ended";
    app.RunForUnscaled(3.5);
    Frames(1);
    EXPECT_EQ(timer->Text(), "");
    EXPECT_FALSE(timer->badge->gameObject()->activeSelf());
}

}  // namespace

#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/ShapeRenderer.hpp"

namespace {

// The window shapes a player may have: the portrait reference, a narrow phone, a wide desktop window.
struct ShapeCase {
    const char* name;
    // In pixels, as passed to Screen::Set.
    int width, height;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class WallFit : public PlayFeel, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(WallFit, ASelectedCubeAgainstEitherWallKeepsItsGlowOnScreen) {
    // The screen size is static state shared with other tests, such as those that count 96 pixels
    // to a unit. A destructor puts it back even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { engine::Screen::Set(540, 960); }
    } restore;
    // Set before Load, so the scene starts with this window shape.
    engine::Screen::Set(GetParam().width, GetParam().height);
    Load();
    engine::Camera* cam = engine::Camera::main();
    // The screen's side edges in world units, which change with the window's aspect ratio.
    const float right = cam->ScreenToWorldPoint({static_cast<float>(GetParam().width), 0, 0}).x;
    const float left = cam->ScreenToWorldPoint({0, 0, 0}).x;
    engine::GameObject* r = PlaceLetter(u'W', {right - 0.6f, -2.0f});
    engine::GameObject* l = PlaceLetter(u'M', {left + 0.6f, -2.0f});
    // The cubes start 0.6 units from the edges and are driven outwards, so that they are pressed
    // against the walls before being tapped.
    r->GetComponent<engine::Rigidbody>()->SetVelocity({8.0f, 0.0f});
    l->GetComponent<engine::Rigidbody>()->SetVelocity({-8.0f, 0.0f});
    RunFor(1.5);
    Tap(r);
    Tap(l);
    ASSERT_EQ(Selected(), 2u);
    for (engine::GameObject* cube : {r, l}) {
        auto* halo = cube->GetComponent<Alphabet>()->m_Halo.Get();
        ASSERT_TRUE(halo && halo->enabled());
        float lo = 1e9f, hi = -1e9f;
        // A cube may have turned on its way, so the halo's extent is taken from all four corners:
        // the smallest and largest world x among them.
        for (glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
            // Each corner of ±1 times half the size gives a local corner, for a size of 1.2 one at
            // ±0.6. TransformPoint then applies the halo's rotation, scale and position.
            const float x = halo->transform()->TransformPoint(glm::vec3(corner * halo->size * 0.5f, 0.0f)).x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        EXPECT_LE(hi, right + 1e-3f) << cube->name();
        EXPECT_GE(lo, left - 1e-3f) << cube->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WallFit,
                         ::testing::Values(ShapeCase{"Portrait", 540, 960}, ShapeCase{"SmallPhone", 360, 640},
                                           ShapeCase{"Wide", 1280, 720}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

#include <algorithm>

#include "engine/ui/Canvas.hpp"
#include "notify/UINotificationManager.hpp"

namespace {

TEST_F(PlayFeel, LinesOverTheFieldAreDrawnUnderTheMenusDimmingToastsAndAlertsOverIt) {
    Load();
    std::vector<engine::Canvas*> order;
    engine::Canvas::InDrawOrder(app.scene(), order);
    // The index in the list from back to front, so a higher rank is drawn later and lies on top. A
    // canvas not in the list gets order.size(), which the assertion on menus rules out for the
    // menu canvas.
    auto rankOf = [&](engine::Canvas* canvas) { return std::find(order.begin(), order.end(), canvas) - order.begin(); };
    // The cast is unchecked, so pass only components that derive from Graphic, such as labels.
    auto rank = [&](engine::Component* c) { return rankOf(static_cast<engine::Graphic*>(c)->canvas()); };
    const auto menus = rankOf(ui.m_MenuManager->gameObject()->GetComponent<engine::Canvas>());
    ASSERT_LT(menus, static_cast<long>(order.size()));
    UINotificationMgr* kit = UINotificationMgr::I();
    UINotificationManager* canvasKit = UINotificationManager::I();
    ASSERT_TRUE(kit && canvasKit);
    EXPECT_LT(rank(kit->scrollingMsg.scrollMsgLabel.Get()), menus) << "the ticker";
    EXPECT_LT(rank(kit->floatingMsgV.label_FloatingMsg.Get()), menus) << "the floating line";
    EXPECT_LT(rank(kit->floatingMsgH.label_FloatingMsg.Get()), menus) << "the banner";
    EXPECT_LT(rank(canvasKit->scrollingMsg.scrollMsgLabel.Get()), menus) << "the other ticker";
    EXPECT_GT(rank(kit->userAlertMsg.label_AlertMsgText.Get()), menus) << "an alert asks for an answer";
    EXPECT_GT(rank(kit->toastMsg.label_toastMsg.Get()), menus) << "a toast answers a menu's button";
    EXPECT_GT(menus, rank(ui.gameHUD->uilabel_Score.Get()));
}

}  // namespace

#include <SDL.h>

#include "engine/app/Platform.hpp"
#include "engine/app/SdlPlatform.hpp"

namespace {

// The event is raised by hand, so no real window is needed. Minimising stops time and opens the
// pause menu; restoring alone must change neither, and only ResumeGame returns to play.
TEST_F(PlayFeel, AMinimisedWindowPausesARunningGameBehindItsMenu) {
    Load();
    Frames(2);
    ASSERT_EQ(game->GetCurrentGameState(), GameState::PLAY);
    engine::Platform::Minimised().Invoke(true);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 0.0);
    EXPECT_TRUE(game->m_MenuManager->IsPauseMenuOpen());
    engine::Platform::Minimised().Invoke(false);
    Frames(2);
    EXPECT_TRUE(game->m_MenuManager->IsPauseMenuOpen()) << "restored, the player resumes when ready";
    ui.clickManager->ResumeGame();
    Frames(2);
    EXPECT_EQ(game->GetCurrentGameState(), GameState::PLAY);
}

// After the loss the state is IDLE, not PLAY, so minimising has no running game to pause and must
// leave the result menu in place.
TEST_F(PlayFeel, ALostGameStaysOnItsResultMenuWhenMinimised) {
    Load();
    BlockBothRays();
    RunUntilLoss();
    engine::Platform::Minimised().Invoke(true);
    Frames(2);
    EXPECT_FALSE(game->m_MenuManager->IsPauseMenuOpen());
    EXPECT_TRUE(game->m_MenuManager->IsResultMenuOpen());
}

TEST(PlatformEvents, TheSdlWindowReportsMinimiseAndRestoreButNotFocus) {
    std::string why;
    std::unique_ptr<engine::SdlPlatform> sdl = test::OffscreenPlatform(why);
    // Skipped rather than failed where the machine cannot provide the offscreen renderer.
    if (!sdl) GTEST_SKIP() << "no offscreen renderer: " << why;
    std::vector<bool> heard;
    // The listener holds a reference to the local vector while the event outlives this test, so it
    // has to be removed by its token before the vector goes.
    const int token = engine::Platform::Minimised().Add([&](bool m) { heard.push_back(m); });
    bool quit = false;
    for (Uint8 ev : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        // Value-initialised, so the fields not set here are zero. The event goes straight to
        // HandleEvent without passing through SDL's queue.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        sdl->HandleEvent(e, quit);
    }
    engine::Platform::Minimised().Remove(token);
    // Three events but two reports: true for the minimise and false for the restore. A report for
    // the lost focus would show as an extra first entry.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(quit);
}

}  // namespace
