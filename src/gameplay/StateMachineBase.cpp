#include "gameplay/StateMachineBase.hpp"

#include <algorithm>

#include "online/kAdmobPlugin.hpp"

#include "audio/AudioMgr.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/app/Platform.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "gameplay/AchievementMsg.hpp"
#include "gameplay/GameStatsModel.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "menus/InGameMenu.hpp"
#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "persistence/kPrefs.hpp"

using engine::Time;

namespace {
constexpr int kGameSceneIndex = 1;
constexpr int kMainMenuSceneIndex = 0;
constexpr double kInterstitialPacingSeconds = 30.0;
constexpr const char* kAchieveMsgTag = "achieveMsg";
}  // namespace

void StateMachineBase::Awake() {
    if (PlayerPrefsManager::IsLoadButtonClicked() != 0) {
        m_CurrentGameState = GameState::LOAD;
        PlayerPrefsManager::SetLoadButtonClicked(0);
        // Read now: the start hook restores its figures before the spawner draws its first word.
        gameToResume_ = PlayerPrefsManager::GetLastSavedGame();
    }
}

void StateMachineBase::Start() { engine::Device::KeepScreenAwake(true); }

// The events outlive this component and the listeners capture this, so each one added here must be
// removed in OnDisable.
void StateMachineBase::OnEnable() {
    pauseListener_ = OnChangeGamePause.Add([this](bool paused) { onChangeGamePause(paused); });
    statusListener_ = OnChangeGameStatus.Add([this](bool finished) { onChangeGameStatus(finished); });
    // A game is not lost while nobody can see it: minimised, a running game pauses behind its menu.
    minimiseListener_ = engine::Platform::Minimised().Add([this](bool minimised) {
        // Only PLAY is replaced: in another state the write could overwrite a request not yet
        // acted on. Coming back does not resume; the player does that from the menu.
        if (minimised && m_CurrentGameState == GameState::PLAY) ChangeGameStateToPause();
    });
}

void StateMachineBase::OnDisable() {
    OnChangeGamePause.Remove(pauseListener_);
    OnChangeGameStatus.Remove(statusListener_);
    engine::Platform::Minimised().Remove(minimiseListener_);
    pauseListener_ = statusListener_ = minimiseListener_ = 0;
}

void StateMachineBase::OnDestroy() {
    // Covers a game left by restart or exit; after a loss the figures are already stored and this
    // does nothing.
    StoreLifetimeStatsOnce();
    // The screen may sleep again once no game is running.
    engine::Device::KeepScreenAwake(false);
}

void StateMachineBase::Update() {
    // Both clocks add scaled time, so they stand still while the time scale is 0.
    timeSinceLastInterstitial += Time::deltaTime;
    curGameplayTime += Time::deltaTime;

    // Logs a state when a tick meets it, so a request overwritten before the tick never appears.
    if (m_CurrentGameState != m_OldGameState) {
        engine::Log::Info(ToString(m_CurrentGameState));
        m_OldGameState = m_CurrentGameState;
    }

    // The follow-up state is written after the work, so a request made during a one-frame state is lost.
    switch (m_CurrentGameState) {
        case GameState::IDLE:
        case GameState::WON:
            break;
        case GameState::PLAY:
            // No follow-up state is written here, so a change OnPlayGame makes, such as to a loss,
            // stands for the next tick.
            OnPlayGame();
            break;
        case GameState::PAUSE:
            Time::timeScale = 0;
            SaveGameStats();
            if (InGameMenuManager2* menus = m_MenuManager.Get()) {
                if (menus->m_PauseMenu) menus->m_PauseMenu->SetActive(true);
                menus->SetPauseMenuData(CurrentStats());
            }
            // The music ducks under this pause menu as under the older one.
            SetGameLoopPause(true);
            // IDLE makes the pause work run once; the game then waits there until a button
            // requests another state.
            m_CurrentGameState = GameState::IDLE;
            break;
        case GameState::RESUME:
            if (InGameMenuManager2* menus = m_MenuManager.Get())
                if (menus->m_PauseMenu) menus->m_PauseMenu->SetActive(false);
            SetGameLoopPause(false);
            Time::timeScale = 1;
            m_CurrentGameState = GameState::PLAY;
            break;
        case GameState::RESTART:
            // A restart from the pause menu finds time stopped. The time scale is global, so
            // without this the new scene would start frozen; EXIT does the same.
            Time::timeScale = 1;
            OnGameRestart();
            break;
        case GameState::LOSS:
            OnGameLoss();
            // Stored now, so a crash or a killed window on the result menu loses nothing.
            StoreLifetimeStatsOnce();
            m_CurrentGameState = GameState::IDLE;
            break;
        case GameState::LOAD:
            LoadSaveGame();
            // Play follows even when there was no saved game to rebuild.
            m_CurrentGameState = GameState::PLAY;
            break;
        case GameState::SAVE:
            OnSaveGame();
            m_CurrentGameState = GameState::IDLE;
            break;
        case GameState::EXIT:
            Time::timeScale = 1;
            OnExit();
            break;
    }
}

