// The classic main menu scene: its panels, the level select, the older statistics screens, the quit
// and reset alerts, the developer shortcut; and its look.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/device/Device.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "engine/render/SdlRenderContext.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "gameplay/Deal.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/InGameMenu.hpp"
#include "menus/LevelSelectButton.hpp"
#include "menus/MainMenu.hpp"
#include "menus/MainMenuStates.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/Toast.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/AchievementLabel.hpp"
#include "persistence/DisplayGameStats.hpp"
#include "persistence/SkillChartLabel.hpp"
#include "scenes/BuildList.hpp"
#include "settings/Settings.hpp"
#include "support/WidgetCentre.hpp"
#include "support/OffscreenPlatform.hpp"
#include "support/TestApp.hpp"

namespace {

using S = LevelFinishStatus;
// Index of the classic menu in the list from MakeBuildList. Enter uses it unless a test passes
// another, as the test starting at index 0 does.
constexpr int kClassicMenu = 2;

using test::Centre;

// gtest makes a new fixture object, and so a new TestApp, for each test. What SetUp and TearDown
// reset is static state that outlives the fixture, so it has to be put back by hand or one test
// would change the next.
struct Classic : ::testing::Test {
    test::TestApp app;
    MainMenu* menu = nullptr;
    // Names handed to ClassicLevels::appViewReporter, in the order they came. A test compares the
    // whole list, so an extra report fails it just as a missing one does.
    std::vector<std::string> views;

