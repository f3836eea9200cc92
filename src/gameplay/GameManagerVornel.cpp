#include "gameplay/GameManagerVornel.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "gameplay/GameConstants.hpp"
#include "online/AdManager.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"

GameManagerVornel::GameManagerVornel() = default;
GameManagerVornel::~GameManagerVornel() = default;

GameManagerVornel* GameManagerVornel::I() {
    if (!instance) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        instance = scene ? scene->FindObjectOfType<GameManagerVornel>() : nullptr;
    }
    return instance.Get();
}

void GameManagerVornel::Awake() {
    StateMachineBase::Awake();

    if (engine::Camera* cam = engine::Camera::main()) {
        m_ScreenSize = cam->ScreenToWorldPoint(
            glm::vec3(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height), 0.0f));
    } else {
        engine::Log::Error("GameManagerVornel: the scene has no main camera; the play field size is unknown");
    }
    CreateRaycaster(glm::vec3(m_ScreenSize.x, m_ScreenSize.y, 0.0f));
    // Spawner: CreateInstitiatePoints(m_ScreenSize).
    m_ScreenHalfSize = m_ScreenSize.x;
    engine::Log::Info(fmt::format("m_ScreenHalfSize = {}", m_ScreenHalfSize));
    // AdManager::InitAds().
}

void GameManagerVornel::Start() {
    StateMachineBase::Start();
    isVibrationEnabled = kPrefs::GetBoolean(D::Keys::GameOptions::IsVibrationEnabled, false).value_or(false);
    isReadyToSelectAlphabet = true;
    isUpdateHighestScore = true;
    curGameScore = 0;
    curLevel = 4;
    oldLevel = 0;
    m_SelectedWord.clear();
    m_SelectedAlphabetsList.clear();
    ParseDictionaryTextFile();
    m_institatePointList.clear();
    wordAlphabetsList.clear();
    wordsDroppedList.clear();
    wordsDroppedList.reserve(30);
    // Spawner: m_Task_InstCurWordAlphabets = a task handle over InstGameElements(), started at once.
    // UINotificationMgr::ShowScrollingMsg("!!! WELCOME !!! ").
    {
        const GameConstants constants;
        const auto& taunts = constants.GetWrongMsgArray();
        WrongWordMsgArray.assign(taunts.begin(), taunts.end());
    }
    // AdManager::RequestInterstitial(OnInterstitialAdCloseCallback).
}

void GameManagerVornel::ParseDictionaryTextFile() {
    dictionary_.textResource_Dictionary = textResource_Dictionary;
    dictionary_.ParseDictionaryTextFile();
}

void GameManagerVornel::OnPlayGame() {
    // Work of a running game, in this order, as each part arrives:
    // 1. the "i" key went down: ShowWordHint() (word hint);
    UpdateGameHUD();
    OnPressEnterButton();
    if (ShouldProcessTouchInput()) ProcessTouchOnGameElements();
    // Keyboard play: letters, Enter and backspace through the same operations as the pointer and HUD.
    ProcessKeyboardInput();
    // 5. UpdateCurrentLevel() (spawner and levels);
    IsGameFinish();
}

void GameManagerVornel::OnGameLoss() {
    // No further letters or powerups drop; those in play keep falling and the time scale stays.
    if (m_Task_InstCurWordAlphabets) m_Task_InstCurWordAlphabets->Stop();
    // InGameMenuManager2: activate m_ResultMenu and SetResultMenuData(GameStatsModel of the counters).
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

void GameManagerVornel::OnGameFocusChange(bool /*focus*/) {}

void GameManagerVornel::OnLoadGame(const std::vector<AlphabetModel>& /*alphabetList*/) {
    // Save and resume: rebuild the saved letters in the letter container.
}

void GameManagerVornel::OnSaveGame() {
    // Save and resume: store the letters in play (PlayerPrefsManager::SaveLastGame) and toast "Game Saved".
}
