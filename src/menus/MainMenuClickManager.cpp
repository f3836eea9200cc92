/*
 * Turns the main menu's button presses into actions, mostly a click sound followed by a panel
 * switch, a scene load or a call to the social plug-in. Awake registers the handlers by name, so
 * they can also be called through a string. Start creates the plug-in and reads the saved state,
 * which decides whether the resume button works and whether play leads to the tutorial. Panel
 * switches all go through Show, which leaves at most one panel open.
 */
#include "menus/MainMenuClickManager.hpp"

#include "gameplay/Deal.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/device/Device.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "menus/DesktopSocialPlugin.hpp"
#include "menus/MenuRebuild.hpp"
#include "menus/MainMenuController.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/UINotificationMgr.hpp"
#include "online/SocialPlugin.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "settings/Language.hpp"

namespace {
// Stays silent when there is no audio manager, so the handlers work without one.
void Click() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
}
}  // namespace

void MainMenuClickManager::Awake() {
    // A static local is initialized once per run, so the names are registered once however often
    // the menu scene is loaded and this component made again.
    static const bool registered = [] {
        using M = MainMenuClickManager;
        const char* c = "MainMenuClickManager";
        // The strings are what callers look up: renaming a method is harmless as long as its
        // string stays the same.
        engine::MethodRegistry::Register<M>(c, "Play", &M::Play);
        engine::MethodRegistry::Register<M>(c, "LoadLastSaveGame", &M::LoadLastSaveGame);
        engine::MethodRegistry::Register<M>(c, "ShowMainMenu", &M::ShowMainMenu);
        engine::MethodRegistry::Register<M>(c, "ShowSettingsMenu", &M::ShowSettingsMenu);
        engine::MethodRegistry::Register<M>(c, "ShowSkillChartMenu", &M::ShowSkillChartMenu);
        engine::MethodRegistry::Register<M>(c, "ShowGameStatisticsMenu", &M::ShowGameStatisticsMenu);
        engine::MethodRegistry::Register<M>(c, "ShowAchivementMenu", &M::ShowAchivementMenu);
        engine::MethodRegistry::Register<M>(c, "ShowDailyMenu", &M::ShowDailyMenu);
        engine::MethodRegistry::Register<M>(c, "PlayDaily", &M::PlayDaily);
        engine::MethodRegistry::Register<M>(c, "ShowCodeMenu", &M::ShowCodeMenu);
        engine::MethodRegistry::Register<M>(c, "QuitGame", &M::QuitGame);
        engine::MethodRegistry::Register<M>(c, "ShareApp", &M::ShareApp);
        engine::MethodRegistry::Register<M>(c, "RateApp", &M::RateApp);
        engine::MethodRegistry::Register<M>(c, "MoreApps", &M::MoreApps);
        engine::MethodRegistry::Register<M>(c, "AskQuitGame", &M::AskQuitGame);
        engine::MethodRegistry::Register<M>(c, "ShowClassicMenu", &M::ShowClassicMenu);
        return true;
    }();
    (void)registered;
}

void MainMenuClickManager::Start() {
    mSocialPlugin = std::make_shared<SocialPlugin>();
    mSocialPlugin->Initialize();
    // No Java bridge on a desktop: the desktop actions stand in for the plug-in object.
    if (!mSocialPlugin->mSocialPlugin) mSocialPlugin->mSocialPlugin = std::make_unique<DesktopSocialPlugin>();

    // Without a saved game the resume button is disabled and its text drawn at 0.4 alpha. If any
    // link of the chain below is missing, the button is left as it is.
    const bool saved = PlayerPrefsManager::GetLastSavedGame().has_value();
    if (engine::GameObject* main = m_MainMenu.Get())
        if (auto* controller = main->GetComponent<MainMenuController>())
            if (engine::GameObject* load = controller->m_LoadButtonGo.Get())
                if (auto* button = load->GetComponent<engine::Button>()) {
                    button->SetInteractable(saved);
                    // The tint dims the button's plate; its text dims with it.
                    if (engine::Label* text = button->label()) text->SetAlpha(saved ? 1.0f : 0.4f);
                }
    // Read once here, so the choice between tutorial and game stays fixed while this menu lives.
    m_IsPlayFirstTime = PlayerPrefsManager::IsFirstTimePlay();
    // Rebuilt in a new language or text size: back on the settings the player was in, focus and all.
    if (auto focus = MenuRebuild::TakeReopenSettings()) {
        engine::Transform* opener = m_MainMenu ? m_MainMenu->transform()->Find("SettingsButton") : nullptr;
        // Show is called directly, not ShowSettingsMenu, so reopening makes no click sound.
        Show(m_SettingMenu);
        MenuRebuild::Refocus(*focus, opener ? opener->gameObject() : nullptr);
    }
}

