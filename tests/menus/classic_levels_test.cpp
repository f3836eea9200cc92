// The ten classic levels: their scenes, the in-game menu's run, pause and win states, finishing,
// unlocking and skipping.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "menus/ButtonLevelSkip.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/InGameMenu.hpp"
#include "menus/InGameMenuStates.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/UINotificationMgr.hpp"
#include "scenes/BuildList.hpp"
#include "support/WidgetCentre.hpp"
#include "support/TestApp.hpp"

namespace {

using S = LevelFinishStatus;

using test::Centre;

// Base of the level tests. A test first writes statuses with Given, then loads a level with Play,
// then drives the menu by calls, taps or the back key and steps frames so that the effects arrive.
// The names reported to analytics collect in views. The menu pointer belongs to the scene Play
// loaded and must not be used once another scene has replaced it.
struct Level : ::testing::Test {
    test::TestApp app;
    InGameMenu* menu = nullptr;
    std::vector<std::string> views;

    void SetUp() override {
        SceneLoader::ResetRequest();
        // The hook is global and captures this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        ClassicLevels::appViewReporter = [this](const std::string& t) { views.push_back(t); };
    }
    void TearDown() override {
        ClassicLevels::appViewReporter = nullptr;
        SceneLoader::ResetRequest();
    }
    // Statuses of levels 1..10 before the level scene loads (missing ones take their defaults).
    void Given(const std::map<int, S>& statuses) {
        for (auto [n, s] : statuses)
            app.store().SetInt(D::Keys::GameStats::LevelFinishStatusKey(n), static_cast<int>(s));
    }
    // Two frames pass before the menu is looked up. A failed assertion here returns from Play
    // only, not from the calling test.
    void Play(int level) {
        app.LoadBuildList(MakeBuildList(), ClassicLevels::SceneIndexOf(level));
        app.Step(2);
        menu = InGameMenu::Find();
        ASSERT_NE(menu, nullptr);
    }
    S At(int n) { return ClassicLevels::Status(n); }
    UserAlertMsg& Alert() { return UINotificationMgr::I()->userAlertMsg; }
    std::string AlertText() { return Alert().label_AlertMsgText->text(); }
    // Copes with an alert that has no cancel button, and asks for active in the hierarchy, so a
    // button under a hidden parent counts as not shown.
    bool CancelShown() {
        engine::Button* c = Alert().uiBtn_Cancel.Get();
        return c && c->gameObject()->activeInHierarchy();
    }
    // The key press is handled in the frame stepped here, so callers can check the result at once.
    void Back() {
        app.PressKey(engine::kBackKey);
        app.Step(1);
    }
    // Tests the reference first, so an object that is not there counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
};

// The build order is a contract: six fixed scenes take the indices 0 to 5, and the ten levels fill
// 6 to 15.
TEST(ClassicLevelScenes, EachLevelHasItsSceneAfterTheFixedOnes) {
    auto list = MakeBuildList();
    // The lookup by name further down searches the list installed here.
    engine::SceneManager::SetBuildList(list);
    const std::vector<std::string> fixed = {"MainMenu", "Scene1", "ClassicMainMenu", "Tutorial", "LoadingScene", "Demo"};
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(list[i].name, fixed[i]);
    ASSERT_EQ(list.size(), fixed.size() + 10);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(engine::SceneManager::BuildIndexOf(ClassicLevels::SceneName(n)), ClassicLevels::SceneIndexOf(n));
        EXPECT_EQ(ClassicLevels::LevelOfScene(ClassicLevels::SceneIndexOf(n)), n);
        if (n > 1) {
            // Target scores must rise strictly from level to level.
            EXPECT_GT(ClassicLevels::TargetScore(n), ClassicLevels::TargetScore(n - 1));
        }
    }
    // Fixed scenes belong to no level, and neither does 16, one past the last; both give 0.
    for (int i : {0, 1, 2, 5, 16}) EXPECT_EQ(ClassicLevels::LevelOfScene(i), 0) << i;
    // There is no eleventh level, and -1 says so.
    EXPECT_EQ(ClassicLevels::SceneIndexOf(11), -1);
}

