/*
 * Drives the classic menu through a state machine whose states stand for its panels. Awake builds
 * the machine, Update and LateUpdate hand it each frame, and the Goto methods and the back key
 * only ask it to change state. Quit and reset go through an alert first, and the real work runs in
 * the alert's confirming callback. Start also finishes a rebuild begun by MenuRebuild, by going
 * straight to the options.
 */
#include "menus/MainMenu.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/Deal.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/MenuRebuild.hpp"
#include "menus/MainMenuStates.hpp"
#include "menus/SceneLoader.hpp"
#include "notify/UINotificationMgr.hpp"
#include "online/AppInfo.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"
#include "settings/Settings.hpp"
#include "util/kUtility.hpp"
#include "settings/Language.hpp"

namespace {
constexpr float kToggleQuitDelay = 0.1f;
constexpr const char* kGameScene = "Scene1";
}  // namespace

void MainMenu::Awake() {
    // Main is given to the constructor, the other states are added after it. changeState picks a
    // state by its type, so a new panel needs its state added here as well as a Goto method.
    fsm_MainMenu = std::make_unique<Fsm<MainMenu>>(*this, std::make_shared<classic::Main>());
    fsm_MainMenu->addState(std::make_shared<classic::Options>());
    fsm_MainMenu->addState(std::make_shared<classic::LevelSelect>());
    fsm_MainMenu->addState(std::make_shared<classic::Stats>());
    fsm_MainMenu->addState(std::make_shared<classic::SkillChart>());
    fsm_MainMenu->addState(std::make_shared<classic::Store>());
}

void MainMenu::Start() {
    if (engine::Label* l = uilable_AppVersion.Get()) l->SetText(VersionText());
    // Rebuilt in a new language or text size: back on the options the player was in, focus and all.
    if (auto focus = MenuRebuild::TakeReopenSettings()) {
        engine::GameObject* main = screens.menu_Main.Get();
        // The opener may stay null: Refocus then skips it and only focuses the named widget.
        engine::Transform* opener = main ? main->transform()->Find("OptionsButton") : nullptr;
        GotoOptionsMenu();
        MenuRebuild::Refocus(*focus, opener ? opener->gameObject() : nullptr);
    }
}

std::string MainMenu::VersionText() {
    // The store is a setting (a desktop build names the store it is published for).
    std::string store = Settings::I().GetString("app.store_name");
    if (store.empty()) store = D::AppStoreName(D::TargetAppStore);
    return TrF("Version {0}", AppInfo::BundleVersion) + "\n" + store;
}

void MainMenu::Update() {
    if (fsm_MainMenu) fsm_MainMenu->update(static_cast<float>(engine::Time::deltaTime));
    // The alert is tested first because it can be open over a panel; testing the panel first would
    // switch the menu underneath and leave the alert up.
    if (engine::Input::GetKeyDown(engine::kBackKey)) {
        // An open alert closes first; a panel goes back to the main panel; the main panel asks to quit.
        if (kUtility::HasBitFlag(D::GameUIActiveScreen, UIActiveScreen::AlertScreen)) {
            UINotificationMgr::I()->DisableUserAlertMsg();
        } else if (fsm_MainMenu && !fsm_MainMenu->isCurrentState<classic::Main>()) {
            GotoMainMenu();
        } else {
            QuitGame();
        }
    }
    // The developer shortcut: C deletes every key.
    if (D::DeveloperKeys && engine::Input::GetKeyDown(engine::KeyCode::C))
        if (engine::PreferenceStore* store = kPrefs::Store()) {
            // Only the stored keys go: unlike ResetGame, this neither initializes D again nor
            // reloads the scene.
            store->DeleteAll();
            engine::Log::Info("Every preference key deleted");
        }
}

void MainMenu::LateUpdate() {
    if (fsm_MainMenu) fsm_MainMenu->lateUpdate(static_cast<float>(engine::Time::deltaTime));
}

// Awake must have run before any of these Goto methods, as they use the machine without testing
// it.
void MainMenu::GotoMainMenu() { fsm_MainMenu->changeState<classic::Main>(); }
void MainMenu::GotoOptionsMenu() { fsm_MainMenu->changeState<classic::Options>(); }
void MainMenu::GotoLevelSelectMenu() { fsm_MainMenu->changeState<classic::LevelSelect>(); }
void MainMenu::GotoStatsMenu() { fsm_MainMenu->changeState<classic::Stats>(); }
void MainMenu::GotoSkillChart() { fsm_MainMenu->changeState<classic::SkillChart>(); }
void MainMenu::GotoStoreMenu() { fsm_MainMenu->changeState<classic::Store>(); }

void MainMenu::PlayGame() { SceneLoader::LoadScene(kGameScene); }

void MainMenu::PlayDaily() {
    // The deal is set before the load is asked for, so it is already in place when the game scene
    // starts.
    Deal::SetNext(Deal::Daily(DailyDate::Today()));
    SceneLoader::LoadScene(kGameScene);
}

// Loads build index 0 directly, so SceneLoader's recorded request is left as it was.
void MainMenu::GotoModernMenu() { engine::SceneManager::LoadScene(0); }

void MainMenu::QuitGame() { ToggleQuit(); }

void MainMenu::InvokeToggleQuit() {
    // The delayed call can come after this menu is gone, so it holds a Ref and tests it instead of
    // capturing this. The int argument is unused.
    engine::Ref<MainMenu> self(this);
    kUtility::Invoke<int>(
        this,
        [self](int) {
            if (MainMenu* m = self.Get()) m->ToggleQuit();
        },
        0, kToggleQuitDelay, false);
}

// Only asks; the quit is requested when the player confirms. Repeat is needed because a Once alert
// shows its text a single time, and later attempts to quit would then show nothing.
void MainMenu::ToggleQuit() {
    UINotificationMgr::I()->ShowUserAlertMsg(
        kQuitQuestion, [] { engine::Device::RequestQuit(); }, [] {}, AlertType::Repeat);
}

// Nothing is deleted by the click itself: ResetGame runs from the confirming callback, and only if
// the menu still exists then.
void MainMenu::OnResetGameBtnClick() {
    engine::Ref<MainMenu> self(this);
    UINotificationMgr::I()->ShowUserAlertMsg(
        kResetQuestion,
        [self] {
            if (MainMenu* m = self.Get()) m->ResetGame();
        },
        [] {}, AlertType::Repeat);
}

void MainMenu::ResetGame() {
    engine::PreferenceStore* store = kPrefs::Store();
    // Without a store nothing is reset and the scene is not reloaded.
    if (!store) return;
    // Deletion comes before D::Initialize and the reload, so that both work from the emptied
    // store.
    store->DeleteAll();
    // The reloaded scene finds every key with its default, as on a first start.
    D::Initialize();
    engine::Log::Info("The game was reset");
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
        engine::SceneManager::LoadScene(scene->buildIndex());
}

// The link opens only for Google Play with a non-empty address, but the click is reported in every
// case.
void MainMenu::OnBrindlewickBtnClick() {
    if (D::TargetAppStore == AppStore::GooglePlay) {
        const std::string url = Settings::I().GetString("menus.other_game_url");
        if (!url.empty()) engine::Device::OpenUrl(url);
    }
    ClassicLevels::ReportAppView("AppPromotionClicked");
}

// The label holds the figure read at this call, 0 when the key is absent, so call it again after
// the coins change.
void MainMenu::RefreshStore() {
    if (engine::Label* l = uilabel_StoreCoins.Get())
        l->SetText(std::to_string(kPrefs::GetInt(D::Keys::GameStats::LifetimeCoin, 0)));
}
