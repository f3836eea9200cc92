/*
 * Builds the preference keys, hands their starting values to kPrefs, and looks up the ids that
 * depend on the app store. Awake runs the whole initialisation, which ends by passing the stored
 * volumes to the audio manager; Start passes them again. The key builders are shared with the code
 * that reads the values, so a changed key format would lose touch with values already saved.
 */
#include "persistence/D.hpp"

#include "gameplay/WordLanguage.hpp"

#include "settings/Settings.hpp"
#include "audio/AudioMgr.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "persistence/kPrefs.hpp"
#include "util/kUtility.hpp"

const char* D::AppStoreName(AppStore store) {
    switch (store) {
        case AppStore::GooglePlay: return "GooglePlay";
        case AppStore::WindowsPhone: return "WindowsPhone";
        case AppStore::Apple: return "Apple";
        case AppStore::NokiaX: return "NokiaX";
    }
    // Reached for a value outside the enum; StoreSpecificId treats the empty name as not found.
    return "";
}

std::string D::Keys::GameStats::LevelFinishStatusKey(int level) {
    return std::string(LevelFinishStatus) + std::to_string(level);
}

std::string D::Keys::GameStats::LevelAchievementKey(int achievement) {
    return std::string(LevelAchievement) + std::to_string(achievement);
}

std::string D::Keys::WordStats::DistinctLengthWordsCountKey(int length) {
    // Per word language: English's keys as they always were.
    return std::string(DistinctLengthWordsCount) + std::to_string(length) + WordLanguage::KeySuffix();
}

// The message text is part of the key, so equal messages share one tag and a reworded message gets
// a new one.
std::string D::Keys::UINotificationTagKey(std::string_view message) {
    return std::string(UINotificationTag) + std::string(message);
}

void D::Keys::GameOptions::Initialize() {
    kPrefs::SetInitialBoolean(true, {IsMotionBlurEnabled, IsShadowsEnabled, IsAntialiasingEnabled});
    kPrefs::SetInitialBoolean(false, {IsHDREnabled, IsSunShaftEnabled});
    kPrefs::SetInitialBoolean(true, IsVibrationEnabled);
    kPrefs::SetInitialInt(0, GameBgTextureIndex);
}

void D::Keys::GameStats::Initialize() {
    // Levels count from 1 and achievements from 0. Level 1 starts Unlocked so that there is
    // something to play; level 2 up to MaxLevels start Locked.
    for (int n = 1; n <= MaxLevels; ++n)
        kPrefs::SetInitialInt(n == 1 ? static_cast<int>(::LevelFinishStatus::Unlocked)
                                     : static_cast<int>(::LevelFinishStatus::Locked),
                              LevelFinishStatusKey(n));
    for (int n = 0; n < AchievementCount; ++n) kPrefs::SetInitialBoolean(false, LevelAchievementKey(n));
    kPrefs::SetInitialInt(0, {LifetimeScore, LifetimeGameplayTime, LifetimeCoin, TotalGamePlayed});
    kPrefs::SetInitialInt(0, {LastGameScore, LastGameplayTime, LastGameCoin});
}

// Writes Unlocked over whatever status a level's key holds. Levels whose key doesn't exist yet are
// logged and skipped, so GameStats::Initialize has to have run first for this to reach them.
void D::Keys::GameStats::UnlockAllLevels() {
    auto* s = kPrefs::Store();
    if (!s) return;
    for (int n = 1; n <= MaxLevels; ++n) {
        const std::string key = LevelFinishStatusKey(n);
        if (!s->HasKey(key)) {
            engine::Log::Info("Key not found!");
            continue;
        }
        s->SetInt(key, static_cast<int>(::LevelFinishStatus::Unlocked));
    }
}

void D::Keys::WordStats::Initialize() {
    kPrefs::SetInitialInt(0, {LastGameCorrectWordsCount, LastGameIncorrectWordsCount});
    kPrefs::SetInitialInt(0, {LifetimeCorrectWordsCount, LifetimeIncorrectWordsCount});
    // Counts start at length 1, and each key carries the current word language's suffix, so this
    // covers the language in use when it runs.
    for (int n = 1; n <= MaxWordLength; ++n) kPrefs::SetInitialInt(0, DistinctLengthWordsCountKey(n));
}

void D::Initialize() {
    Keys::GameOptions::Initialize();
    Keys::GameStats::Initialize();
    Keys::WordStats::Initialize();
    UpdateMusicAndSound();
}

void D::UpdateMusicAndSound() {
    AudioMgr::SetMusicVolume(PlayerPrefsManager::GetMusicVolume());
    AudioMgr::SetSFXVolume(PlayerPrefsManager::GetSoundVolume());
}

namespace {
// Shared lookup for the ad and analytics ids: `setting` names an object keyed by store name, and
// `missing` is the warning text when no entry fits.
std::string StoreSpecificId(const char* setting, AppStore store, const char* missing) {
    const char* name = D::AppStoreName(store);
    const auto ids = Settings::I().Get(setting);
    // The tests run in order: a nameless store, a setting that isn't an object, then an object
    // without this store. An entry that exists but is empty passes, so this function gives no
    // warning for it.
    if (!*name || !ids.is_object() || !ids.contains(name)) {
        engine::Log::Warning(missing);
        return {};
    }
    return Settings::I().GetMember(setting, name);
}
}  // namespace

std::string D::Admob_AdUnitID::GetAppStoreSpecificBanner(AppStore store) {
    return StoreSpecificId("ads.banner_unit_ids", store, "AdUnitID not found");
}

std::string D::Admob_AdUnitID::GetAppStoreSpecificInterstitial(AppStore store) {
    return StoreSpecificId("ads.interstitial_unit_ids", store, "AdUnitID not found");
}

std::string D::GoogleAnalyticPropertyID::GetAppStoreSpecific(AppStore store) {
    return StoreSpecificId("analytics.property_ids", store, "PropertyID not found");
}

void D::Awake() { Initialize(); }

void D::Start() {
    // Resets the static screen marker, which would otherwise carry over from the previous scene.
    GameUIActiveScreen = UIActiveScreen::None;
    // The scene's audio manager may have been created after this component: it sets its own
    // master volume and builds the music source then, so the stored volumes go on again here.
    UpdateMusicAndSound();
}

void D::Update() {
    // DeveloperKeys is tested first, so S does nothing here while it is off.
    if (DeveloperKeys && engine::Input::GetKeyDown(engine::KeyCode::S)) kUtility::TakeScreenshot();
}
