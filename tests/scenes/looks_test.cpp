// Every screen of both looks, drawn at half size and compared with the pictures under tests/scenes/looks/:
// the same pixels, within a small tolerance for rounding. A change of look updates the pictures on purpose:
// run with VORNEL_LOOK_WRITE=<dir> to write the screens there instead of comparing them (and look at them),
// and VORNEL_LOOK_OUT=<dir> to keep the pictures of a failed comparison.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/GameStatsModel.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/Deal.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "persistence/DailyRecords.hpp"
#include "gameplay/Tutorial.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/InGameMenu.hpp"
#include "menus/CodePanel.hpp"
#include "menus/MainMenu.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "settings/Settings.hpp"
#include "support/GameSceneFixture.hpp"
#include "support/OffscreenPlatform.hpp"

namespace {

namespace fs = std::filesystem;

// A channel may differ by this much (the rasteriser's rounding); this share of the pixels may differ more.
constexpr int kChannelTolerance = 24;
// A share of the whole picture: at 270 by 480 there are 129,600 pixels, so 259 of them may go
// beyond the channel tolerance and 260 fail.
constexpr double kPixelShareTolerance = 0.002;

// Owns one picture loaded from disk and frees it in the destructor, which is why it cannot be
// copied. `s` stays null when the file cannot be read, so it must be checked before Row is called.
struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(const fs::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
            // The conversion gives four bytes a pixel in the order R, G, B, A whatever format the
            // file had; Compare's `4 * x + c` relies on it. It makes a new surface, so the loaded
            // one is freed separately.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Surface() {
        if (s) SDL_FreeSurface(s);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // The pitch is a row's length in bytes and may include padding, so rows are stepped by it and
    // not by four times the width.
    const Uint8* Row(int y) const { return static_cast<const Uint8*>(s->pixels) + y * s->pitch; }
};

struct Difference {
    long pixels = 0;  // beyond the channel tolerance
    int largest = 0;  // channel difference
};

// Both pictures must be loaded and of the same size, since only the bounds of `a` are used; Shoot
// asserts this first. A pixel counts once, by its worst channel: a difference of 24 is still
// within tolerance, 25 is counted.
Difference Compare(const Surface& a, const Surface& b) {
    Difference d;
    for (int y = 0; y < a.s->h; ++y) {
        const Uint8 *ra = a.Row(y), *rb = b.Row(y);
        for (int x = 0; x < a.s->w; ++x) {
            int worst = 0;
            // The bytes are promoted to int before the subtraction, so 10 - 40 gives -30 and then
            // 30, with no wrap-around. Alpha is compared like the colours.
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(ra[4 * x + c] - rb[4 * x + c]));
            d.largest = std::max(d.largest, worst);
            if (worst > kChannelTolerance) ++d.pixels;
        }
    }
    return d;
}

// Each test makes its own TestApp, while the scene request and the settings are reached through
// static calls and could carry over; they are therefore reset around each test.
class Looks : public ::testing::Test {
protected:
    void SetUp() override { SceneLoader::ResetRequest(); }
    void TearDown() override {
        SceneLoader::ResetRequest();
        Settings::I().Reset();
    }

    // Draws the app's scenes from now on, offscreen at half the reference size; false when none can be made.
    bool Attach(test::TestApp& app) { return test::AttachOffscreen(app.app(), why_, 270, 480); }

