/*
 * Turns button presses and the back key into requests to the game controller. The button
 * operations look the controller up anew at each press and ask it for a state change or a share,
 * while enter and backspace go out as events to whoever listens. Update polls the back key, and
 * OnBackKey picks pause or resume from the open menus and the game state, then runs the same
 * operation as the button, click included.
 */
#include "gameplay/InGameClickManager.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/input/Input.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/InGameMenuManager2.hpp"

namespace {
// Callers test the result: null means the press ends with this warning and no state change.
GameManagerVornel* Controller() {
    GameManagerVornel* game = GameManagerVornel::I();
    if (!game) engine::Log::Warning("InGameClickManager: no game controller in the scene; the button does nothing");
    return game;
}

// Runs before the controller is looked up, so a press is heard even when no game can answer it.
void Click() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
}
}  // namespace

void InGameClickManager::Awake() {
    // Callable by name, as back-key tokens and scene bindings call operations.
    static const bool registered = [] {
        using M = InGameClickManager;
        // The static's initialiser runs once per process, so further instances or a reloaded scene
        // don't register the names again.
        engine::MethodRegistry::Register<M>("InGameClickManager", "EnterPressed", &M::EnterPressed);
        engine::MethodRegistry::Register<M>("InGameClickManager", "OnBackspacePressed", &M::OnBackspacePressed);
        engine::MethodRegistry::Register<M>("InGameClickManager", "PauseGame", &M::PauseGame);
        engine::MethodRegistry::Register<M>("InGameClickManager", "ResumeGame", &M::ResumeGame);
        engine::MethodRegistry::Register<M>("InGameClickManager", "SaveGame", &M::SaveGame);
        engine::MethodRegistry::Register<M>("InGameClickManager", "RestartGame", &M::RestartGame);
        engine::MethodRegistry::Register<M>("InGameClickManager", "MainMenu", &M::MainMenu);
        engine::MethodRegistry::Register<M>("InGameClickManager", "ShareResult", &M::ShareResult);
        return true;
    }();
    (void)registered;
}

// Enter and backspace give their own feedback (the word's sounds), so they make no click.
void InGameClickManager::EnterPressed() { onEnterWord.Invoke(); }

void InGameClickManager::OnBackspacePressed() { onBackspace.Invoke(); }

void InGameClickManager::PauseGame() {
    Click();
    if (GameManagerVornel* game = Controller()) game->ChangeGameStateToPause();
}

void InGameClickManager::ResumeGame() {
    Click();
    if (GameManagerVornel* game = Controller()) game->ChangeGameStateToResume();
}

void InGameClickManager::SaveGame() {
    Click();
    if (GameManagerVornel* game = Controller()) game->ChangeGameStateToSave();
}

void InGameClickManager::RestartGame() {
    Click();
    if (GameManagerVornel* game = Controller()) game->ChangeGameStateToRestart();
}

void InGameClickManager::MainMenu() {
    Click();
    if (GameManagerVornel* game = Controller()) game->ChangeGameStateToExit();
}

void InGameClickManager::ShareResult() {
    Click();
    if (GameManagerVornel* game = Controller()) game->ShareResult();
}

void InGameClickManager::Update() {
    if (engine::Input::GetKeyDown(engine::kBackKey)) OnBackKey();
}

void InGameClickManager::OnBackKey() {
    // The menus are tested before the state, the result menu first, so it wins if both are open.
    InGameMenuManager2* menus = m_MenuManager.Get();
    if (menus && menus->IsResultMenuOpen()) return;  // the game is over: only its buttons lead on
    if (menus && menus->IsPauseMenuOpen()) {
        ResumeGame();
        return;
    }
    // Asks I() directly, not Controller(), so a back key without a game logs no warning. States
    // other than PLAY, such as LOAD or SAVE, ignore the key.
    GameManagerVornel* game = GameManagerVornel::I();
    if (game && game->GetCurrentGameState() == GameState::PLAY) PauseGame();
}
