#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.hpp"
#include "menus/Fsm.hpp"
#include "util/Singleton.hpp"
#include "settings/Language.hpp"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

// The panels of the classic main menu.
struct MainMenuScreen {
    engine::Ref<engine::GameObject> menu_Main;
    engine::Ref<engine::GameObject> menu_Options;
    engine::Ref<engine::GameObject> menu_Stats;
    engine::Ref<engine::GameObject> menu_LevelSelect;
    engine::Ref<engine::GameObject> menu_SkillChart;
    engine::Ref<engine::GameObject> menu_Store;
};

// The classic main menu: six full-screen panels switched by a state machine, the quit and reset
// alerts, and the link to the maker's other game.
class MainMenu : public Singleton<MainMenu> {
public:
    static constexpr const char* kQuitQuestion = N_("Quit the game?");
    static constexpr const char* kResetQuestion = N_("Reset The Game? All progess will be lost!");
    static constexpr const char* kNothingForSale = N_("Nothing is for sale yet.");

    MainMenuScreen screens;
    engine::Ref<engine::Label> uilable_AppVersion;
    // The store panel's figure: the player's lifetime coins.
    engine::Ref<engine::Label> uilabel_StoreCoins;
    std::unique_ptr<Fsm<MainMenu>> fsm_MainMenu;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void GotoMainMenu();
    void GotoOptionsMenu();
    void GotoLevelSelectMenu();
    void GotoStatsMenu();
    void GotoSkillChart();
    void GotoStoreMenu();
    void PlayGame();
    // Today's daily deal, as the newer menu's daily panel starts it.
    void PlayDaily();
    void QuitGame();
    void InvokeToggleQuit();
    void ToggleQuit();
    void OnResetGameBtnClick();
    void OnBrindlewickBtnClick();
    // The newer main menu.
    void GotoModernMenu();

    // "Version " + version, a line break, the store's name.
    static std::string VersionText();
    // Writes the lifetime coins on the store panel.
    void RefreshStore();

private:
    void ResetGame();
};
