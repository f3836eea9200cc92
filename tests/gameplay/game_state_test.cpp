// The game controller's state table, its statistics and the interstitial clock, on the real game scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/prefs/Json.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/InGamePauseMenuManager.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/SceneParts.hpp"
#include "support/GameSceneFixture.hpp"
#include "support/TestApp.hpp"

using engine::Time;

namespace {

// Positions of the scenes in the list from MakeBuildList(); they must follow its order.
constexpr int kMainMenu = 0;
constexpr int kGame = 1;

// Compares the text with the names of states 0 to 9. A state with a higher number needs this range
// widened, or LoggedStates() will silently leave it out.
bool IsStateName(const std::string& s) {
    for (int i = 0; i <= 9; ++i)
        if (s == ToString(static_cast<GameState>(i))) return true;
    return false;
}

class GameStateTest : public ::testing::Test {
protected:
    // The clock is a static member, so it outlives the scene and the app and would carry seconds
    // from one test into the next.
    void SetUp() override { StateMachineBase::timeSinceLastInterstitial = 0; }

    // Starts the app in the game scene and returns that scene's controller. The reference stands
    // for this scene only: after a restart or an exit, ask GameManagerVornel::I() again.
    GameManagerVornel& LoadGame() {
        app.LoadBuildList(MakeBuildList(), kGame);
        GameManagerVornel* g = GameManagerVornel::I();
        EXPECT_NE(g, nullptr);
        return *g;
    }
    // The state names the controller logged, in order.
    std::vector<std::string> LoggedStates() {
        std::vector<std::string> out;
        // Only lines that are exactly a state name count, so the controller's other log lines do
        // not disturb the order.
        for (auto& l : app.log().Lines())
            if (IsStateName(l.text)) out.push_back(l.text);
        return out;
    }
    // Reads a stored JSON record. Missing or broken text fails the test and yields an empty
    // object, so the callers' value(key, -1) lookups return their defaults and fail plainly.
    engine::ordered_json Record(const char* key) {
        auto j = engine::ParseJson(app.store().GetString(key));
        EXPECT_TRUE(j.has_value()) << key;
        return j.value_or(engine::ordered_json::object());
    }