    void SetUp() override {
        SceneLoader::ResetRequest();
        // The lambda captures this, so it must not stay installed once the fixture is gone;
        // TearDown takes it out again.
        ClassicLevels::appViewReporter = [this](const std::string& t) { views.push_back(t); };
    }
    // Runs after the test body has returned, also when an ASSERT ended it early, and before the
    // app member is destroyed. The quit handler of QuitAsksFirst holds a reference to a local of
    // that test, which is dead by now, so the handler has to be removed here.
    void TearDown() override {
        ClassicLevels::appViewReporter = nullptr;
        SceneLoader::ResetRequest();
        D::DeveloperKeys = false;
        engine::Device::SetQuitHandler(nullptr);
        Settings::I().Reset();
    }
    // Loads the scene, lets two frames pass and then takes the menu instance. A test may call it
    // again: the scene is then built anew and menu replaced, so pointers into the earlier scene
    // must not be used afterwards. The function returns void because ASSERT_NE needs that; a
    // failed ASSERT_NE leaves Enter, not the calling test.
    void Enter(int index = kClassicMenu) {
        app.LoadBuildList(MakeBuildList(), index);
        app.Step(2);
        menu = MainMenu::I();
        ASSERT_NE(menu, nullptr);
    }
    // Returns a value, so it can't use an ASSERT macro. A missing object is recorded as a failure
    // with its name, and null is returned.
    engine::GameObject* Find(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    // Presses at the screen point Centre gives for the object instead of calling its handler, then
    // allows three steps. Tests that expect another scene check its name straight after this call.
    void Tap(const char* name) {
        app.TapScreen(Centre(Find(name)));
        app.Step(3);
    }
    void Key(engine::KeyCode k) {
        app.PressKey(k);
        app.Step(1);
    }
    // Lists names in the fixed order of the array below, not in the order the panels were opened.
    // Comparing the result with a single name therefore also proves that the other five panels are
    // hidden. Panels that aren't set are skipped.
    std::vector<std::string> VisiblePanels() {
        std::vector<std::string> out;
        const MainMenuScreen& s = menu->screens;
        for (auto* p : {&s.menu_Main, &s.menu_Options, &s.menu_Stats, &s.menu_LevelSelect, &s.menu_SkillChart,
                        &s.menu_Store})
            if (*p && (*p)->activeInHierarchy()) out.push_back((*p)->name());
        return out;
    }
    // Looks the manager up on each call, so it still gives the current alert after a scene has
    // been loaded again.
    UserAlertMsg& Alert() { return UINotificationMgr::I()->userAlertMsg; }
};

TEST_F(Classic, StartsOnTheMainPanelWithTheVersionAndStore) {
    Enter();
    EXPECT_EQ(VisiblePanels(), std::vector<std::string>{"menu_Main"});
    // The program's version, as --version prints it (ProgramRun.VersionAndHelpNameTheProgram).
    EXPECT_EQ(menu->uilable_AppVersion->text(), std::string("Version ") + VORNEL_VERSION + "\nGooglePlay");
    // Asks VersionText directly, because the label was filled before this setting changed.
    // TearDown resets the settings, so the other store name doesn't reach later tests.
    Settings::I().Set("app.store_name", "Apple");
    EXPECT_EQ(MainMenu::VersionText(), std::string("Version ") + VORNEL_VERSION + "\nApple");
}

TEST_F(Classic, EachButtonShowsItsPanelAndBackReturns) {
    Enter();
    // Each round needs the main panel showing, since its buttons are tapped there; the back key at
    // the end of a round brings it back for the next pair.
    const std::vector<std::pair<const char*, const char*>> cases = {{"OptionsButton", "menu_Options"},
                                                                    {"StatsButton", "menu_Stats"},
                                                                    {"SkillChartButton", "menu_SkillChart"},
                                                                    {"StoreButton", "menu_Store"},
                                                                    {"LevelsButton", "menu_LevelSelect"}};
    for (auto [button, panel] : cases) {
        Tap(button);
        // Must come before the back key: an open alert takes that key for itself, as QuitAsksFirst
        // shows, and the panel would then stay open. It is called for each panel, which also shows
        // that closing with nothing open does no harm here.
        UINotificationMgr::I()->DisableUserAlertMsg();  // the one-time graphics hint of the options
        EXPECT_EQ(VisiblePanels(), std::vector<std::string>{panel}) << button;
        Key(engine::kBackKey);
        EXPECT_EQ(VisiblePanels(), std::vector<std::string>{"menu_Main"}) << button;
    }
}

TEST_F(Classic, GoingToTheCurrentPanelAgainDoesNothing) {
    Enter();
    // Counting starts after Enter, so the menu's way to its first panel isn't included. Two calls
    // with one change mean that the second call was ignored.
    int changes = 0;
    menu->fsm_MainMenu->onStateChanged.Add([&] { ++changes; });
    menu->GotoOptionsMenu();
    menu->GotoOptionsMenu();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(VisiblePanels(), std::vector<std::string>{"menu_Options"});
}

TEST_F(Classic, TheStoreShowsTheLifetimeCoinsAndSellsNothing) {
    app.store().SetInt("KEY_LifetimeCoin", 348);
    Enter();
    menu->GotoStoreMenu();
    app.Step(1);
    EXPECT_EQ(menu->uilabel_StoreCoins->text(), "348");
    // Searches the labels of the scene instead of a named one, so the message may move to another
    // object without breaking the test. The |= keeps a hit when later labels differ.
    bool saysNothing = false;
    for (engine::Label* l : app.scene().FindObjectsOfType<engine::Label>())
        saysNothing |= l->text() == MainMenu::kNothingForSale;
    EXPECT_TRUE(saysNothing);
}

TEST_F(Classic, TheLevelSelectShowsEachStatusAndPlaysOnlyOpenLevels) {
    // Level 4 is left without a stored status here; it has to show as Locked, because level 3 is
    // merely Unlocked.
    const std::map<int, S> given = {{1, S::Finished}, {2, S::Skipped}, {3, S::Unlocked}};
    for (auto [n, s] : given) app.store().SetInt(D::Keys::GameStats::LevelFinishStatusKey(n), static_cast<int>(s));
    Enter();
    menu->GotoLevelSelectMenu();
    app.Step(1);
    // Keyed by level number, so two buttons with the same level would fall together and the count
    // of ten below would fail.
    std::map<int, std::string> texts;
    for (LevelSelectButton* b : app.scene().FindObjectsOfType<LevelSelectButton>()) {
        texts[b->level] = b->label_Status->text();
        // A locked level answers a press too (it says what unlocks it).
        EXPECT_TRUE(b->gameObject()->GetComponent<engine::Button>()->interactable()) << b->level;
    }
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[1], "Finished");
    EXPECT_EQ(texts[2], "Skipped");
    EXPECT_EQ(texts[3], "Play");
    EXPECT_EQ(texts[4], "Locked");