    // Draws the next frame into `name` and compares it with its reference.
    void Shoot(test::TestApp& app, const std::string& name) {
        // The request has to come before the step, because it is the frame drawn by that step
        // which is written to the file. A failed ASSERT in here returns from Shoot alone, so the
        // calling test goes on to its next picture.
        const fs::path file = app.dir() / (name + ".png");
        app.app().RequestScreenshot(file);
        app.Step(1);
        ASSERT_TRUE(fs::exists(file)) << name;
        // Writing comes before any look at the reference, so a new screen can be written while it
        // has no reference yet. The directory must exist already, as copy_file does not create it.
        if (const char* write = std::getenv("VORNEL_LOOK_WRITE")) {
            fs::copy_file(file, fs::path(write) / file.filename(), fs::copy_options::overwrite_existing);
            return;
        }
        const fs::path reference = fs::path(VORNEL_SOURCE_DIR) / "tests/scenes/looks" / file.filename();
        Surface got(file), want(reference);
        ASSERT_NE(got.s, nullptr) << name;
        ASSERT_NE(want.s, nullptr) << "no reference picture " << reference;
        // Sizes are asserted before the pixels are read: Compare walks both pictures with one
        // width and height and would read outside a smaller one.
        ASSERT_EQ(got.s->w, want.s->w) << name;
        ASSERT_EQ(got.s->h, want.s->h) << name;
        const Difference d = Compare(got, want);
        // The cast drops the fraction: 0.002 * 270 * 480 is 259.2, which allows 259 pixels.
        const long allowed = static_cast<long>(kPixelShareTolerance * got.s->w * got.s->h);
        EXPECT_LE(d.pixels, allowed) << name << ": " << d.pixels << " pixels differ (largest channel difference "
                                     << d.largest << ")";
        // Only a picture with too many differing pixels is kept here; a missing reference or
        // another size has already returned at the asserts above.
        if (d.pixels > allowed)
            if (const char* out = std::getenv("VORNEL_LOOK_OUT"))
                fs::copy_file(file, fs::path(out) / file.filename(), fs::copy_options::overwrite_existing);
    }

    std::string why_;
};

// The figures every statistics panel and skill chart shows.
void StoreFigures(engine::PreferenceStore& store) {
    // Called before the scene is loaded, so the panels find their figures in the store when they
    // are made. Flags are stored as the text "True", not as numbers.
    for (int a : {0, 1, 2, 13, 14}) store.SetString(D::Keys::GameStats::LevelAchievementKey(a), "True");
    for (auto [n, c] : std::vector<std::pair<int, int>>{{3, 14}, {4, 22}, {5, 9}, {6, 4}, {7, 1}})
        store.SetInt("KEY_DistinctLengthWordsCount" + std::to_string(n), c);
    for (auto [k, v] : std::vector<std::pair<const char*, int>>{{"KEY_LastGameScore", 186},
                                                                {"KEY_LastGameplayTime", 412},
                                                                {"KEY_LastGameCoin", 40},
                                                                {"KEY_LastGameCorrectWordsCount", 17},
                                                                {"KEY_LastGameIncorrectWordsCount", 5},
                                                                {"KEY_LifetimeScore", 1240},
                                                                {"KEY_LifetimeGameplayTime", 3725},
                                                                {"KEY_TotalGamePlayed", 9}})
        store.SetInt(k, v);
}

