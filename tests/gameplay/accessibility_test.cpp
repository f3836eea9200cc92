// The player's options for reduced motion, the relaxed game and sound captions, as a game meets them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/ui/Toggle.hpp"
#include "menus/OnToggleSetPrefsKey.hpp"
#include "persistence/D.hpp"
#include "persistence/DailyRecords.hpp"
#include "persistence/kPrefs.hpp"
#include "world/CameraFxMgr.hpp"
#include "notify/ScrollingTextEffect.hpp"
#include "notify/SoundCaptions.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/AccessOptions.hpp"
#include "support/GameSceneFixture.hpp"

using play::PlayTest;

namespace {

// Plays short stretches of the game with an option stored in different ways, then measures camera
// and cube movement, label alpha, game state or caption text. In the option tables a row pairs the
// stored text with the expected outcome, null standing for a key that was not written. Reduced
// motion also falls back on an environment variable, so its tests hold a SystemAsks from before
// the scene loads until they end. Several tests run the same steps with the option the other way
// too, which shows that the measurement can catch the motion at all. The words here share the
// letters C, A and T, so a test can spell an accepted word or a refused one.
const std::string kWords = "CAT\nACT\nTAC\n";

// VORNEL_REDUCED_MOTION for one test, put back after it.
struct SystemAsks {
    // The old value is copied into a string before anything changes, because the pointer from
    // getenv may not survive setenv or unsetenv. Without a request the variable is removed, so a
    // setting on the machine running the tests cannot leak in.
    explicit SystemAsks(bool on) {
        if (const char* v = std::getenv("VORNEL_REDUCED_MOTION")) old = v;
        if (on) setenv("VORNEL_REDUCED_MOTION", "1", 1);
        else unsetenv("VORNEL_REDUCED_MOTION");
    }
    // An empty optional means the variable did not exist, so it is removed again rather than set
    // to an empty text.
    ~SystemAsks() {
        if (old) setenv("VORNEL_REDUCED_MOTION", old->c_str(), 1);
        else unsetenv("VORNEL_REDUCED_MOTION");
    }
    std::optional<std::string> old;
};

// A readable stored value decides alone; systemAsks counts where stored is null or refused. So "
// true " reduces motion without a request, "False" keeps it even against one, and "sometimes" is
// reduced just because the system asks.
struct MotionCase {
    const char* name;
    const char* stored;  // null: never set
    bool systemAsks;
    bool reduced;
};

class ReducedMotion : public PlayTest, public ::testing::WithParamInterface<MotionCase> {};

// A word spelled and entered punches each cube as it is selected and shakes the camera as each goes.
TEST_P(ReducedMotion, NoShakeAndNoPunchWhileReduced) {
    const MotionCase& c = GetParam();
    // Both the variable and the stored value are in place before Load, so the game meets them from
    // its first frame.
    SystemAsks system(c.systemAsks);
    if (c.stored) app.store().SetString(AccessOptions::ReducedMotionKey, c.stored);
    Load(kWords);
    EXPECT_EQ(AccessOptions::ReducedMotion(), c.reduced);
    auto cubes = PlaceHeldRow(u"CAT");
    engine::Camera* cam = engine::Camera::main();
    const glm::vec3 rest = cam->transform()->position();
    // Held as Refs because the accepted word removes its cubes while the watching goes on; a Ref
    // to a cube that has gone gives null and is skipped.
    std::vector<engine::Ref<engine::GameObject>> faces;
    for (auto* cube : cubes) faces.emplace_back(cube->GetComponent<Alphabet>()->alphabetChild.Get());
    // The first cube's child stands for the rest scale of all three, so this relies on the letters
    // resting at one size.
    const float restScale = faces[0]->transform()->localScale().x;
    float furthest = 0, punched = 0;
    // Keeps the peaks over all its calls, as furthest and punched live outside it. Shakes and
    // punches return to rest, so comparing just the final state would miss them.
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            furthest = std::max(furthest, glm::length(cam->transform()->position() - rest));
            for (auto& face : faces)
                if (engine::GameObject* child = face.Get())
                    punched = std::max(punched, std::abs(child->transform()->localScale().x - restScale));
        }
    };
    for (auto* cube : cubes) {
        // The tap goes straight to the app because the fixture's Tap steps two frames of its own,
        // which would pass unsampled just when the punch starts.
        app.TapWorld(glm::vec2(KeyboardSelection::CubeCentre(cube)));
        watch(2);
    }
    watch(10);
    // Guards the zero checks below: if the taps had selected nothing, a still camera and unscaled
    // cubes would prove nothing.
    ASSERT_EQ(Word(), "CAT");
    PressEnter();
    watch(90);
    // The word must have been accepted within the 90 frames, a second and a half at 60 a second,
    // or there was no shake to suppress.
    ASSERT_EQ(game->curGameCorrectWords, 1);
    if (c.reduced) {
        // Exact zeros, so even one frame of a faint shake or punch fails the reduced case.
        EXPECT_EQ(furthest, 0.0f);
        EXPECT_EQ(punched, 0.0f);
    } else {
        EXPECT_GT(furthest, 0.0f);
        EXPECT_GT(punched, 0.01f);
    }
}