TEST_F(Level, ThePreviewHoldsTheLevelUntilPlayIsPressed) {
    Play(1);
    EXPECT_TRUE(Shown(menu->Btn_SkipPreview));
    EXPECT_FALSE(Shown(menu->HUDItemsGO));
    // The preview stops the game by setting the time scale to 0, while frames still step and taps
    // still work.
    EXPECT_EQ(engine::Time::timeScale, 0);
    app.TapScreen(Centre(engine::GameObject::Find("PlayButton")));
    app.Step(2);
    EXPECT_FALSE(Shown(menu->Btn_SkipPreview));
    EXPECT_TRUE(Shown(menu->HUDItemsGO));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GameRun>());
}

TEST_F(Level, BackOnThePreviewLeavesTheLevelForTheClassicMenu) {
    Play(1);
    ASSERT_TRUE(Shown(menu->Btn_SkipPreview));
    Back();  // the level's scene, its menu with it, is gone at the end of that frame
    app.Step(3);
    EXPECT_EQ(app.scene().name(), "ClassicMainMenu");
    // The time scale is global and outlives the scene, so leaving during the preview has to put it
    // back to 1.
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(Level, BackPausesAndResumesAndClosesAnOpenAlertFirst) {
    Play(1);
    // Ends the preview directly, without the tap on the play button, to reach the running state.
    menu->onLevelPreviewFinish();
    Back();
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GamePaused>());
    EXPECT_TRUE(Shown(menu->screens.Menu_Pause));
    EXPECT_FALSE(Shown(menu->HUDItemsGO));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(GameManagerVornel::I()->enabled());  // no letter keys while paused

    // Opens the skip question on top of the pause menu, giving the back key two things it could
    // close.
    menu->OnSkipLevel();
    app.Step(1);
    ASSERT_TRUE(Alert().IsOpen());
    // The first press closes only the alert and leaves the pause as it is; the second one, below,
    // resumes the game.
    Back();
    EXPECT_FALSE(Alert().IsOpen());
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GamePaused>());

    Back();
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GameRun>());
    EXPECT_FALSE(Shown(menu->screens.Menu_Pause));
    EXPECT_TRUE(Shown(menu->HUDItemsGO));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(GameManagerVornel::I()->enabled());
}

// A restart ends the game without a win or a loss, and the total of games played must still go up
// by one.
TEST_F(Level, ARestartFromThePauseMenuStillCountsTheGame) {
    Play(1);
    menu->onLevelPreviewFinish();
    const int before = app.store().GetInt("KEY_TotalGamePlayed", -1);
    menu->SetGamePause(true);
    app.Step(1);
    // The button is found by its path under this pause menu, so the tap cannot land on another
    // menu's restart button.
    app.TapScreen(Centre(menu->screens.Menu_Pause->transform()->Find("Board/RestartButton")->gameObject()));
    app.Step(3);
    EXPECT_EQ(app.scene().name(), "Level1");
    EXPECT_EQ(app.store().GetInt("KEY_TotalGamePlayed", -1), before + 1);
    EXPECT_EQ(engine::Time::timeScale, 0);  // the new start waits behind its preview
}

TEST_F(Level, ThePauseButtonOpensTheClassicPauseMenu) {
    Play(2);
    menu->onLevelPreviewFinish();
    app.Step(1);
    app.TapScreen(Centre(engine::GameObject::Find("PauseButton")));
    app.Step(2);
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GamePaused>());
    EXPECT_TRUE(Shown(menu->screens.Menu_Pause));
    EXPECT_FALSE(Shown(engine::GameObject::Find("PauseMenu")));  // not the endless game's menu
}

