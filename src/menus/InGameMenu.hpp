#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.hpp"
#include "menus/Fsm.hpp"
#include "persistence/D.hpp"
#include "util/Singleton.hpp"
#include "settings/Language.hpp"

namespace engine {
class GameObject;
class Label;
}  // namespace engine
class StateMachineBase;

// The panels of the classic in-game menu.
struct InGameMenuScreen {
    engine::Ref<engine::GameObject> Menu_Pause;
    engine::Ref<engine::GameObject> Menu_GameWin;
};

// The classic in-game menu: whether the level runs, is paused or is won, and the progress of the ten
// levels (finish, unlock, skip). The level is the one of the running scene (ClassicLevels).
class InGameMenu : public Singleton<InGameMenu> {
public:
    static constexpr const char* kSkipRefused = N_("Can not skip more than two levels, finish any skipped level.");
    static constexpr const char* kSkipQuestion = N_("This will unlock next level, Proceed?");
    static constexpr const char* kLastLevelSkip = N_("This is the last level, it can not be skipped.");
    static constexpr const char* kSkipNotUnlocked = "WARRING: Can't skip current level, It's not unlocked!";

    InGameMenuScreen screens;
    engine::Ref<engine::GameObject> HUDItemsGO;
    // The level preview (its Play button calls onLevelPreviewFinish); shown while the level starts.
    engine::Ref<engine::GameObject> Btn_SkipPreview;
    // Scene data of the win panel: its title and the line under it.
    engine::Ref<engine::Label> label_WinTitle;
    engine::Ref<engine::Label> label_WinInfo;
    // Scene data: the line under the skip buttons (how many skips are left) and the game controller.
    engine::Ref<engine::Label> label_SkipNote;
    engine::Ref<StateMachineBase> game;
    std::unique_ptr<Fsm<InGameMenu>> fsm_InGameMenu;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // False runs the game; true pauses it, except once the level is won.
    void SetGamePause(bool isGamePaused);
    void SetActiveHUD(bool enabled);
    void onLevelPreviewFinish();
    // Stores the finish of the running level: Unlocked or Skipped becomes Finished and a Locked next
    // level is unlocked. Anything else changes nothing.
    void OnLevelFinish();
    // Asks before skipping the running level; refuses a third skip and the last level.
    void OnSkipLevel();
    void ReloadScene();
    // Back to the classic main menu.
    void QuitToMain();
    // The next level's scene; after the last level, the classic main menu.
    void LoadNextLevel();
    static bool IsScreenActive(UIActiveScreen screen);
    // Only when the back key went down this frame: closes an open alert, else changes to T.
    template <class T>
    void OnBackButtonChangeState();

    // The game-finished notice: the level is won. Nothing when already won.
    void EnterGameWin();
    // The scene's in-game menu, or null; never creates one.
    static InGameMenu* Find();

    // No preview is showing (none in the scene, or Play was pressed).
    bool previewFinished() const;
    // The win panel's line: the score, and what opened.
    void ShowWinInfo();

private:
    void Skip();
    bool previewFinished_ = false;
};