void StateMachineBase::SetGameLoopPause(bool pauseGameLoop) { OnChangeGamePause.Invoke(pauseGameLoop); }

void StateMachineBase::OnGameFinish() { OnChangeGameStatus.Invoke(true); }

void StateMachineBase::ShowAchievementMsg(const std::string& curAchieveMsg) {
    // A notice of this frame takes the text as one more line; older notices go, handing on what they
    // have not shown yet.
    AchievementMsg* current = nullptr;
    // Lines not yet shown are gathered before their notice is destroyed, then put on the new
    // notice ahead of the new text, which keeps them in the order they were earned.
    std::vector<std::string> carried;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(kAchieveMsgTag)) {
        // A notice destroyed earlier in this frame can still be found by tag; taking its lines
        // again would show them twice.
        if (go->IsDestroying()) continue;
        auto* msg = go->GetComponent<AchievementMsg>();
        // Two achievements in one frame share a notice: the second call finds the one the first
        // created and adds its line there.
        if (msg && !current && msg->createdFrame() == Time::frameCount) {
            current = msg;
            continue;
        }
        if (msg)
            for (auto& line : msg->PendingLines()) carried.push_back(std::move(line));
        engine::Destroy(go);
    }
    if (!current && template_AchieveMsg.valid()) {
        if (engine::GameObject* go = engine::Instantiate(template_AchieveMsg, m_AchieveMsgParent.Get())) {
            go->SetTag(kAchieveMsgTag);
            current = go->GetComponent<AchievementMsg>();
            // One chime a notice, however many lines it takes this frame.
            if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_Achievement, 1.0f, 1.0f);
        }
    }
    if (current) {
        for (const auto& line : carried) current->AddLine(line);
        current->AddLine(curAchieveMsg);
    }
    engine::Log::Info("Achievement msg need to word => " + curAchieveMsg);
}

// Runs for each raise of the pause event, whether from this state machine or from another caller
// of SetGameLoopPause.
void StateMachineBase::onChangeGamePause(bool isGamePaused) {
    Time::timeScale = isGamePaused ? 0 : 1;
    if (isGamePaused) SaveGameStats();
}

void StateMachineBase::onChangeGameStatus(bool isGameFinished) {
    // The clock is static, so short games add up: after two games of 20 seconds the second finish
    // can show an interstitial. It is reset before the request, so the wait restarts whether or
    // not an ad appears.
    if (engine::TimeExceeded(timeSinceLastInterstitial, kInterstitialPacingSeconds)) {
        timeSinceLastInterstitial = 0;
        kAdmobPlugin::ShowInterstitial();
    }
    // Where the scene has the classic in-game menu, the level is won.
    if (isGameFinished)
        if (InGameMenu* menu = InGameMenu::Find()) menu->EnterGameWin();
}

void StateMachineBase::CopyCountersToStats() { m_lastGameStatisticsData = CurrentFigures(); }

LastGameStatsticsModel StateMachineBase::CurrentFigures() const {
    return LastGameStatsticsModel(curGameScore, curGameCoin, static_cast<float>(curGameplayTime), curGameCorrectWords,
                                  curGameIncorrectWords);
}

