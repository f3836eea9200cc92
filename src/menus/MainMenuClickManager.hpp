#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "settings/Language.hpp"

namespace engine {
class GameObject;
}
class SocialPlugin;

// The main menu's button handlers: play (the tutorial until the player once went on to a real
// game), resume, the five panels, share, rate, more apps and quit. Each is bound to one button of
// the scene and registered by name for the back key's tokens.
class MainMenuClickManager : public engine::Component {
public:
    static constexpr int kGameScene = 1;
    static constexpr int kTutorialScene = 3;
    static constexpr int kClassicMenuScene = 2;
    static constexpr const char* kShareTitle = N_("Vornel Game");
    static constexpr const char* kShareMessage = N_("Download Vornel Game");
    static constexpr const char* kQuitQuestion = N_("Quit the game?");

    engine::Ref<engine::GameObject> m_MainMenu;
    engine::Ref<engine::GameObject> m_SettingMenu;
    engine::Ref<engine::GameObject> m_StatisticsMenu;
    engine::Ref<engine::GameObject> m_AchivementMenu;
    engine::Ref<engine::GameObject> m_SkillChartMenu;
    engine::Ref<engine::GameObject> m_DailyMenu;
    engine::Ref<engine::GameObject> m_CodeMenu;
    std::shared_ptr<SocialPlugin> mSocialPlugin;
    bool m_IsPlayFirstTime = true;

    void Awake() override;
    void Start() override;

    void Play();
    void LoadLastSaveGame();
    void ShowMainMenu();
    void ShowSettingsMenu();
    void ShowSkillChartMenu();
    void ShowGameStatisticsMenu();
    void ShowAchivementMenu();
    // The daily panel, and today's deal from it (the game scene, never the tutorial).
    void ShowDailyMenu();
    void PlayDaily();
    // The "Play a code" panel.
    void ShowCodeMenu();
    void QuitGame();
    void ShareApp();
    void RateApp();
    void MoreApps();
    // The classic interface's main menu.
    void ShowClassicMenu();
    // The home panel's back key: asks before quitting.
    void AskQuitGame();

private:
    void Show(const engine::Ref<engine::GameObject>& panel);
    void GoToGame();
};