// Picks scene 3, the tutorial, while m_IsPlayFirstTime is true, and scene 1 afterwards.
void MainMenuClickManager::GoToGame() { SceneLoader::LoadScene(m_IsPlayFirstTime ? kTutorialScene : kGameScene); }

void MainMenuClickManager::Play() {
    Click();
    GoToGame();
}

void MainMenuClickManager::LoadLastSaveGame() {
    Click();
    // The mark is stored before the load, so the next scene can find it. The scene is chosen as
    // for Play, so a first-time player gets the tutorial here too.
    PlayerPrefsManager::SetLoadButtonClicked(1);
    GoToGame();
}

// Hides every panel before showing the wanted one; the other way round, the wanted one would be
// hidden again, as it is in the list too. Empty references are skipped. A new panel must be added
// to this list, or it stays open over the others.
void MainMenuClickManager::Show(const engine::Ref<engine::GameObject>& panel) {
    for (const auto* p :
         {&m_MainMenu, &m_SettingMenu, &m_StatisticsMenu, &m_AchivementMenu, &m_SkillChartMenu, &m_DailyMenu,
          &m_CodeMenu})
        if (engine::GameObject* go = p->Get()) go->SetActive(false);
    if (engine::GameObject* go = panel.Get()) go->SetActive(true);
}

void MainMenuClickManager::ShowMainMenu() {
    Click();
    Show(m_MainMenu);
}
void MainMenuClickManager::ShowSettingsMenu() {
    Click();
    Show(m_SettingMenu);
}
void MainMenuClickManager::ShowSkillChartMenu() {
    Click();
    Show(m_SkillChartMenu);
}
void MainMenuClickManager::ShowGameStatisticsMenu() {
    Click();
    Show(m_StatisticsMenu);
}
void MainMenuClickManager::ShowAchivementMenu() {
    Click();
    Show(m_AchivementMenu);
}

void MainMenuClickManager::ShowDailyMenu() {
    Click();
    Show(m_DailyMenu);
}
void MainMenuClickManager::PlayDaily() {
    Click();
    Deal::SetNext(Deal::Daily(DailyDate::Today()));
    // Names the game scene itself instead of calling GoToGame, which could choose the tutorial.
    SceneLoader::LoadScene(kGameScene);
}

void MainMenuClickManager::ShowCodeMenu() {
    Click();
    Show(m_CodeMenu);
}

// Quits without a question; AskQuitGame is the way that asks first.
void MainMenuClickManager::QuitGame() { engine::Device::RequestQuit(); }

void MainMenuClickManager::ShareApp() {
    Click();
    // N_ only marks the constants for translation, so Tr looks them up at the press, in the
    // language then in use. The plug-in is null until Start has run.
    if (mSocialPlugin) mSocialPlugin->ShareApp(Tr(kShareTitle), Tr(kShareMessage));
}

void MainMenuClickManager::RateApp() {
    Click();
    if (mSocialPlugin) mSocialPlugin->RateUs();
}

void MainMenuClickManager::MoreApps() {
    Click();
    if (mSocialPlugin) mSocialPlugin->MoreApps();
}

void MainMenuClickManager::ShowClassicMenu() {
    Click();
    SceneLoader::LoadScene(kClassicMenuScene);
}

void MainMenuClickManager::AskQuitGame() {
    UINotificationMgr* alerts = UINotificationMgr::I();
    // Without an alert manager the question cannot be shown, and the game does not quit.
    if (!alerts) return;
    // The player may answer after this component is gone, so the callback tests the Ref first.
    engine::Ref<MainMenuClickManager> self(this);
    alerts->ShowUserAlertMsg(
        kQuitQuestion,
        [self] {
            if (MainMenuClickManager* m = self.Get()) m->QuitGame();
        },
        [] {}, AlertType::Repeat);
}
