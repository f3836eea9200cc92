#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "gameplay/GameState.hpp"
#include "persistence/AlphabetModel.hpp"
#include "persistence/LastGameStatsticsModel.hpp"
#include "persistence/LastSavedGameModel.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class GameStatsModel;
class InGameMenuManager2;

// The controller of one game scene: the counters of the game, its state and the letters selected.
// A requested state is acted on at the next frame tick.
class StateMachineBase : public engine::Component {
public:
    // True when the game is paused, false when it runs again.
    static inline engine::Event<bool> OnChangeGamePause;
    // True when a game is finished.
    static inline engine::Event<bool> OnChangeGameStatus;
    // Scaled time summed by the controllers' frame ticks since the last interstitial; kept across scenes.
    static inline double timeSinceLastInterstitial = 0;

    int curGameScore = 0;
    int curGameCoin = 0;
    int curGameCorrectWords = 0;
    int curGameIncorrectWords = 0;
    // Scaled time of every frame tick of this controller, in every state.
    double curGameplayTime = 0;
    // The play time the game is counted with in the lifetime record: curGameplayTime until the game is
    // stored there (at the loss), then what was stored.
    double CountedPlayTime() const { return lifetimeStatsStored_ ? countedPlayTime_ : curGameplayTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ChangeGameStateToPause() { m_CurrentGameState = GameState::PAUSE; }
    void ChangeGameStateToResume() { m_CurrentGameState = GameState::RESUME; }
    void ChangeGameStateToRestart() { m_CurrentGameState = GameState::RESTART; }
    void ChangeGameStateToSave() { m_CurrentGameState = GameState::SAVE; }
    void ChangeGameStateToLoss() { m_CurrentGameState = GameState::LOSS; }
    void ChangeGameStateToExit() { m_CurrentGameState = GameState::EXIT; }

    // Raises OnChangeGamePause.
    void SetGameLoopPause(bool pauseGameLoop);
    // Raises OnChangeGameStatus(true).
    void OnGameFinish();

    // The state the next frame tick acts on.
    GameState GetCurrentGameState() const { return m_CurrentGameState; }

    // Scene data: the in-game menus (HUD, pause menu, result menu).
    engine::Ref<InGameMenuManager2> m_MenuManager;
    // Scene data: the achievement notice, and the HUD widget it is shown under.
    engine::Template template_AchieveMsg;
    engine::Ref<engine::Transform> m_AchieveMsgParent;

protected:
    virtual void OnPlayGame() = 0;
    virtual void OnGameLoss() = 0;
    // Never invoked: focus changes do nothing to a game.
    virtual void OnGameFocusChange(bool focus) = 0;
    virtual void OnLoadGame(const std::vector<AlphabetModel>& alphabetList) = 0;
    virtual void OnSaveGame() = 0;

    void ChangeGameState(GameState gameState) { m_CurrentGameState = gameState; }
    // Reloads the game scene.
    virtual void OnGameRestart();
    // The five counters as the menus show them.
    GameStatsModel CurrentStats() const;
    // Shows the achievement's text as a notice over the field, replacing the notices of earlier frames
    // (those of this frame take it as one more line), and logs it.
    void ShowAchievementMsg(const std::string& curAchieveMsg);

    // At the end of a game (the loss, else the teardown), the first time only: the game becomes the
    // last game of the statistics, and what it has not yet added goes to the lifetime statistics.
    void StoreLifetimeStatsOnce();
    // Adds to the lifetime statistics what the game played since it last added to them, and the game
    // itself the first time. A save adds too, so a saved game's figures are counted once, whether the
    // game goes on, ends or is resumed.
    void AddToLifetimeStats();
    // The five counters as a record.
    LastGameStatsticsModel CurrentFigures() const;
    // The saved game read on creation when the game resumes one; none otherwise and once rebuilt.
    const std::optional<LastSavedGameModel>& GameToResume() const { return gameToResume_; }
    // The counters of a resumed game: the saved figures, which the lifetime statistics hold already.
    void ResumeFigures(const LastGameStatsticsModel& figures);

    LastGameStatsticsModel m_lastGameStatisticsData{0, 0, 0.0f, 0, 0};
    GameState m_CurrentGameState = GameState::PLAY;
    GameState m_OldGameState = GameState::IDLE;
    std::vector<engine::Ref<engine::GameObject>> m_SelectedAlphabetsList;
    std::string m_SelectedWord;

private:
    void onChangeGamePause(bool isGamePaused);
    void onChangeGameStatus(bool isGameFinished);
    void SaveGameStats();
    void CopyCountersToStats();
    void LoadSaveGame();
    void OnExit();

    int pauseListener_ = 0;
    int statusListener_ = 0;
    int minimiseListener_ = 0;
    bool lifetimeStatsStored_ = false;
    // What of this game the lifetime statistics hold, and whether they count it as a game.
    LastGameStatsticsModel lifetimeCounted_;
    int lifetimeCountedSeconds_ = 0;  // the whole seconds of it in "KEY_LifetimeGameplayTime"
    bool gameCounted_ = false;
    std::optional<LastSavedGameModel> gameToResume_;
    double countedPlayTime_ = 0;
};