    // The locked level is tapped first, while the menu is still needed for the second tap. Level 2
    // then shows that a skipped level can be played.
    Tap("Level4");
    EXPECT_EQ(app.scene().name(), "ClassicMainMenu");
    Tap("Level2");
    EXPECT_EQ(app.scene().name(), "Level2");
}

// A locked level answers a tap and a key: it shakes and comes to rest where it was, the error sound plays
// and a toast says what unlocks it; the menu stays.
TEST_F(Classic, ALockedLevelShakesSoundsTheErrorAndSaysWhatUnlocksIt) {
    // Both ways of pressing must give the same answer. Enter builds the scene again for each
    // round, so the second starts with the button at rest.
    for (bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "keys" : "tap");
        Enter();
        menu->GotoLevelSelectMenu();
        app.Step(2);
        engine::GameObject* level4 = Find("Level4");
        auto* rt = static_cast<engine::RectTransform*>(level4->transform());
        // Read before the press, because the shake changes x afterwards.
        const float rest = rt->anchoredPosition().x;
        // Remembers how often each pooled source had been lent before the press. A count that
        // differs later marks a source lent since then; the index pairs the two readings.
        std::vector<unsigned> lends;
        for (const AudioObject& o : AudioMgr::Pool()) lends.push_back(o.lendCount);
        if (byKeys) {
            // Focus is set directly, so the test doesn't depend on how the arrow keys walk through
            // the buttons. The step inside Key and the two after it add up to the three steps Tap
            // takes.
            engine::EventSystem::current()->SetFocus(level4->GetComponent<engine::Button>());
            Key(engine::KeyCode::Return);
            app.Step(2);
        } else {
            Tap("Level4");
        }
        EXPECT_EQ(app.scene().name(), "ClassicMainMenu");
        bool moved = false;
        // Looks at the position over 30 steps, because a single look could catch the button just
        // as it crosses its resting place. The limit of 1 keeps rounding noise from counting as
        // movement.
        for (int i = 0; i < 30; ++i, app.Step(1)) moved |= std::abs(rt->anchoredPosition().x - rest) > 1;
        EXPECT_TRUE(moved);
        // Runs the full length of a shake on top of the steps already taken, so it must be over.
        // The position then has to match the start, not just be near it.
        app.RunFor(LevelSelectButton::kShakeSeconds);
        EXPECT_FLOAT_EQ(rt->anchoredPosition().x, rest);
        int errors = 0;
        const auto& pool = AudioMgr::Pool();
        // Counts sources that were lent since the press and hold the error clip. One that still
        // holds the clip from earlier, such as from the tap round, has an unchanged lendCount and
        // is left out. The second bound matters if the pool has grown since the first reading.
        // Exactly one means the sound isn't started twice.
        for (size_t i = 0; i < pool.size() && i < lends.size(); ++i)
            errors += pool[i].lendCount != lends[i] && pool[i].source &&
                      pool[i].source->clip() == AudioMgr::I()->aud_ErrorMsg;
        EXPECT_EQ(errors, 1);
        // Collects the texts of the toasts found, since the message may be on any of them. The one
        // for level 4 has to name level 3, the level just before it.
        std::vector<std::string> toasts;
        for (Toast* t : app.scene().FindObjectsOfType<Toast>(true))
            if (t->m_Message) toasts.push_back(t->m_Message->text());
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Finish or skip level 3 first"), toasts.end());
    }
}

TEST_F(Classic, PlayingLevelOneToItsEndOpensLevelTwo) {
    Enter();
    menu->GotoLevelSelectMenu();
    app.Step(1);
    Tap("Level1");
    ASSERT_EQ(app.scene().name(), "Level1");
    Tap("PlayButton");
    // Sets the score straight to the level's target instead of forming words; the steps that
    // follow let the game notice that it is won.
    GameManagerVornel::I()->curGameScore = ClassicLevels::TargetScore(1);
    app.Step(2);
    Tap("MenuButton");
    ASSERT_EQ(app.scene().name(), "ClassicMainMenu");
    // Coming back built the menu anew, so the pointer taken by Enter belongs to a scene that is
    // gone.
    menu = MainMenu::I();
    menu->GotoLevelSelectMenu();
    app.Step(1);
    // This test writes no level status itself, so both texts have to come from the level just
    // played.
    for (LevelSelectButton* b : app.scene().FindObjectsOfType<LevelSelectButton>())
        if (b->level <= 2) {
            EXPECT_EQ(b->label_Status->text(), b->level == 1 ? "Finished" : "Play");
        }
}