// One app goes through the panels in turn, each shown by calling the click manager directly. The
// figures and best scores are stored before the menu is loaded, because the statistics are read
// when the panel is made.
TEST_F(Looks, TheMainMenuAndEachPanel) {
    test::TestApp app;
    if (!Attach(app)) GTEST_SKIP() << "no offscreen renderer: " << why_;
    StoreFigures(app.store());
    const char* words[] = {"QUARTZ", "JOKING", "ZEPHYRS", "BLAZE", "QUIRKY", "FJORDS", "WALTZ", "OXIDE", "HYMN", "JUMBO", "DUNE"};
    // Eleven games, one more than the ten the panel lists. The scores fall by 131 and the dates go
    // back three days each time, so the last is 1480 - 1310 = 170 on 2026-01-28.
    for (int i = 0; i < 11; ++i)
        DailyRecords::AddBestScore({1480 - 131 * i, DailyDate::Format(DailyDate::AddDays({2026, 2, 27}, -3 * i)), words[i]});
    app.LoadBuildList(MakeBuildList(), 0);
    app.Step(100);  // the title's punch is over
    auto* click = app.scene().FindObjectOfType<MainMenuClickManager>();
    ASSERT_NE(click, nullptr);
    Shoot(app, "menu_home");
    click->ShowSettingsMenu();
    app.Step(2);
    UINotificationMgr::I()->DisableUserAlertMsg();  // the one-time graphics hint
    Shoot(app, "menu_settings");
    click->ShowGameStatisticsMenu();
    app.Step(90);  // the figures have counted up
    Shoot(app, "menu_statistics");
    click->ShowAchivementMenu();
    app.Step(2);
    Shoot(app, "menu_achievements");
    click->ShowSkillChartMenu();
    app.RunFor(1.05);
    Shoot(app, "menu_skill_chart");
    // A month of dailies: a gap, a streak up to today, today's result.
    DailyDate::SetTodayForTests(CivilDate{2026, 3, 1});
    // Days back from 2026-03-01. 0 to 3 form a streak of four days, and the missing 4 (2026-02-25)
    // ends it.
    for (int back : {0, 1, 2, 3, 5, 6, 9, 12, 13, 14, 15, 20, 27}) {
        DailyResultModel r;
        // Gives varied scores that are the same in each run: for 9 days back, 333 % 260 is 73, so
        // the score is 113 and the words are 113 / 12 = 9.
        r.score = 40 + (back * 37) % 260;
        r.correctWords = r.score / 12;
        r.longestWord = "QUARTZ";
        DailyRecords::Record(DailyDate::AddDays({2026, 3, 1}, -back), r);
    }
    click->ShowDailyMenu();
    app.Step(2);
    Shoot(app, "menu_daily");
    // The fixed date is set through a static call and would outlast this app, so the real one is
    // put back as soon as the picture is taken.
    DailyDate::SetTodayForTests(std::nullopt);
    // A code typed with a slip: the field, its caret and the decoder's reason.
    click->ShowCodeMenu();
    app.Step(2);
    // The slip is the last character: the same code ending in 06 is the one main_menu_test.cpp
    // pastes.
    app.Type("5NA2-F700-0X");
    app.Step(2);
    ASSERT_TRUE(click->m_CodeMenu->GetComponent<CodePanel>());
    click->m_CodeMenu->GetComponent<CodePanel>()->Play();
    app.Step(2);
    Shoot(app, "menu_code");
    // Back on the home panel first, so that the question about quitting is drawn over it and not
    // over the code panel.
    click->ShowMainMenu();
    app.Step(2);
    click->AskQuitGame();
    app.Step(30);
    Shoot(app, "menu_quit");
}

TEST_F(Looks, TheClassicMenuAndEachPanel) {
    test::TestApp app;
    if (!Attach(app)) GTEST_SKIP() << "no offscreen renderer: " << why_;
    StoreFigures(app.store());
    using S = LevelFinishStatus;
    // Gives the level list one look per status: 1 and 2 finished, 3 skipped, 4 unlocked. The later
    // levels get no entry and show what the store's default leads to. Stored before the menu is
    // loaded.
    for (auto [n, s] : std::vector<std::pair<int, S>>{{1, S::Finished}, {2, S::Finished}, {3, S::Skipped},
                                                       {4, S::Unlocked}})
        app.store().SetInt(D::Keys::GameStats::LevelFinishStatusKey(n), static_cast<int>(s));
    app.LoadBuildList(MakeBuildList(), 2);
    app.Step(30);
    MainMenu* menu = MainMenu::I();
    ASSERT_NE(menu, nullptr);
    Shoot(app, "classic_main");
    menu->GotoLevelSelectMenu();
    app.Step(2);
    Shoot(app, "classic_levels");
    menu->GotoStatsMenu();
    app.Step(2);
    Shoot(app, "classic_statistics");
    menu->GotoSkillChart();
    app.RunFor(1.05);
    Shoot(app, "classic_skill_chart");
    menu->GotoOptionsMenu();
    app.Step(2);
    UINotificationMgr::I()->DisableUserAlertMsg();
    Shoot(app, "classic_options");
    menu->GotoStoreMenu();
    app.Step(2);
    Shoot(app, "classic_store");
    menu->GotoMainMenu();
    app.Step(2);
    menu->OnResetGameBtnClick();
    app.Step(30);
    Shoot(app, "classic_reset");
    // The reset question is closed unanswered before the quit question is asked, so the two alerts
    // do not meet in one picture.
    UINotificationMgr::I()->DisableUserAlertMsg();
    app.Step(2);
    menu->InvokeToggleQuit();
    app.Step(30);
    Shoot(app, "classic_quit");
}