void StateMachineBase::ResumeFigures(const LastGameStatsticsModel& figures) {
    curGameScore = figures.Score();
    curGameCoin = figures.Coins();
    curGameplayTime = figures.Time();
    curGameCorrectWords = figures.CorrectWords();
    curGameIncorrectWords = figures.InCorrectWords();
    lifetimeCounted_ = figures;
    lifetimeCountedSeconds_ = static_cast<int>(figures.Time());
    gameCounted_ = true;
}

// Returns a snapshot by value and leaves m_lastGameStatisticsData alone, so filling a menu does
// not alter what gets stored.
GameStatsModel StateMachineBase::CurrentStats() const {
    return GameStatsModel(curGameScore, curGameCoin, static_cast<float>(curGameplayTime), curGameCorrectWords,
                          curGameIncorrectWords);
}

// Writes the figures twice, as separate keys and as one record. The separate play time drops the
// fraction, 59.9 becoming 59, while the record keeps it as a float.
void StateMachineBase::SaveGameStats() {
    using Stats = D::Keys::GameStats;
    using Words = D::Keys::WordStats;
    kPrefs::SetInt(Stats::LastGameScore, curGameScore, false);
    kPrefs::SetInt(Stats::LastGameplayTime, static_cast<int>(curGameplayTime), false);
    kPrefs::SetInt(Stats::LastGameCoin, curGameCoin, false);
    kPrefs::SetInt(Words::LastGameCorrectWordsCount, curGameCorrectWords, false);
    kPrefs::SetInt(Words::LastGameIncorrectWordsCount, curGameIncorrectWords, false);
    CopyCountersToStats();
    PlayerPrefsManager::SetLastGameStatistics(m_lastGameStatisticsData);
}

void StateMachineBase::AddToLifetimeStats() {
    using Stats = D::Keys::GameStats;
    CopyCountersToStats();
    const LastGameStatsticsModel& now = m_lastGameStatisticsData;
    const LastGameStatsticsModel& was = lifetimeCounted_;
    auto gain = [](int a, int b) { return std::max(0, a - b); };
    const LastGameStatsticsModel part(gain(now.Score(), was.Score()), gain(now.Coins(), was.Coins()),
                                      std::max(0.0f, now.Time() - was.Time()),
                                      gain(now.CorrectWords(), was.CorrectWords()),
                                      gain(now.InCorrectWords(), was.InCorrectWords()));
    const int games = gameCounted_ ? 0 : 1;
    kPrefs::SetInt(Stats::LifetimeScore, part.Score(), true);
    // Whole seconds of the totals, so that the parts add up to the truncated time of the whole game.
    // Taken from the clock itself: its float copy can round 599.99 s up to 600.
    const int wholeSeconds = static_cast<int>(std::min(curGameplayTime, 2147483647.0));
    kPrefs::SetInt(Stats::LifetimeGameplayTime, gain(wholeSeconds, lifetimeCountedSeconds_), true);
    kPrefs::SetInt(Stats::LifetimeCoin, part.Coins(), true);
    if (games) kPrefs::SetInt(Stats::TotalGamePlayed, games, true);
    PlayerPrefsManager::SetLifeTimeStatistics(part, games);
    lifetimeCounted_ = now;
    lifetimeCountedSeconds_ = wholeSeconds;
    gameCounted_ = true;
}

void StateMachineBase::StoreLifetimeStatsOnce() {
    if (lifetimeStatsStored_) return;
    lifetimeStatsStored_ = true;
    // The statistics' last game is the one played last, also when it was never paused.
    countedPlayTime_ = curGameplayTime;
    SaveGameStats();
    AddToLifetimeStats();
}

void StateMachineBase::LoadSaveGame() {
    // No saved game: nothing to rebuild, the game starts as a new one.
    if (gameToResume_) OnLoadGame(gameToResume_->GetList());
    gameToResume_.reset();
}

void StateMachineBase::OnGameRestart() { engine::SceneManager::LoadScene(kGameSceneIndex); }

void StateMachineBase::OnExit() { engine::SceneManager::LoadScene(kMainMenuSceneIndex); }