// The two bad values meet opposite system answers, which shows that a refused text is ignored
// rather than read as on or off. The names become gtest test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Options, ReducedMotion,
                         ::testing::Values(MotionCase{"Off", "False", false, false},
                                           MotionCase{"On", "True", false, true},
                                           MotionCase{"OnAnyCase", " true ", false, true},
                                           MotionCase{"NeverSetFollowsTheSystem", nullptr, true, true},
                                           MotionCase{"NeverSetNoRequest", nullptr, false, false},
                                           MotionCase{"ThePlayersOffBeatsTheSystem", "False", true, false},
                                           MotionCase{"BadValueRefusedFollowsTheSystem", "maybe", false, false},
                                           MotionCase{"BadValueRefusedSystemAsks", "sometimes", true, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PlayTest, ReducedMotionSetDuringAShakePutsTheCameraBackAtOnce) {
    SystemAsks system(false);
    Load(kWords);
    engine::Camera* cam = engine::Camera::main();
    const glm::vec3 rest = cam->transform()->position();
    CameraFxMgr* fx = CameraFxMgr::ForMainCamera();
    ASSERT_NE(fx, nullptr);
    fx->Shake(0.3f, 1.0f);
    Frames(3);
    // Proves the shake has moved the camera by now; otherwise its being at rest after the switch
    // would say nothing.
    ASSERT_NE(cam->transform()->position(), rest);
    kPrefs::SetBoolean(AccessOptions::ReducedMotionKey, true);
    Frames(1);
    // Equality with the saved point matters: a shake merely stopped where it stood would leave the
    // camera displaced for good.
    EXPECT_EQ(cam->transform()->position(), rest);
    // The other path: a shake asked for while the option is already on must not displace the
    // camera either.
    fx->Shake(0.3f, 1.0f);
    Frames(10);
    EXPECT_EQ(cam->transform()->position(), rest);
}

// The marquee's texts take turns standing still, fading in and out, instead of passing by.
TEST(ReducedMotionMarquee, TextsTakeTurnsStandingStill) {
    SystemAsks system(false);
    test::TestApp app;
    engine::Label* label = nullptr;
    ScrollingTextEffect* marquee = nullptr;
    app.Load([&](engine::Scene& s) {
        auto* canvas = engine::UIFactory::CreateCanvas(s);
        label = engine::UIFactory::CreateLabel(s, canvas->transform(), "Tips", "", 24, engine::Color::White(), {400, 40});
        marquee = label->gameObject()->AddComponent<ScrollingTextEffect>();
        marquee->maxDisplayText = 30;
        marquee->TextsToScroll = {"one tip", "another tip"};
        marquee->uiLabel_Output = engine::Ref<engine::Label>(label);
    });
    // Scrolling: the text moves from step to step.
    app.Step(3);
    // Taken while still scrolling; twelve steps later the offset must differ, so that an unchanged
    // offset further down can be put down to the option.
    const float before = label->textOffsetX();
    app.Step(12);
    EXPECT_NE(label->textOffsetX(), before);
    // Applied from the next step: the first tip's turn ends, the next stands still.
    app.store().SetString(AccessOptions::ReducedMotionKey, "True");
    app.Step(8);
    EXPECT_EQ(marquee->textIndex(), 1u);
    const float still = label->textOffsetX();
    float lowest = 1, highest = 0;
    // Up to 8 frames of the second tip's turn are gone already, so 12 are held back to end the
    // loop inside that turn. With holdSeconds at 3, for example, it samples 180 - 12 = 168 frames.
    const int turnFrames = static_cast<int>(marquee->holdSeconds * 60) - 12;
    for (int i = 0; i < turnFrames; ++i) {
        app.Step(1);
        EXPECT_EQ(label->textOffsetX(), still);
        lowest = std::min(lowest, label->color().a);
        highest = std::max(highest, label->color().a);
    }
    EXPECT_EQ(marquee->textIndex(), 1u);
    // The bound is loose because sampling starts after the switch, when part of the fade-in may be
    // over.
    EXPECT_LT(lowest, 0.5f) << "it fades in";
    EXPECT_EQ(highest, 1.0f) << "and stands at full strength";
    // Thirty steps outlast the 12 frames held back above. With two texts the index then wraps from
    // 1 to 0.
    app.Step(30);
    EXPECT_EQ(marquee->textIndex(), 0u) << "then the next takes its turn";
}

// The moving notifications: how one is shown, its line, and how many frames it is on show while reduced.
struct NoticeCase {
    const char* name;
    // Plain function pointers, so the table's lambdas cannot capture anything. They take the
    // manager as an argument because the table is built before a scene or a manager exists.
    void (*show)(UINotificationMgr&);
    engine::Label* (*label)(UINotificationMgr&);
    int frames;
};

class ReducedMotionNotice : public PlayTest, public ::testing::WithParamInterface<NoticeCase> {};

// Reduced, each stands still while it fades in and out; otherwise it still moves over the same frames.
TEST_P(ReducedMotionNotice, FadesInPlaceInsteadOfMoving) {
    const NoticeCase& c = GetParam();
    SystemAsks system(false);
    Load(kWords);
    UINotificationMgr* n = UINotificationMgr::I();
    ASSERT_NE(n, nullptr);
    // Both rounds run in one loaded game, so the second also shows that switching the option off
    // brings the movement back.
    for (bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "reduced" : "not reduced");
        kPrefs::SetBoolean(AccessOptions::ReducedMotionKey, reduced);
        // Whatever was on show has gone, the game's own ticker lines included.
        for (int i = 0; i < 7200 && n->scrollingMsg.tast_ShowScrollMsg; ++i) Frames(1);
        // The ticker wait above is capped at 7200 frames, two minutes, so it cannot hang. These
        // 400 outlast the longest showing in the table, 296 frames, and so clear the other kinds
        // of notice.
        Frames(400);
        c.show(*n);
        Frames(1);
        engine::Label* label = c.label(*n);
        ASSERT_NE(label, nullptr);
        const glm::vec3 first = label->transform()->position();
        const float firstAlpha = label->alpha();
        float moved = 0, highest = 0;
        // Starts at 1 because the frame stepped right after the show was the first. For the rising
        // line's 95, this adds 94 more.
        for (int i = 1; i < c.frames; ++i) {
            Frames(1);
            moved = std::max(moved, glm::length(label->transform()->position() - first));
            highest = std::max(highest, label->alpha());
        }
        if (reduced) {
            EXPECT_EQ(moved, 0.0f);
            EXPECT_LT(firstAlpha, 0.25f) << "it fades in";
            EXPECT_GT(highest, 0.99f) << "to full strength";
            // Reads the alpha on frame number c.frames, which therefore has to fall near the end
            // of the fade-out. Changing how long a notice lasts means changing its count in the
            // table.
            EXPECT_LT(label->alpha(), 0.25f) << "and out";
        } else {
            EXPECT_GT(moved, 10.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notices, ReducedMotionNotice,
    ::testing::Values(
        NoticeCase{"RisingLine", [](UINotificationMgr& n) { n.ShowFloatingMsgV("NICE"); },
                   [](UINotificationMgr& n) { return n.floatingMsgV.label_FloatingMsg.Get(); }, 95},
        NoticeCase{"SlidingLine", [](UINotificationMgr& n) { n.ShowFloatingMsgH("LEVEL 2"); },
                   [](UINotificationMgr& n) { return n.floatingMsgH.label_FloatingMsg.Get(); }, 196},
        NoticeCase{"Toast", [](UINotificationMgr& n) { n.ShowToastMsg("Saved"); },
                   [](UINotificationMgr& n) { return n.toastMsg.label_toastMsg.Get(); }, 136},
        NoticeCase{"Ticker", [](UINotificationMgr& n) { n.ShowScrollingMsg("A line of news"); },
                   [](UINotificationMgr& n) { return n.scrollingMsg.scrollMsgLabel.Get(); }, 296}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace

namespace {

// There is no system request in these rows: a key never set and a refused text both give a normal
// game.
struct RelaxedCase {
    const char* name;
    const char* stored;
    bool relaxed;
};

class RelaxedGame : public PlayTest, public ::testing::WithParamInterface<RelaxedCase> {};

// A pile held at the top for longer than the loss allows: a normal game is lost, a relaxed one clears
// its lowest row and plays on; leaving it, its score goes to the relaxed records only.
TEST_P(RelaxedGame, ThePileAtTheTopClearsItsLowestRowAndTheScoreIsKeptApart) {
    const RelaxedCase& c = GetParam();
    if (c.stored) app.store().SetString(AccessOptions::RelaxedModeKey, c.stored);
    Load(kWords);
    ASSERT_EQ(game->IsRelaxed(), c.relaxed);
    auto floor = PlaceRow(u"CATCAT", -4.0f);
    Frames(60);  // the row settles on the floor
    engine::GameObject* left = Place(u'O', {-1.2f, 4.0f});
    engine::GameObject* right = Place(u'O', {1.2f, 4.0f});
    // Refs taken before the wait, since the clear destroys these cubes and the raw pointers in
    // floor would then dangle.
    std::vector<engine::Ref<engine::GameObject>> row(floor.begin(), floor.end());
    // 425 frames, just over seven seconds: enough for a loss or for one clear, yet short enough
    // that the restarted count is still under a second when checked below.
    Frames(7 * 60 + 5);
    const auto states = LoggedStates();
    if (!c.relaxed) {
        // Searches all the logged states, so the loss is found even if the game has moved on from
        // it.
        EXPECT_NE(std::find(states.begin(), states.end(), "LOSS"), states.end()) << "the normal game is lost";
        return;
    }
    EXPECT_EQ(std::find(states.begin(), states.end(), "LOSS"), states.end());
    EXPECT_EQ(game->GetCurrentGameState(), GameState::PLAY);
    EXPECT_EQ(game->RelaxedClears(), 1);
    // A cube counts as gone when its Ref is empty or when it is marked for destruction but not yet
    // removed.
    for (auto& cube : row) EXPECT_FALSE(cube && !cube->IsDestroying()) << "the row on the floor is gone";
    EXPECT_TRUE(engine::Ref<engine::GameObject>(left)) << "the cubes above it stay";
    EXPECT_LT(game->m_Time, 1.0) << "the count starts again";
    // With the floor row gone, the two held cubes at equal height are the lowest row. The 480
    // frames must hold one more full count but not two, as exactly 2 clears are expected.
    Frames(8 * 60);
    EXPECT_EQ(game->GetCurrentGameState(), GameState::PLAY);
    EXPECT_EQ(game->RelaxedClears(), 2) << "the next row, the held cubes now";
    (void)right;

    game->curGameScore = 42;
    app.LoadBuildList(BuildList(kWords), 0);  // leaving the game ends it
    app.Step();
    engine::PreferenceStore& s = app.store();
    EXPECT_EQ(s.GetInt(GameManagerVornel::kRelaxedHighestScore, 0), 42);
    // Asks for the key itself, so writing even an unchanged or zero best score here would fail.
    EXPECT_FALSE(s.HasKey(D::Keys::GameStats::LevelHighestScore)) << "the normal best is not touched";
    const auto relaxedBest = DailyRecords::BestScores(DailyRecords::kRelaxedBestScores);
    ASSERT_EQ(relaxedBest.size(), 1u);
    EXPECT_EQ(relaxedBest[0].score, 42);
    EXPECT_TRUE(DailyRecords::BestScores().empty()) << "nor the normal ten best";
}

INSTANTIATE_TEST_SUITE_P(Options, RelaxedGame,
                         ::testing::Values(RelaxedCase{"NeverSet", nullptr, false},
                                           RelaxedCase{"Off", "False", false},
                                           RelaxedCase{"BadValueRefused", "yes please", false},
                                           RelaxedCase{"On", "True", true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Kept across a restart: written through the settings' toggle, read again from the reopened store.
TEST(AccessOptionsStore, EachOptionIsKeptAcrossARestartAndABadValueIsKeptAside) {
    // Without this, a request from the machine's own environment would make reduced motion read as
    // on while its stored value is refused.
    SystemAsks system(false);
    for (std::string_view key :
         {AccessOptions::ReducedMotionKey, AccessOptions::RelaxedModeKey, AccessOptions::SoundCaptionsKey}) {
        SCOPED_TRACE(std::string(key));
        test::TestApp app;
        app.store().SetString(key, "perhaps");
        auto read = [key] {
            return key == AccessOptions::ReducedMotionKey ? AccessOptions::ReducedMotion()
                   : key == AccessOptions::RelaxedModeKey ? AccessOptions::RelaxedMode()
                                                          : AccessOptions::SoundCaptions();
        };
        EXPECT_FALSE(read()) << "a bad value is refused";
        // An empty result tells a refused value from a stored "False"; the accessor above returns
        // false for both.
        EXPECT_EQ(AccessOptions::Stored(key), std::nullopt);
        engine::Toggle* toggle = nullptr;
        app.Load([&](engine::Scene& s) {
            auto* canvas = engine::UIFactory::CreateCanvas(s);
            toggle = engine::UIFactory::CreateToggle(s, canvas->transform(), "T", "", {40, 40}, {0, 0});
            toggle->gameObject()->AddComponent<OnToggleSetPrefsKey>()->prefsKeyToSet = std::string(key);
        });
        toggle->SetIsOn(true);
        EXPECT_TRUE(read()) << "applied at once";
        EXPECT_EQ(app.store().KeysWithPrefix(std::string(key) + ".unreadable-").size(), 1u)
            << "the bad value is kept aside";
        app.Step();
        app.ReopenStore();
        EXPECT_TRUE(read()) << "kept across a restart";
    }
}

}  // namespace

namespace {

struct CaptionCase {
    const char* name;
    // A pointer to a member, because the table is built before an AudioMgr exists. The row names
    // the field, and the test reads the clip from the running manager with audio().*c.clip.
    AudioMgr::Clip AudioMgr::*clip;
    const char* caption;
};

class SoundCaption : public PlayTest, public ::testing::WithParamInterface<CaptionCase> {
protected:
    CaptionLine* Line() { return app.scene().FindObjectOfType<CaptionLine>(); }
    // Gives an empty text both when the caption is hidden and when the scene has no caption line
    // at all, so a test expecting silence must first check that Line() is there.
    std::string Shown() {
        CaptionLine* line = Line();
        return line && line->IsShowing() ? line->label->text() : "";
    }
};

// Each sound that tells something raises its caption while the option is on, and nothing while it is off.
TEST_P(SoundCaption, ItsCaptionShowsOnlyWithTheOption) {
    const CaptionCase& c = GetParam();
    Load(kWords);
    ASSERT_NE(Line(), nullptr);
    // An unset clip would make the silent check below pass for the wrong reason.
    ASSERT_TRUE(audio().*c.clip);
    audio().PlaySound(audio().*c.clip, 1.0f, 1.0f);
    Frames(2);
    EXPECT_EQ(Shown(), "") << "the option is off";
    kPrefs::SetBoolean(AccessOptions::SoundCaptionsKey, true);
    audio().PlaySound(audio().*c.clip, 1.0f, 1.0f);
    Frames(2);
    EXPECT_EQ(Shown(), c.caption);
    // Waits in unscaled time, a tenth of a second past the showing time, so the check falls just
    // after the caption's end.
    app.RunForUnscaled(SoundCaptions::kShowSeconds + 0.1);
    EXPECT_EQ(Shown(), "") << "gone after its time";
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundCaption,
    ::testing::Values(CaptionCase{"Alarm", &AudioMgr::aud_Alert, "[alarm]"},
                      CaptionCase{"Refusal", &AudioMgr::aud_ErrorMsg, "[refused]"},
                      CaptionCase{"WordRefused", &AudioMgr::aud_IncorrectWord, "[word refused]"},
                      CaptionCase{"Bomb", &AudioMgr::aud_PowerupBombInflate, "[powerup: bomb]"},
                      CaptionCase{"FastTime", &AudioMgr::aud_PowerupFastTime, "[powerup: fast time]"},
                      CaptionCase{"SlowTime", &AudioMgr::aud_PowerupSlowTime, "[powerup: slow time]"},
                      CaptionCase{"WordHint", &AudioMgr::aud_PowerupWordHint, "[powerup: word hint]"},
                      CaptionCase{"LevelUp", &AudioMgr::aud_LevelUp, "[level up]"},
                      CaptionCase{"Achievement", &AudioMgr::aud_Achievement, "[achievement]"},
                      CaptionCase{"GameOver", &AudioMgr::aud_GameOver, "[game over]"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Through the game: a wrong word, then the pile at the top; the newest caption replaces the one before.
TEST_F(SoundCaption, AWrongWordThenTheLossAlarm) {
    app.store().SetString(AccessOptions::SoundCaptionsKey, "True");
    Load(kWords);
    // TTA is spelled with letters the list uses but is not one of its words, so entering it is
    // refused.
    auto cubes = PlaceHeldRow(u"TTA");
    for (auto* cube : cubes) Tap(cube);
    PressEnter();
    Frames(1);
    EXPECT_EQ(Shown(), "[word refused]");
    Place(u'O', {-1.2f, 4.0f});
    Place(u'O', {1.2f, 4.0f});
    // One second is enough for the alarm but well short of the loss, which the relaxed-game test
    // waits seven seconds for.
    Frames(60);
    EXPECT_EQ(Shown(), "[alarm]");
    // Switched off: the line goes at once.
    kPrefs::SetBoolean(AccessOptions::SoundCaptionsKey, false);
    Frames(1);
    EXPECT_EQ(Shown(), "");
}

}  // namespace