TEST_F(Looks, ALevelsPreviewPauseAndWin) {
    test::TestApp app(5);
    if (!Attach(app)) GTEST_SKIP() << "no offscreen renderer: " << why_;
    const int level = 4;
    // The level is loaded straight by its build index, without passing through the menu's level
    // list.
    app.LoadBuildList(MakeBuildList(), ClassicLevels::SceneIndexOf(level));
    app.Step(2);
    InGameMenu* menu = InGameMenu::Find();
    ASSERT_NE(menu, nullptr);
    app.RunForUnscaled(0.5);
    Shoot(app, "level_preview");
    // The preview is ended by a direct call, so that the pause which follows is that of a level in
    // play.
    menu->onLevelPreviewFinish();
    app.Step(2);
    menu->SetGamePause(true);
    // Waited in unscaled time, which goes on while the game is paused.
    app.RunForUnscaled(0.5);
    Shoot(app, "level_pause");
    menu->SetGamePause(false);
    app.Step(2);
    // The win is not played: the score is set to the level's target and the following frames let
    // the level act on it.
    GameManagerVornel::I()->curGameScore = ClassicLevels::TargetScore(level);
    app.Step(2);
    app.RunForUnscaled(0.5);
    Shoot(app, "level_win");
}

TEST_F(Looks, TheGamesHudPauseAndResultMenus) {
    test::GameSceneFixture f(3);
    if (!Attach(f.app)) GTEST_SKIP() << "no offscreen renderer: " << why_;
    GameManagerVornel& g = f.Load();
    f.Place(u'V', {-1.0f, -3.0f});
    f.Place(u'O', {0.2f, -3.0f});
    f.RunFor(2.0);
    Shoot(f.app, "game_hud");
    // The figures are set before the pause, so that they are in place when the pause menu opens.
    g.curGameScore = 186;
    g.curGameCoin = 40;
    g.curGameCorrectWords = 17;
    g.curGameIncorrectWords = 5;
    g.curGameplayTime = 412;
    g.ChangeGameStateToPause();
    f.app.RunForUnscaled(0.5);
    Shoot(f.app, "game_pause");
    // The game does not end here: the panels are swapped by hand and the result menu is given its
    // own figures, 310 points where the paused game had 186. The game is still paused, hence the
    // unscaled wait.
    f.ui.m_MenuManager->m_PauseMenu->SetActive(false);
    f.ui.m_MenuManager->m_ResultMenu->SetActive(true);
    f.ui.m_MenuManager->SetResultMenuData({310, 88, 3725.0f, 21, 7});
    f.ui.resultMenu->SetBestScore(310, true);
    f.app.RunForUnscaled(2.5);  // the score has counted up
    Shoot(f.app, "game_result");
}

TEST_F(Looks, TheTutorialAndTheLoadingScreen) {
    test::TestApp app(3);
    if (!Attach(app)) GTEST_SKIP() << "no offscreen renderer: " << why_;
    auto list = MakeBuildList();
    app.LoadBuildList(list, 3);
    Tutorial* tutorial = Tutorial::I();
    ASSERT_NE(tutorial, nullptr);
    app.RunFor(2.0);
    Shoot(app, "tutorial");
    // The panel is switched on by hand in place of playing the tutorial to its end.
    tutorial->m_StartGamePanel->SetActive(true);
    app.RunForUnscaled(1.0);
    Shoot(app, "tutorial_start");
    app.LoadBuildList(list, 4);
    // The build index is a bare number, so the name is checked before the picture is taken as the
    // loading screen's.
    ASSERT_EQ(app.scene().name(), "LoadingScene");
    app.Step(2);
    Shoot(app, "loading");
}

}  // namespace
