#include "menus/InGameMenu.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/InGameMenuStates.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/UINotificationMgr.hpp"
#include "util/kUtility.hpp"
#include "settings/Language.hpp"

using engine::Time;

// ---- States ----

void GameRun::begin() {
    StateMachineBase::OnChangeGamePause.Invoke(false);
    // The HUD comes back with the game (it went with the pause), but not over the level preview,
    // during which time stands still.
    if (context->previewFinished()) {
        context->SetActiveHUD(true);
    } else {
        // Needed when a pause is closed while the preview is still up: GamePaused::end has set the
        // scale to 1, and the level must not start behind the preview.
        Time::timeScale = 0;
    }
}

void GameRun::update(float) {
    // Over the game's own result menu the back key leads nowhere: only its buttons do.
    if (InGameMenu::IsScreenActive(UIActiveScreen::InGameScreen)) return;
    // On the level's preview nothing runs yet: the back key leaves the level, as leaving a screen
    // does, instead of opening a pause menu under the preview.
    if (!context->previewFinished()) {
        if (!engine::Input::GetKeyDown(engine::kBackKey)) return;
        if (InGameMenu::IsScreenActive(UIActiveScreen::AlertScreen)) {
            UINotificationMgr::I()->DisableUserAlertMsg();
            return;
        }
        context->QuitToMain();
        return;
    }
    context->OnBackButtonChangeState<GamePaused>();
}

void GameRun::end() { context->SetActiveHUD(false); }

void GamePaused::begin() {
    StateMachineBase::OnChangeGamePause.Invoke(true);
    if (engine::GameObject* pause = context->screens.Menu_Pause.Get()) pause->SetActive(true);
    // Time stands still, but the controller would still take letter keys and Enter: it rests too.
    if (StateMachineBase* game = context->game.Get()) game->SetEnabled(false);
}

void GamePaused::update(float) { context->OnBackButtonChangeState<GameRun>(); }

void GamePaused::end() {
    if (engine::GameObject* pause = context->screens.Menu_Pause.Get()) pause->SetActive(false);
    // Undoes the disabling done in begin; without it the controller would stay off after the
    // pause.
    if (StateMachineBase* game = context->game.Get()) game->SetEnabled(true);
    Time::timeScale = 1;
}

void GameWin::begin() {
    if (engine::GameObject* win = context->screens.Menu_GameWin.Get()) win->SetActive(true);
    Time::timeScale = 0;
    // Progress is stored before the text is made, because ShowWinInfo reads the next level's
    // status. Winning level 3 with level 4 Locked first unlocks 4, and then the panel can say
    // "Level 4 is open".
    context->OnLevelFinish();
    context->ShowWinInfo();
}

void GameWin::update(float) {
    // The back key closes an open alert first, and only a further press moves on to the next
    // level.
    if (!engine::Input::GetKeyDown(engine::kBackKey)) return;
    if (InGameMenu::IsScreenActive(UIActiveScreen::AlertScreen)) {
        UINotificationMgr::I()->DisableUserAlertMsg();
        return;
    }
    context->LoadNextLevel();
}

void GameWin::end() {
    if (engine::GameObject* win = context->screens.Menu_GameWin.Get()) win->SetActive(false);
    Time::timeScale = 1;
}

// ---- InGameMenu ----

InGameMenu* InGameMenu::Find() {
    // The kept reference is tried first; a successful search refills it, so later calls skip the
    // search while that menu exists.
    if (InGameMenu* kept = instance.Get()) return kept;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    InGameMenu* found = scene ? scene->FindObjectOfType<InGameMenu>(true) : nullptr;
    if (found) instance = engine::Ref<InGameMenu>(found);
    return found;
}

void InGameMenu::Awake() {
    // The machine takes this menu by reference and is owned by it, so the states' context lives as
    // long as the machine does.
    fsm_InGameMenu = std::make_unique<Fsm<InGameMenu>>(*this, std::make_shared<GameRun>());
    fsm_InGameMenu->addState(std::make_shared<GamePaused>());
    fsm_InGameMenu->addState(std::make_shared<GameWin>());
    fsm_InGameMenu->addState(std::make_shared<GameRun>());
}

// Any one of three things counts as finished: the flag is set, there is no preview object, or the
// preview object is itself inactive.
bool InGameMenu::previewFinished() const {
    engine::GameObject* preview = Btn_SkipPreview.Get();
    return previewFinished_ || !preview || !preview->activeSelf();
}

void InGameMenu::Start() {
    if (engine::GameObject* pause = screens.Menu_Pause.Get()) pause->SetActive(false);
    if (engine::Label* note = label_SkipNote.Get()) {
        const int left = std::max(0, 2 - ClassicLevels::SkippedCount());
        note->SetText(left == 0   ? Tr("No skips left: finish a skipped level first.")
                      : left == 1 ? Tr("You may skip one more level.")
                                  : Tr("You may skip two levels."));
    }
    if (previewFinished()) return;
    // The level waits behind its preview.
    SetActiveHUD(false);
    Time::timeScale = 0;
}

void InGameMenu::Update() {
    if (fsm_InGameMenu) fsm_InGameMenu->update(static_cast<float>(Time::deltaTime));
}

void InGameMenu::LateUpdate() {
    if (fsm_InGameMenu) fsm_InGameMenu->lateUpdate(static_cast<float>(Time::deltaTime));
}

template <class T>
void InGameMenu::OnBackButtonChangeState() {
    if (!engine::Input::GetKeyDown(engine::kBackKey)) return;
    if (IsScreenActive(UIActiveScreen::AlertScreen)) {
        UINotificationMgr::I()->DisableUserAlertMsg();
        return;
    }
    if (fsm_InGameMenu) fsm_InGameMenu->changeState<T>();
}
// The template's body is in this source file, so code elsewhere can link only against the states
// instantiated here.
template void InGameMenu::OnBackButtonChangeState<GameRun>();
template void InGameMenu::OnBackButtonChangeState<GamePaused>();