TEST_F(Classic, QuitAsksFirst) {
    // The handler counts instead of quitting, so the test can tell asking from leaving: the count
    // must stay 0 through a cancel and a back key and reach 1 on the confirmation.
    int quits = 0;
    engine::Device::SetQuitHandler([&] { ++quits; });
    Enter();
    Tap("QuitButton");
    app.Step(10);  // the alert comes a tenth of a second later
    ASSERT_TRUE(Alert().IsOpen());
    EXPECT_EQ(Alert().label_AlertMsgText->text(), MainMenu::kQuitQuestion);
    UINotificationMgr::I()->OnUserAlertMsg_Cancel();
    EXPECT_EQ(quits, 0);
    Key(engine::kBackKey);  // the main panel's back key asks too
    ASSERT_TRUE(Alert().IsOpen());
    Key(engine::kBackKey);  // and closes the alert
    EXPECT_FALSE(Alert().IsOpen());
    EXPECT_EQ(quits, 0);
    // No step lies between this call and the confirmation, so ToggleQuit must have the question
    // open when it returns, unlike the delayed alert after the button above.
    menu->ToggleQuit();
    UINotificationMgr::I()->OnUserAlertMsg_Confirm();
    EXPECT_EQ(quits, 1);
}

TEST_F(Classic, ResetDeletesEverythingOnlyWhenConfirmed) {
    // Cancelling comes first and must leave the data as it was. The keys are written again at the
    // start of each round, so the confirming round doesn't depend on the one before.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirm" : "cancel");
        app.store().SetInt("KEY_LifetimeScore", 4321);
        app.store().SetInt(D::Keys::GameStats::LevelFinishStatusKey(4), static_cast<int>(S::Finished));
        app.store().SetString("last_saved_game", "{\"alphabetList\":[]}");
        app.store().SetString("life_time_statistics", "{\"score\":4321}");
        Enter();
        // Held by handle: a reloaded menu may be made at the address of the old one.
        const engine::Ref<MainMenu> before(menu);
        menu->OnResetGameBtnClick();
        app.Step(1);
        ASSERT_TRUE(Alert().IsOpen());
        EXPECT_EQ(Alert().label_AlertMsgText->text(), MainMenu::kResetQuestion);
        if (confirm)
            UINotificationMgr::I()->OnUserAlertMsg_Confirm();
        else
            UINotificationMgr::I()->OnUserAlertMsg_Cancel();
        app.Step(2);
        EXPECT_EQ(app.store().HasKey("last_saved_game"), !confirm);
        EXPECT_EQ(app.store().HasKey("life_time_statistics"), !confirm);
        // The default of -1 tells a missing key from a refilled one: after the reset the key must
        // exist again with 0, not merely be gone.
        EXPECT_EQ(app.store().GetInt("KEY_LifetimeScore", -1), confirm ? 0 : 4321);
        EXPECT_EQ(ClassicLevels::Status(4), confirm ? S::Locked : S::Finished);
        // Filled again: the running scene reads what a first start reads.
        EXPECT_EQ(ClassicLevels::Status(1), confirm ? S::Unlocked : S::Unlocked);
        EXPECT_TRUE(app.store().HasKey("KEY_LevelAchievement22"));
        EXPECT_EQ(app.scene().name(), "ClassicMainMenu");
        // The handle turns null when its object is destroyed, so it separates a real reload from a
        // menu that merely looks the same.
        EXPECT_EQ(before.Get() == nullptr, confirm);  // reloaded: the old menu is gone
        EXPECT_NE(MainMenu::I(), nullptr);
    }
}