    test::TestApp app{7};
};

// The request only sets the next state; the following frame does the work of PAUSE, which freezes
// time, saves the figures and moves on to IDLE.
TEST_F(GameStateTest, PauseFreezesTimeSavesLastGameAndGoesIdle) {
    GameManagerVornel& game = LoadGame();
    app.RunFor(2.5);
    game.curGameScore = 42;
    game.curGameCoin = 6;
    game.curGameCorrectWords = 3;
    game.curGameIncorrectWords = 1;
    game.ChangeGameStateToPause();
    app.Step();
    EXPECT_EQ(Time::timeScale, 0.0);
    EXPECT_EQ(game.GetCurrentGameState(), GameState::IDLE);
    // Read after the pause frame and compared after one more frame, so it would show any time
    // added while idle.
    const double played = game.curGameplayTime;
    app.Step();
    // A state's name is logged by the frame that runs it. After the first frame the state was
    // already IDLE, but its name appears only with the second.
    EXPECT_EQ(LoggedStates(), (std::vector<std::string>{"PLAY", "PAUSE", "IDLE"}));
    EXPECT_EQ(game.curGameplayTime, played) << "no play time passes while paused";

    auto& s = app.store();
    EXPECT_EQ(s.GetInt("KEY_LastGameScore", -1), 42);
    EXPECT_EQ(s.GetInt("KEY_LastGameplayTime", -1), static_cast<int>(played));
    // The integer key holds whole seconds, so about 2.5 seconds of play are stored as 2. The JSON
    // record below keeps the fraction.
    EXPECT_EQ(s.GetInt("KEY_LastGameplayTime", -1), 2);
    EXPECT_EQ(s.GetInt("KEY_LastGameCoin", -1), 6);
    EXPECT_EQ(s.GetInt("KEY_LastGameCorrectWordsCount", -1), 3);
    EXPECT_EQ(s.GetInt("KEY_LastGameIncorrectWordsCount", -1), 1);
    auto rec = Record("last_game_statistics");
    EXPECT_EQ(rec.value("score", -1), 42);
    EXPECT_EQ(rec.value("coins", -1), 6);
    EXPECT_NEAR(rec.value("time", -1.0), played, 1e-3);
    EXPECT_EQ(rec.value("correctWords", -1), 3);
    EXPECT_EQ(rec.value("inCorrectWords", -1), 1);
}

// Pause opens the pause menu with the figures of that moment, resume closes it; a loss opens the result menu.
TEST(GameMenus, PauseAndLossOpenTheirMenusWithTheFigures) {
    test::GameWithUI g;
    InGameMenuManager2& menus = *g.ui.m_MenuManager;
    g.app.RunFor(65.0);
    g.game->curGameScore = 40;
    g.game->curGameCoin = 12;
    g.game->ChangeGameStateToPause();
    g.app.Step();
    EXPECT_TRUE(menus.IsPauseMenuOpen());
    EXPECT_EQ(g.ui.pauseMenu->m_ScoreText->text(), "40");
    EXPECT_EQ(g.ui.pauseMenu->m_CoinText->text(), "12");
    // 65 seconds are 1 minute and 5 seconds, with the seconds padded to two digits.
    EXPECT_EQ(g.ui.pauseMenu->m_TimeText->text(), "1:05");
    g.game->ChangeGameStateToResume();
    g.app.Step();
    EXPECT_FALSE(menus.IsPauseMenuOpen());
    EXPECT_EQ(Time::timeScale, 1.0);

    // Changed after the resume, so that 58 in the result menu proves it takes the figures at the
    // loss and not the 40 seen by the pause menu.
    g.game->curGameScore = 58;
    g.game->ChangeGameStateToLoss();
    g.app.Step();
    EXPECT_TRUE(menus.IsResultMenuOpen());
    EXPECT_FALSE(menus.IsPauseMenuOpen());
    EXPECT_EQ(g.ui.resultMenu->m_ScoreText->text(), "58");
    EXPECT_EQ(g.ui.resultMenu->m_CoinText->text(), "12");
}

// A sequence of requests, each followed by some frames; the logged states and the time scale after.
struct Transition {
    const char* name;
    // Set just before the first request. A value other than 1 shows whether a state resets the
    // time scale or leaves it alone.
    double startScale;
    // Each step is a request method and the number of frames to run after it.
    std::vector<std::pair<void (StateMachineBase::*)(), int>> steps;
    std::vector<std::string> logged;
    GameState final;
    double timeScale;
};
void PrintTo(const Transition& c, std::ostream* os) { *os << c.name; }

class GameStateTransitions : public GameStateTest, public ::testing::WithParamInterface<Transition> {};

// Runs a row's requests on the real scene. The log shows the path taken, while the final state and
// time scale show where it ended.
TEST_P(GameStateTransitions, FollowTheTable) {
    const Transition& t = GetParam();
    GameManagerVornel& game = LoadGame();
    // This frame runs and logs PLAY, which is why every expected log begins with it.
    app.Step();
    Time::timeScale = t.startScale;
    for (auto& [request, frames] : t.steps) {
        (game.*request)();
        app.Step(frames);
    }
    EXPECT_EQ(LoggedStates(), t.logged);
    EXPECT_EQ(game.GetCurrentGameState(), t.final);
    EXPECT_EQ(Time::timeScale, t.timeScale);
}

using SMB = StateMachineBase;
// Two frames after a request let the one-frame state run and the state after it be logged. The
// resume from fast time runs only one, so its log ends at RESUME although the state is already
// PLAY. Saving and losing leave the time scale as it was: a save during a pause keeps 0 and a loss
// at 0.8 keeps 0.8. Only a resume puts it back to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateTransitions,
    ::testing::Values(
        Transition{"SaveWhilePlaying", 1.0, {{&SMB::ChangeGameStateToSave, 2}}, {"PLAY", "SAVE", "IDLE"},
                   GameState::IDLE, 1.0},
        Transition{"SaveWhilePausedThenResume",
                   1.0,
                   {{&SMB::ChangeGameStateToPause, 2}, {&SMB::ChangeGameStateToSave, 2}, {&SMB::ChangeGameStateToResume, 2}},
                   {"PLAY", "PAUSE", "IDLE", "SAVE", "IDLE", "RESUME", "PLAY"},
                   GameState::PLAY,
                   1.0},
        Transition{"SaveWhilePausedKeepsTimeFrozen",
                   1.0,
                   {{&SMB::ChangeGameStateToPause, 2}, {&SMB::ChangeGameStateToSave, 2}},
                   {"PLAY", "PAUSE", "IDLE", "SAVE", "IDLE"},
                   GameState::IDLE,
                   0.0},
        Transition{"ResumeWhilePlayingEndsFastTime", 1.5, {{&SMB::ChangeGameStateToResume, 1}}, {"PLAY", "RESUME"},
                   GameState::PLAY, 1.0},
        Transition{"LossGoesIdleAndKeepsTime", 0.8, {{&SMB::ChangeGameStateToLoss, 2}}, {"PLAY", "LOSS", "IDLE"},
                   GameState::IDLE, 0.8}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Restart and main menu leave the scene; the next scene runs at time scale 1 even from a paused game.
struct Leave {
    const char* name;
    void (StateMachineBase::*request)();
    const char* nextScene;
};
void PrintTo(const Leave& c, std::ostream* os) { *os << c.name; }
class GameStateLeave : public GameStateTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(GameStateLeave, FromPauseRunsTheNextSceneAtTimeScaleOne) {
    GameManagerVornel& game = LoadGame();
    // Taken before the scene changes, to tell the old controller from the new one afterwards.
    const uint64_t first = game.InstanceId();
    app.Step();
    game.ChangeGameStateToPause();
    app.Step(2);
    // Time has to be frozen at this point, or the check for 1.0 after the scene change would prove
    // nothing.
    ASSERT_EQ(Time::timeScale, 0.0);
    (game.*GetParam().request)();
    app.Step();
    ASSERT_EQ(app.scene().name(), GetParam().nextScene);
    EXPECT_EQ(Time::timeScale, 1.0);
    GameManagerVornel* next = GameManagerVornel::I();
    // A restart loads the same scene again with a new controller that is already playing. The main
    // menu has no controller, so I() must return null there and not the old one.
    if (std::string(GetParam().nextScene) == "Scene1") {
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->InstanceId(), first);
        EXPECT_EQ(next->GetCurrentGameState(), GameState::PLAY);
    } else {
        EXPECT_EQ(next, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GameStateLeave,
                         ::testing::Values(Leave{"Restart", &SMB::ChangeGameStateToRestart, "Scene1"},
                                           Leave{"MainMenu", &SMB::ChangeGameStateToExit, "MainMenu"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A controller that requests a pause once, from inside the work of one state, as a button pressed
// during that work would.
class RequestingGame : public GameManagerVornel {
public:
    // No hook below reports WON, so by default no request is made until a test picks a state.
    GameState requestIn = GameState::WON;

protected:
    // Each hook does the base class's work first and requests the pause after it, so the request
    // comes before the state machine goes on from the hook.
    void OnPlayGame() override {
        GameManagerVornel::OnPlayGame();
        RequestOnce(GameState::PLAY);
    }
    void OnGameLoss() override {
        GameManagerVornel::OnGameLoss();
        RequestOnce(GameState::LOSS);
    }
    void OnSaveGame() override {
        GameManagerVornel::OnSaveGame();
        RequestOnce(GameState::SAVE);
    }
    void OnLoadGame(const std::vector<AlphabetModel>& list) override {
        GameManagerVornel::OnLoadGame(list);
        RequestOnce(GameState::LOAD);
    }

private:
    // `work`: the state whose work is running.
    void RequestOnce(GameState work) {
        // A hook can run again in later frames, as PLAY does; the flag keeps it to one request.
        if (done_ || work != requestIn) return;
        done_ = true;
        ChangeGameStateToPause();
    }
    bool done_ = false;
};

struct InWork {
    const char* name;
    GameState requestIn;
    void (StateMachineBase::*enter)();  // null: the state the scene starts in
    std::vector<std::string> logged;
    GameState after;
};
void PrintTo(const InWork& c, std::ostream* os) { *os << c.name; }
class GameStateRequestInWork : public GameStateTest, public ::testing::WithParamInterface<InWork> {};

// Checks which requests survive when made during a state's own work. The one-frame states set
// their next state after that work and so replace the pause. PLAY sets none, so the pause stands.
TEST_P(GameStateRequestInWork, OneFrameStatesOverwriteItPlayActsOnIt) {
    const InWork& p = GetParam();
    // The controller starts in LOAD only when it finds this flag, so the flag and the saved game
    // are stored before the scene is built.
    if (p.requestIn == GameState::LOAD) {
        app.store().SetInt("load_button_clicked", 1);
        app.store().SetString("last_saved_game", R"({"id":"save_last_game_id","alphabetList":[]})");
    }
    RequestingGame* game = nullptr;
    // Builds a small scene by hand, because the one in the build list would create the ordinary
    // controller and not RequestingGame.
    app.Load(
        [&](engine::Scene& scene) {
            AddMainCamera(scene);
            AddPrefsObjects(scene);
            game = scene.CreateGameObject("GameManager")->AddComponent<RequestingGame>();
            game->textResource_Dictionary = WordListResource();
            // Set while the scene is still being built, so it is in place before any frame runs a
            // hook.
            game->requestIn = p.requestIn;
        },
        "Scene1");
    app.Step();
    // LOAD and PLAY are reached by starting the scene, so their rows have no request to make here.
    if (p.enter) (game->*p.enter)();
    app.Step(2);
    EXPECT_EQ(LoggedStates(), p.logged);
    EXPECT_EQ(game->GetCurrentGameState(), p.after);
}

// For Loss, Save and Load, PAUSE must be missing from the log, which shows that the request was
// dropped and not merely delayed.
INSTANTIATE_TEST_SUITE_P(
    Table, GameStateRequestInWork,
    ::testing::Values(
        InWork{"Loss", GameState::LOSS, &SMB::ChangeGameStateToLoss, {"PLAY", "LOSS", "IDLE"}, GameState::IDLE},
        InWork{"Save", GameState::SAVE, &SMB::ChangeGameStateToSave, {"PLAY", "SAVE", "IDLE"}, GameState::IDLE},
        InWork{"Load", GameState::LOAD, nullptr, {"LOAD", "PLAY"}, GameState::PLAY},
        // A request made while playing is acted on at the next tick.
        InWork{"Play", GameState::PLAY, nullptr, {"PLAY", "PAUSE", "IDLE"}, GameState::IDLE}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(GameStateTest, CreationTakesTheScreenSizeInWorldUnits) {
    GameManagerVornel& game = LoadGame();
    // 540 x 960 pixels shown as 5.625 x 10 units around the camera at x 0.
    EXPECT_FLOAT_EQ(game.GetScreenSize().x, 2.8125f);
    // The size is measured from the centre: 960 pixels over 10 units is 96 pixels a unit, so the
    // screen is 5.625 by 10 units and the halves are 2.8125 and 5.
    EXPECT_FLOAT_EQ(game.GetScreenSize().y, 5.0f);
    EXPECT_FLOAT_EQ(game.m_ScreenHalfSize, 2.8125f);
    EXPECT_TRUE(app.log().Contains("m_ScreenHalfSize = 2.8125"));
}

TEST_F(GameStateTest, StartSetsUpTheGame) {
    // The setting is stored as text, not as a number, and must be there before the scene loads
    // because the controller reads it while starting.
    app.store().SetString("KEY_IsVibrationEnabled", "false");
    GameManagerVornel& game = LoadGame();
    app.Step();
    // The level of a score of 0, announced by the first tick in PLAY.
    EXPECT_EQ(game.curLevel, 1);
    EXPECT_EQ(game.oldLevel, 1);
    EXPECT_TRUE(game.isReadyToSelectAlphabet);
    EXPECT_TRUE(game.isUpdateHighestScore);
    EXPECT_FALSE(game.isVibrationEnabled);
    EXPECT_TRUE(game.dictionary().Contains("WORD"));
    EXPECT_EQ(GameManagerVornel::I(), &game);
}

// The clock only runs in the controllers' frame ticks, on scaled time.
struct Pacing {
    const char* name;
    // Time spent in the main menu before the game scene loads.
    double menuSeconds;
    double gameSeconds;
    // Whether finishing the game sets the clock back to 0.
    bool resets;
};
void PrintTo(const Pacing& c, std::ostream* os) { *os << c.name; }
class InterstitialClock : public GameStateTest, public ::testing::WithParamInterface<Pacing> {};

TEST_P(InterstitialClock, ResetsOnlyAfterThirtySecondsOfGame) {
    const Pacing& p = GetParam();
    app.LoadBuildList(MakeBuildList(), kMainMenu);
    app.RunFor(p.menuSeconds);
    EXPECT_EQ(StateMachineBase::timeSinceLastInterstitial, 0.0) << "no controller, no clock";
    // The scene change takes effect in the next frame, so the step below must come before the
    // controller is looked up.
    engine::SceneManager::LoadScene(kGame);
    app.Step();
    GameManagerVornel* game = GameManagerVornel::I();
    ASSERT_NE(game, nullptr);
    app.RunFor(p.gameSeconds);
    const double before = StateMachineBase::timeSinceLastInterstitial;
    // The tolerance is three frames of 1/60 second, which leaves room for the frame that loaded
    // the scene.
    EXPECT_NEAR(before, p.gameSeconds, 0.05);
    // Called directly, without a frame in between, so the clock can be compared exactly with the
    // value read before.
    game->OnGameFinish();
    if (p.resets)
        EXPECT_EQ(StateMachineBase::timeSinceLastInterstitial, 0.0);
    else
        EXPECT_EQ(StateMachineBase::timeSinceLastInterstitial, before);
}

// 20 seconds keep the clock and 31 reset it. In the last row, 40 menu seconds and 5 game seconds
// would pass 30 if menu time counted; the clock must stay near 5.
INSTANTIATE_TEST_SUITE_P(Table, InterstitialClock,
                         ::testing::Values(Pacing{"TwentySeconds", 0, 20, false}, Pacing{"ThirtyOneSeconds", 0, 31, true},
                                           Pacing{"MenuTimeDoesNotCount", 40, 5, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(GameStateTest, PausedTimeDoesNotRunTheInterstitialClock) {
    GameManagerVornel& game = LoadGame();
    app.RunFor(1);
    game.SetGameLoopPause(true);
    EXPECT_EQ(Time::timeScale, 0.0);
    const double before = StateMachineBase::timeSinceLastInterstitial;
    // Run in unscaled time because scaled time stands still here. The 40 seconds alone would pass
    // the limit of 30 if the clock counted them.
    app.RunForUnscaled(40);
    EXPECT_EQ(StateMachineBase::timeSinceLastInterstitial, before);
    game.OnGameFinish();
    // The clock still holds about 1 second, so finishing the game must not reset it.
    EXPECT_EQ(StateMachineBase::timeSinceLastInterstitial, before);
    game.SetGameLoopPause(false);
    EXPECT_EQ(Time::timeScale, 1.0);
}

TEST_F(GameStateTest, PauseNoticeSavesTheLastGame) {
    GameManagerVornel& game = LoadGame();
    app.RunFor(1.5);
    game.curGameScore = 9;
    // No frame follows the notice, so freezing time and saving must both happen inside this call.
    StateMachineBase::OnChangeGamePause.Invoke(true);
    EXPECT_EQ(Time::timeScale, 0.0);
    EXPECT_EQ(app.store().GetInt("KEY_LastGameScore", -1), 9);
    // 1.5 seconds of play, stored as whole seconds.
    EXPECT_EQ(app.store().GetInt("KEY_LastGameplayTime", -1), 1);
    EXPECT_EQ(Record("last_game_statistics").value("score", -1), 9);
}

// Follows one game into the lifetime totals, which are kept twice: as separate integer keys and as
// one JSON record. Both must agree.
TEST_F(GameStateTest, OneGameFromStartToRestartCountsOnce) {
    GameManagerVornel& game = LoadGame();
    app.RunFor(3.0);
    game.curGameScore = 25;
    game.curGameCoin = 4;
    game.curGameCorrectWords = 2;
    game.curGameIncorrectWords = 5;
    // The restart is what adds the finished game to the totals, in the frame that also loads the
    // next scene.
    game.ChangeGameStateToRestart();
    app.Step();
    ASSERT_EQ(app.scene().name(), "Scene1");
    auto& s = app.store();
    EXPECT_EQ(s.GetInt("KEY_TotalGamePlayed", -1), 1);
    EXPECT_EQ(s.GetInt("KEY_LifetimeScore", -1), 25);
    EXPECT_EQ(s.GetInt("KEY_LifetimeCoin", -1), 4);
    EXPECT_EQ(s.GetInt("KEY_LifetimeGameplayTime", -1), 3);
    auto life = Record("life_time_statistics");
    EXPECT_EQ(life.value("totalGames", -1), 1);
    EXPECT_EQ(life.value("score", -1), 25);
    EXPECT_EQ(life.value("coins", -1), 4);
    EXPECT_EQ(life.value("correctWords", -1), 2);
    EXPECT_EQ(life.value("inCorrectWords", -1), 5);
    EXPECT_NEAR(life.value("time", -1.0), 3.0, 0.05);
    // The new game has not been counted yet.
    app.RunFor(1.0);
    // A game is counted when it is left, not when it starts, so a second of the new game leaves
    // the total at 1.
    EXPECT_EQ(s.GetInt("KEY_TotalGamePlayed", -1), 1);
}

TEST_F(GameStateTest, TheLifetimeWholeSecondsAreThoseOfTheClockNotOfItsFloatCopy) {
    GameManagerVornel& game = LoadGame();
    app.RunFor(1.0);
    Time::timeScale = 0;  // the restart's frame adds nothing to the clock
    // Floats just below 64 are about 0.000004 apart, so this value rounds to 60 as a float. Cut to
    // whole seconds it is 59 from the double but would be 60 from the copy.
    game.curGameplayTime = 59.999999999;  // a float copy of it reads 60
    game.ChangeGameStateToRestart();
    app.Step();
    EXPECT_EQ(app.store().GetInt("KEY_LifetimeGameplayTime", -1), 59);
    // The record keeps the fraction, so it reads as 60 within the tolerance while the integer key
    // says 59.
    EXPECT_NEAR(Record("life_time_statistics").value("time", -1.0), 60.0, 1e-3);
}

TEST_F(GameStateTest, GameResumedFromASaveStartsWithZeroCounters) {
    app.store().SetInt("load_button_clicked", 1);
    app.store().SetString("last_saved_game", R"({"id":"save_last_game_id","alphabetList":[]})");
    // Figures other than zero are stored on purpose: if the resumed game took them over, the zero
    // checks below would fail.
    app.store().SetString("last_game_statistics",
                          R"({"score":120,"coins":7,"time":95.5,"correctWords":6,"inCorrectWords":2})");
    GameManagerVornel& game = LoadGame();
    EXPECT_EQ(game.GetCurrentGameState(), GameState::LOAD);
    EXPECT_EQ(app.store().GetInt("load_button_clicked", -1), 0) << "the flag is used once";
    app.Step();
    // The frame has run LOAD and already switched to PLAY, whose name is logged only by the next
    // frame.
    EXPECT_EQ(LoggedStates(), (std::vector<std::string>{"LOAD"}));
    EXPECT_EQ(game.GetCurrentGameState(), GameState::PLAY);
    EXPECT_EQ(game.curGameScore, 0);
    EXPECT_EQ(game.curGameCoin, 0);
    EXPECT_EQ(game.curGameCorrectWords, 0);
    EXPECT_EQ(game.curGameIncorrectWords, 0);
    // One frame of 1/60 second has been played, so the time starts from 0 and not from the stored
    // 95.5.
    EXPECT_NEAR(game.curGameplayTime, 1.0 / 60.0, 1e-9);
}

// The flag alone is enough to enter LOAD. With no saved game to read, the state still moves on to
// PLAY and does not get stuck.
TEST_F(GameStateTest, LoadWithoutASavedGameStartsANewGame) {
    app.store().SetInt("load_button_clicked", 1);
    GameManagerVornel& game = LoadGame();
    app.Step(2);
    EXPECT_EQ(LoggedStates(), (std::vector<std::string>{"LOAD", "PLAY"}));
    EXPECT_EQ(game.GetCurrentGameState(), GameState::PLAY);
}

}  // namespace