void InGameMenu::SetGamePause(bool isGamePaused) {
    if (!fsm_InGameMenu) return;
    if (!isGamePaused) {
        // Resuming has no condition, while a pause request is dropped after a win so that the
        // pause panel does not replace the win panel.
        fsm_InGameMenu->changeState<GameRun>();
    } else if (!fsm_InGameMenu->isCurrentState<GameWin>()) {
        fsm_InGameMenu->changeState<GamePaused>();
    }
}

void InGameMenu::SetActiveHUD(bool enabled) {
    if (engine::GameObject* hud = HUDItemsGO.Get()) hud->SetActive(enabled);
}

void InGameMenu::onLevelPreviewFinish() {
    previewFinished_ = true;
    SetActiveHUD(true);
    if (engine::GameObject* preview = Btn_SkipPreview.Get()) preview->SetActive(false);
    // Time starts only if the game is the current state. When the preview ends during a pause, the
    // scale stays as it is and GamePaused::end sets it to 1 later.
    if (fsm_InGameMenu && fsm_InGameMenu->isCurrentState<GameRun>()) Time::timeScale = 1;
}

void InGameMenu::ShowWinInfo() {
    engine::Label* info = label_WinInfo.Get();
    if (!info) return;
    const int n = ClassicLevels::CurrentLevel();
    std::string text = game ? TrF("Score {0}", game->curGameScore) : std::string();
    std::string opened;
    if (n == ClassicLevels::Count)
        opened = Tr("Every level is played!");
    else if (n > 0 && ClassicLevels::Status(n + 1) != LevelFinishStatus::Locked)
        opened = TrF("Level {0} is open", n + 1);
    if (!opened.empty()) text += (text.empty() ? "" : "\n") + opened;
    info->SetText(text);
}

void InGameMenu::EnterGameWin() {
    if (fsm_InGameMenu) fsm_InGameMenu->changeState<GameWin>();
}

bool InGameMenu::IsScreenActive(UIActiveScreen screen) {
    return kUtility::HasBitFlag(D::GameUIActiveScreen, screen);
}

void InGameMenu::OnLevelFinish() {
    const int n = ClassicLevels::CurrentLevel();
    const LevelFinishStatus now = ClassicLevels::Status(n);
    // Level number 0 stores nothing, and winning a level that is already Finished neither writes
    // nor reports again.
    if (n == 0 || (now != LevelFinishStatus::Unlocked && now != LevelFinishStatus::Skipped)) return;
    ClassicLevels::SetStatus(n, LevelFinishStatus::Finished);
    // Only a Locked next level is changed. Finishing skipped level 2 when level 3 is already
    // Finished leaves 3 as it is.
    if (ClassicLevels::Status(n + 1) == LevelFinishStatus::Locked) ClassicLevels::SetStatus(n + 1, LevelFinishStatus::Unlocked);
    ClassicLevels::ReportAppView("LevelFinished" + std::to_string(n));
}

void InGameMenu::OnSkipLevel() {
    UINotificationMgr* notes = UINotificationMgr::I();
    if (!notes) return;
    if (ClassicLevels::CurrentLevel() == ClassicLevels::Count) {
        notes->ShowUserAlertMsg(kLastLevelSkip, nullptr, nullptr, AlertType::Repeat);
        return;
    }
    // More than two is possible only in an edited store: it is refused as two is.
    if (ClassicLevels::SkippedCount() >= 2) {
        notes->ShowUserAlertMsg(kSkipRefused, nullptr, nullptr, AlertType::Repeat);
        return;
    }
    // The answer may come after this menu is gone, so the callback checks a reference before it
    // skips.
    engine::Ref<InGameMenu> self(this);
    notes->ShowUserAlertMsg(
        kSkipQuestion,
        [self] {
            if (InGameMenu* m = self.Get()) m->Skip();
        },
        [] {}, AlertType::Repeat);
}

void InGameMenu::Skip() {
    const int n = ClassicLevels::CurrentLevel();
    // The question is asked without looking at the level's own status, so a Finished or already
    // Skipped level is turned away here, after the player agrees.
    if (ClassicLevels::Status(n) != LevelFinishStatus::Unlocked) {
        engine::Log::Warning(kSkipNotUnlocked);
        return;
    }
    ClassicLevels::SetStatus(n, LevelFinishStatus::Skipped);
    ClassicLevels::SetStatus(n + 1, LevelFinishStatus::Unlocked);
    // The time scale is static and does not belong to the scene, so a 0 left by a pause or a win
    // is cleared before loading.
    Time::timeScale = 1;
    engine::SceneManager::LoadScene(ClassicLevels::SceneIndexOf(n + 1));
    ClassicLevels::ReportAppView("LevelSkipped" + std::to_string(n));
}

void InGameMenu::ReloadScene() {
    Time::timeScale = 1;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return;
    const int index = scene->buildIndex();
    engine::SceneManager::LoadScene(index);
    ClassicLevels::ReportAppView("RestartLevel" + std::to_string(index));
}

void InGameMenu::QuitToMain() {
    Time::timeScale = 1;
    engine::SceneManager::LoadScene(ClassicLevels::kMenuScene);
}

void InGameMenu::LoadNextLevel() {
    const int next = ClassicLevels::SceneIndexOf(ClassicLevels::CurrentLevel() + 1);
    // A negative index means there is no scene for the next level, and the menu is loaded instead.
    if (next < 0) {
        QuitToMain();
        return;
    }
    Time::timeScale = 1;
    engine::SceneManager::LoadScene(next);
}