TEST_F(Classic, TheCKeyWipesTheStoreOnlyWithDeveloperKeys) {
    Enter();
    // The same key is pressed twice with just the flag changed in between. After the wipe the key
    // is missing altogether, while the confirmed reset in the test above leaves it at 0.
    Key(engine::KeyCode::C);
    EXPECT_TRUE(app.store().HasKey("KEY_LifetimeScore"));
    D::DeveloperKeys = true;
    Key(engine::KeyCode::C);
    EXPECT_FALSE(app.store().HasKey("KEY_LifetimeScore"));
}

TEST_F(Classic, ThePromotionButtonReportsItsView) {
    Enter();
    Tap("OtherGameButton");
    EXPECT_EQ(views, std::vector<std::string>{"AppPromotionClicked"});
}

TEST_F(Classic, TheMainMenuLeadsToTheClassicMenuAndBack) {
    Enter(0);
    app.TapScreen(Centre(Find("ClassicButton")));
    app.Step(3);
    EXPECT_EQ(app.scene().name(), "ClassicMainMenu");
    menu = MainMenu::I();
    Tap("ModernMenuButton");
    EXPECT_EQ(app.scene().name(), "MainMenu");
}

TEST_F(Classic, DailyPlaysTodaysDealForTheRecordAndTheEndlessGameAFreshOne) {
    // A fixed day makes the expected date and seed known in advance, whatever day the test runs
    // on.
    DailyDate::SetTodayForTests(CivilDate{2026, 3, 1});
    for (const char* button : {"DailyButton", "PlayButton"}) {
        Enter();
        Tap(button);
        // The number of steps until the game scene is ready isn't fixed, so it waits, up to the
        // limit of 300. Both conditions are needed, because the manager is used right after.
        ASSERT_TRUE(app.RunUntil([&] { return app.scene().name() == "Scene1" && GameManagerVornel::I(); }, 300))
            << button;
        app.Step(2);
        const GameManagerVornel* g = GameManagerVornel::I();
        const bool daily = std::string(button) == "DailyButton";
        EXPECT_EQ(g->IsDaily(), daily) << button;
        if (daily) {
            EXPECT_EQ(g->deal().date, (CivilDate{2026, 3, 1}));
            // The seed has to follow from the date alone, so that the same day gives the same
            // deal.
            EXPECT_EQ(g->deal().seed, DailyDate::Seed({2026, 3, 1}));
            EXPECT_FALSE(g->IsPractice()) << "today's deal, not played yet";
        }
    }
    // TearDown doesn't touch the day or the next deal, so both are put back here; otherwise a
    // later test would run on this test's day.
    DailyDate::SetTodayForTests(std::nullopt);
    Deal::ClearNext();
}

// ---- The older statistics screens ----

TEST_F(Classic, TheStatisticsPanelFollowsTheKeysEveryFrame) {
    Enter();
    // Written after Enter, so the panel can't pass by showing values read when the scene was
    // built. 95 seconds must read as 1:35, one minute and 35 seconds.
    app.store().SetInt("KEY_LastGameScore", 57);
    app.store().SetInt("KEY_LastGameplayTime", 95);
    app.store().SetInt("KEY_TotalGamePlayed", 6);
    // With its key gone, the coin label must fall back to 0 and the log must say that a key wasn't
    // found.
    app.store().DeleteKey("KEY_LastGameCoin");
    menu->GotoStatsMenu();
    app.Step(1);
    auto* stats = app.scene().FindObjectOfType<DisplayGameStats>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->lastGameStats.label_Score->text(), "57");
    EXPECT_EQ(stats->lastGameStats.label_Time->text(), "1:35");
    EXPECT_EQ(stats->lifetimeGameStats.label_TotalGames->text(), "6");
    EXPECT_EQ(stats->lastGameStats.label_Coin->text(), "0");
    EXPECT_TRUE(app.log().Contains("Key not found!"));
    // One step must be enough to show the new score, without closing and opening the panel.
    app.store().SetInt("KEY_LastGameScore", 58);
    app.Step(1);
    EXPECT_EQ(stats->lastGameStats.label_Score->text(), "58");
}