// Follows a win from the score to the stored statuses, the report and the next scene.
TEST_F(Level, ReachingTheGoalWinsTheLevelAndUnlocksTheNext) {
    Given({{3, S::Unlocked}, {4, S::Locked}});
    Play(3);
    menu->onLevelPreviewFinish();
    GameManagerVornel* game = GameManagerVornel::I();
    // One point short must not win, and the exact target must: the limit is inclusive.
    game->curGameScore = ClassicLevels::TargetScore(3) - 1;
    app.Step(2);
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GameRun>());
    game->curGameScore = ClassicLevels::TargetScore(3);
    app.Step(2);
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GameWin>());
    EXPECT_TRUE(Shown(menu->screens.Menu_GameWin));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_EQ(At(3), S::Finished);
    EXPECT_EQ(At(4), S::Unlocked);
    EXPECT_EQ(views, std::vector<std::string>{"LevelFinished3"});

    menu->SetGamePause(true);  // a won level is not paused
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GameWin>());

    // In the won state the back key goes on to the next level and does not open the pause menu.
    Back();  // the next level
    app.Step(1);
    EXPECT_EQ(app.scene().name(), "Level4");
    EXPECT_EQ(engine::Time::timeScale, 0);  // behind the next level's preview
}

TEST(ClassicInGameMenu, AFinishedEndlessGameNeedsNoInGameMenu) {
    test::TestApp app;
    // Index 1 is Scene1, the endless game, which has no level and no in-game menu.
    app.LoadBuildList(MakeBuildList(), 1);
    app.Step(2);
    GameManagerVornel::I()->OnGameFinish();
    app.Step(1);
    EXPECT_EQ(app.scene().FindObjectOfType<InGameMenu>(true), nullptr);
    // No menu is there to stop time, so finishing must leave the scale at 1.
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST(ClassicInGameMenu, WithoutAPreviewTheGameRunsAtOnce) {
    test::TestApp app;
    // The menu stands alone in the scene with none of its widgets, so starting up must cope with
    // their absence and treat the missing preview as finished.
    app.Load([](engine::Scene& s) { s.CreateGameObject("InGameMenu")->AddComponent<InGameMenu>(); });
    app.Step(2);
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(InGameMenu::Find()->previewFinished());
}

TEST_F(Level, LeavingTheWonStateRestoresTime) {
    Play(1);
    menu->onLevelPreviewFinish();
    menu->fsm_InGameMenu->changeState<GameWin>();
    EXPECT_EQ(engine::Time::timeScale, 0);
    // Ends the state by hand, which shows that its own exit restores the time and hides the win
    // menu, without relying on a scene change.
    menu->fsm_InGameMenu->currentState()->end();
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(Shown(menu->screens.Menu_GameWin));
}

// One row of the table below: the statuses of level 3 and level 4 before finishing, the same two
// afterwards, and whether the finish is reported.
struct FinishCase {
    S now, next;
    S nowAfter, nextAfter;
    bool reported;
};

TEST_F(Level, FinishingFollowsTheStatusOfTheLevelAndTheNext) {
    // Only an unlocked or skipped level becomes finished and is reported. The next level changes
    // only if it was locked, so a finished or skipped one keeps its status. Finishing an already
    // finished level changes nothing, even when the next one is still locked.
    const FinishCase cases[] = {
        {S::Unlocked, S::Locked, S::Finished, S::Unlocked, true},
        {S::Unlocked, S::Finished, S::Finished, S::Finished, true},
        {S::Skipped, S::Locked, S::Finished, S::Unlocked, true},
        {S::Skipped, S::Skipped, S::Finished, S::Skipped, true},
        {S::Finished, S::Locked, S::Finished, S::Locked, false},
        {S::Locked, S::Locked, S::Locked, S::Locked, false},
    };
    // The scene is loaded once; each case then overwrites both statuses, so no case depends on the
    // one before it.
    Play(3);
    for (const FinishCase& c : cases) {
        ClassicLevels::SetStatus(3, c.now);
        ClassicLevels::SetStatus(4, c.next);
        // Cleared for every case, so the count below is for this finish alone.
        views.clear();
        menu->OnLevelFinish();
        const std::string what = std::string(ClassicLevels::StatusName(c.now)) + "/" + ClassicLevels::StatusName(c.next);
        EXPECT_EQ(At(3), c.nowAfter) << what;
        EXPECT_EQ(At(4), c.nextAfter) << what;
        EXPECT_EQ(views.size(), c.reported ? 1u : 0u) << what;
    }
}

TEST_F(Level, FinishingTheLastLevelWritesNoEleventhKey) {
    Given({{10, S::Unlocked}});
    Play(10);
    menu->OnLevelFinish();
    EXPECT_EQ(At(10), S::Finished);
    // Without a guard for the last level, unlocking "the next" would leave a key for a level that
    // does not exist.
    EXPECT_FALSE(app.store().HasKey("KEY_LevelFinishStatus11"));
    // With no next level to load, the way on leads to the classic menu.
    menu->LoadNextLevel();
    app.Step(1);
    EXPECT_EQ(app.scene().name(), "ClassicMainMenu");
}

TEST_F(Level, ASkipAsksThenSkipsToTheNextLevel) {
    // One other level is already skipped, which still leaves room for a skip. Level 4 is finished
    // so that the effect of the skip on it can be seen.
    Given({{1, S::Finished}, {2, S::Skipped}, {3, S::Unlocked}, {4, S::Finished}});
    Play(3);
    menu->OnSkipLevel();
    app.Step(1);
    ASSERT_TRUE(Alert().IsOpen());
    EXPECT_EQ(AlertText(), InGameMenu::kSkipQuestion);
    EXPECT_TRUE(CancelShown());
    // Cancelling changes no status and loads no scene, so the same question can be asked again
    // below.
    UINotificationMgr::I()->OnUserAlertMsg_Cancel();
    app.Step(1);
    EXPECT_EQ(At(3), S::Unlocked);
    EXPECT_EQ(app.scene().name(), "Level3");

    menu->OnSkipLevel();
    app.Step(1);
    // Confirming marks level 3 as skipped and sets level 4 to unlocked even though it was
    // finished, unlike a normal finish, which only unlocks a locked level.
    UINotificationMgr::I()->OnUserAlertMsg_Confirm();
    app.Step(1);
    EXPECT_EQ(At(3), S::Skipped);
    EXPECT_EQ(At(4), S::Unlocked);  // whatever it held
    EXPECT_EQ(app.scene().name(), "Level4");
    EXPECT_EQ(views, std::vector<std::string>{"LevelSkipped3"});
}

TEST_F(Level, ATwiceSkippedGameRefusesAThirdSkip) {
    // Levels 2 and 5 use up both skips. They need not be neighbours of the current level, as the
    // count covers the whole game.
    Given({{2, S::Skipped}, {5, S::Skipped}, {6, S::Unlocked}});
    Play(6);
    menu->OnSkipLevel();
    app.Step(1);
    ASSERT_TRUE(Alert().IsOpen());
    EXPECT_EQ(AlertText(), InGameMenu::kSkipRefused);
    EXPECT_FALSE(CancelShown());
    // The refusal has only a confirm button, and pressing it just closes the message: status,
    // scene and reports stay as they were.
    UINotificationMgr::I()->OnUserAlertMsg_Confirm();
    app.Step(1);
    EXPECT_EQ(At(6), S::Unlocked);
    EXPECT_EQ(app.scene().name(), "Level6");
    EXPECT_TRUE(views.empty());
}

TEST_F(Level, TheLastLevelCannotBeSkipped) {
    Given({{10, S::Unlocked}});
    Play(10);
    menu->OnSkipLevel();
    app.Step(1);
    ASSERT_TRUE(Alert().IsOpen());
    // The last level has its own message, separate from the refusal for too many skips.
    EXPECT_EQ(AlertText(), InGameMenu::kLastLevelSkip);
    EXPECT_FALSE(CancelShown());
    EXPECT_FALSE(app.store().HasKey("KEY_LevelFinishStatus11"));
}

TEST_F(Level, OnlyAnUnlockedLevelIsSkippedAndItsSkipButtonsGreyOtherwise) {
    Given({{4, S::Finished}});
    Play(4);
    menu->SetGamePause(true);  // the pause menu's skip button is checked when it shows
    app.Step(1);
    auto buttons = app.scene().FindObjectsOfType<ButtonLevelSkip>();
    // One button is on the preview and one on the pause menu, and both must be disabled.
    ASSERT_EQ(buttons.size(), 2u);
    for (ButtonLevelSkip* b : buttons) {
        EXPECT_FALSE(b->gameObject()->GetComponent<engine::Button>()->interactable());
        EXPECT_EQ(b->transform()->Find("Label")->gameObject()->GetComponent<engine::Label>()->color(),
                  (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    }
    // Calling the menu directly bypasses the disabled buttons. The question still appears, as the
    // status is checked only after the confirmation.
    menu->OnSkipLevel();
    app.Step(1);
    ASSERT_EQ(AlertText(), InGameMenu::kSkipQuestion);
    UINotificationMgr::I()->OnUserAlertMsg_Confirm();
    app.Step(1);
    // The text must match the logged line letter for letter, spelling included.
    EXPECT_TRUE(app.log().Contains("WARRING: Can't skip current level, It's not unlocked!"));
    EXPECT_EQ(At(4), S::Finished);
    EXPECT_EQ(app.scene().name(), "Level4");
}

TEST_F(Level, AnUnlockedLevelKeepsItsSkipButton) {
    Given({{4, S::Unlocked}});
    Play(4);
    // Pausing shows the pause menu, whose skip button checks the level's status at that moment.
    menu->SetGamePause(true);
    app.Step(1);
    auto buttons = app.scene().FindObjectsOfType<ButtonLevelSkip>();
    ASSERT_EQ(buttons.size(), 2u);  // on the preview and on the pause menu
    for (ButtonLevelSkip* b : buttons) EXPECT_TRUE(b->gameObject()->GetComponent<engine::Button>()->interactable());
}

TEST_F(Level, ALostLevelRestartsItselfAndLeavesForTheClassicMenu) {
    Given({{2, S::Unlocked}});
    Play(2);
    menu->onLevelPreviewFinish();
    // Forces the loss instead of playing to it, then lets two frames pass for the result menu to
    // open.
    GameManagerVornel::I()->ChangeGameStateToLoss();
    app.Step(2);
    engine::GameObject* result = engine::GameObject::Find("ResultMenu");
    ASSERT_TRUE(result && result->activeInHierarchy());
    Back();  // nothing over the result menu
    // A loss is no state of the in-game menu: it stays in the running state, and the back key must
    // not open the pause menu over the result.
    EXPECT_TRUE(menu->fsm_InGameMenu->isCurrentState<GameRun>());
    EXPECT_FALSE(Shown(menu->screens.Menu_Pause));
    app.TapScreen(Centre(result->transform()->Find("Card/RestartButton")->gameObject()));
    app.Step(3);
    EXPECT_EQ(app.scene().name(), "Level2");
    // The report names the restart by the scene's build index, not by the level number.
    EXPECT_EQ(views, std::vector<std::string>{"RestartLevel" + std::to_string(ClassicLevels::SceneIndexOf(2))});

    // Looked up again, because the menu found by Play went away with the scene that the restart
    // replaced.
    InGameMenu::Find()->QuitToMain();
    app.Step(1);
    EXPECT_EQ(app.scene().name(), "ClassicMainMenu");
}

}  // namespace