TEST_F(Classic, AchievementRowsShowWhetherTheyAreReached) {
    // These flags are stored as the text of a boolean. Row 13 holds a valid one, row 14 text that
    // is neither true nor false, and row 0 isn't written here and must look open.
    app.store().SetString("KEY_LevelAchievement13", "True");
    app.store().SetString("KEY_LevelAchievement14", "bogus");
    Enter();
    menu->GotoStatsMenu();
    app.Step(1);
    engine::GameObject::Find("AchievementsTab")->GetComponent<engine::Button>()->Click();  // their page
    app.Step(1);
    std::map<int, AchievementLabel*> rows;
    // Keyed by index, so a size of 23 also proves that no two rows share an achieveIndex.
    for (AchievementLabel* r : app.scene().FindObjectsOfType<AchievementLabel>()) rows[r->achieveIndex] = r;
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows[0]->label_AchieveName->text(), "Make 3 letter word");
    EXPECT_EQ(rows[13]->label_AchieveName->text(), "Score 100");
    EXPECT_EQ(rows[13]->outline()->color(), AchievementLabel::kReachedOutline);
    EXPECT_EQ(rows[13]->sprite_AchieveImage->color(), AchievementLabel::kReachedImage);
    EXPECT_EQ(rows[0]->outline()->color(), AchievementLabel::kOpenOutline);
    EXPECT_EQ(rows[0]->sprite_AchieveImage->color(), AchievementLabel::kOpenImage);
    // Unparsable: the template's colours stay, the name is set.
    EXPECT_NE(rows[14]->outline()->color(), AchievementLabel::kOpenOutline);
    EXPECT_NE(rows[14]->outline()->color(), AchievementLabel::kReachedOutline);
    EXPECT_FALSE(rows[14]->label_AchieveName->text().empty());
    EXPECT_TRUE(app.log().Contains("bhhhh"));
}

TEST_F(Classic, SkillChartBarsRiseToTheirShareOfTheBestLength) {
    // The largest count, 10 for length 2, is the divisor: length 3 gives 4 / 10 = 0.4 and length 5
    // gives 2 / 10 = 0.2. Length 4 isn't written and stays at 0.
    for (auto [n, c] : std::vector<std::pair<int, int>>{{3, 4}, {5, 2}, {2, 10}})
        app.store().SetInt("KEY_DistinctLengthWordsCount" + std::to_string(n), c);
    Enter();
    menu->GotoSkillChart();
    // The bars take time to rise, so their values are read after they have reached the end.
    app.RunFor(1.1);
    std::vector<SkillChartLabel*> rows = app.scene().FindObjectsOfType<SkillChartLabel>();
    ASSERT_EQ(rows.size(), 13u);
    std::map<std::string, float> bars;
    // The row names begin with a space, and the lookups below must keep it to match.
    for (SkillChartLabel* r : rows) bars[r->label_SkillName->text()] = r->barValue();
    EXPECT_FLOAT_EQ(bars[" 3 letter word"], 0.4f);
    EXPECT_FLOAT_EQ(bars[" 5 letter word"], 0.2f);
    EXPECT_FLOAT_EQ(bars[" 4 letter word"], 0.0f);
}

TEST_F(Classic, OnAFreshStoreEveryBarStaysEmpty) {
    Enter();
    menu->GotoSkillChart();
    app.RunFor(1.1);
    for (SkillChartLabel* r : app.scene().FindObjectsOfType<SkillChartLabel>()) {
        // With no words counted the best count is 0 too, and a plain division would give 0 / 0.
        // That is NaN, which this comparison would also reject.
        EXPECT_EQ(r->barValue(), 0.0f);
        EXPECT_EQ(r->label_WordCount->text(), "0");
    }
}

// Pictures of the panels, a level's preview, the level in play, paused and won.
// Set VORNEL_LOOK_DIR to keep them.
TEST_F(Classic, LooksAsDrawn) {
    // Receives the reason when no renderer can be made. The test is then skipped, not failed, so
    // the suite still passes on a machine without one.
    std::string why;
    std::unique_ptr<engine::SdlPlatform> sdl = test::OffscreenPlatform(why);
    if (!sdl) GTEST_SKIP() << "no offscreen renderer: " << why;
    // Kept because the next line hands ownership to the app. It stays usable as long as the app
    // holds the platform, and is needed at the end to ask for missing pictures.
    engine::SdlPlatform* platform = sdl.get();
    app.app().SetPlatform(std::move(sdl));
    platform->ApplyLayout();
    // A mix of statuses, achievements, word counts and results, so the pictures show the panels
    // filled in. It is stored before Enter, so the menu finds it when it starts.
    for (auto [n, s] : std::vector<std::pair<int, S>>{{1, S::Finished}, {2, S::Finished}, {3, S::Skipped},
                                                       {4, S::Unlocked}})
        app.store().SetInt(D::Keys::GameStats::LevelFinishStatusKey(n), static_cast<int>(s));
    for (int a : {0, 1, 2, 13, 14})
        app.store().SetString(D::Keys::GameStats::LevelAchievementKey(a), "True");
    for (auto [n, c] : std::vector<std::pair<int, int>>{{3, 14}, {4, 22}, {5, 9}, {6, 4}, {7, 1}})
        app.store().SetInt("KEY_DistinctLengthWordsCount" + std::to_string(n), c);
    for (auto [k, v] : std::vector<std::pair<const char*, int>>{{"KEY_LastGameScore", 186},
                                                                {"KEY_LastGameplayTime", 412},
                                                                {"KEY_LastGameCoin", 40},
                                                                {"KEY_LastGameCorrectWordsCount", 17},
                                                                {"KEY_LastGameIncorrectWordsCount", 5},
                                                                {"KEY_LifetimeScore", 1240},
                                                                {"KEY_LifetimeGameplayTime", 3725},
                                                                {"KEY_TotalGamePlayed", 9}})
        app.store().SetInt(k, v);
    Enter();
    // The request is served during the next step, so the file must exist right after it. It is
    // then read back through SDL_image, which proves that it is a readable picture, not just that
    // something was written. The keep folder gets a copy that replaces an older one of the same
    // name.
    auto shoot = [&](const char* name) {
        const auto file = app.dir() / name;
        app.app().RequestScreenshot(file);
        app.Step(1);
        EXPECT_TRUE(std::filesystem::exists(file)) << name;
        if (const char* keep = std::getenv("VORNEL_LOOK_DIR"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        SDL_Surface* s = IMG_Load(file.string().c_str());
        EXPECT_NE(s, nullptr) << name;
        if (s) SDL_FreeSurface(s);
    };
    shoot("classic_main.png");
    menu->GotoLevelSelectMenu();
    app.Step(1);
    shoot("classic_levels.png");
    menu->GotoStatsMenu();
    app.Step(1);
    shoot("classic_statistics.png");
    menu->GotoSkillChart();
    // Gives the bars time to rise before the picture is taken.
    app.RunFor(1.05);
    shoot("classic_skill_chart.png");
    menu->GotoOptionsMenu();
    app.Step(2);
    // The graphics hint would otherwise cover the options in the picture.
    UINotificationMgr::I()->DisableUserAlertMsg();
    shoot("classic_options.png");

    menu->GotoLevelSelectMenu();
    app.Step(1);
    app.TapScreen(Centre(Find("Level4")));
    app.Step(3);
    ASSERT_EQ(app.scene().name(), "Level4");
    app.Step(2);
    shoot("classic_preview.png");
    // Ends the preview by calling its handler directly; the run that follows gives the level time
    // to get going before its picture.
    InGameMenu::Find()->onLevelPreviewFinish();
    app.RunFor(6);
    shoot("classic_level.png");
    InGameMenu::Find()->SetGamePause(true);
    app.Step(1);
    shoot("classic_pause.png");
    // Play is resumed before the score is set, and the steps after that let the win show.
    InGameMenu::Find()->SetGamePause(false);
    app.Step(1);
    GameManagerVornel::I()->curGameScore = ClassicLevels::TargetScore(4);
    app.Step(3);
    shoot("classic_win.png");
    // Checked once at the end, so a picture missing in one of the earlier shots fails the test
    // here.
    EXPECT_EQ(platform->context().missingPictures(), 0);
}

}  // namespace
