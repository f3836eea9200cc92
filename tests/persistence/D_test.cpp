/*
 * Checks how D sets up the preference store, its static screen state, the per-store ids and the
 * volumes. A TestApp made at the top of each test supplies the store and the log. The tests call
 * D's static methods or create D in a scene, then read the keys back through app.store(), so a
 * fault in D's own key handling can't hide itself. Snapshot and AllKeys turn the store into a map,
 * which lets one comparison cover wrong values, missing keys and extra keys together.
 */
#include "persistence/D.hpp"

#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "settings/Settings.hpp"
#include "audio/AudioMgr.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "scenes/SceneParts.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "support/TestApp.hpp"

using engine::LogLevel;
using engine::PreferenceStore;

namespace {

using Value = std::variant<int, std::string>;

// Every key of the store with its value, for before-and-after comparisons.
std::map<std::string, Value> Snapshot(PreferenceStore& s, const std::vector<std::string>& keys) {
    // A missing key is left out, not given a default, so two snapshots differ when a key appears
    // or disappears. The variant also keeps the stored type: an int 0 and a string "0" compare
    // unequal.
    std::map<std::string, Value> out;
    for (auto& k : keys) {
        if (!s.HasKey(k)) continue;
        if (s.TypeOf(k) == PreferenceStore::Type::Int) out[k] = s.GetInt(k);
        else out[k] = s.GetString(k);
    }
    return out;
}

// The numbered ranges reach past what D::Initialize writes, so a loop there that runs one step too
// far shows up in a snapshot. Levels go from 0 to 11 here against 1 to 10 written, achievements to
// 23 against 22, and word lengths from 0 to 16 against 1 to 15.
std::vector<std::string> AllKeys() {
    std::vector<std::string> keys = {"KEY_IsMotionBlurEnabled", "KEY_IsShadowsEnabled", "KEY_IsAntialiasingEnabled",
                                     "KEY_IsHDREnabled", "KEY_IsSunShaftEnabled", "KEY_IsVibrationEnabled",
                                     "KEY_GameBgTextureIndex", "KEY_LevelHighestScore", "KEY_LastGameScore",
                                     "KEY_LastGameplayTime", "KEY_LastGameCoin", "KEY_LastGameCorrectWordsCount",
                                     "KEY_LastGameIncorrectWordsCount", "KEY_LifetimeScore", "KEY_LifetimeGameplayTime",
                                     "KEY_LifetimeCoin", "KEY_TotalGamePlayed", "KEY_LifetimeCorrectWordsCount",
                                     "KEY_LifetimeIncorrectWordsCount", "music_volume", "sound_volume",
                                     "last_game_statistics", "life_time_statistics", "last_saved_game",
                                     "load_button_clicked", "first_time_play"};
    for (int n = 0; n <= 11; ++n) keys.push_back("KEY_LevelFinishStatus" + std::to_string(n));
    for (int n = 0; n <= 23; ++n) keys.push_back("KEY_LevelAchievement" + std::to_string(n));
    for (int n = 0; n <= 16; ++n) keys.push_back("KEY_DistinctLengthWordsCount" + std::to_string(n));
    return keys;
}

TEST(DInitialize, FillsAnEmptyStoreWithTheInitialValues) {
    test::TestApp app;
    D::Initialize();
    // With the loops below this comes to 66 entries: 18 listed here, 10 levels, 23 achievements
    // and 15 word lengths.
    std::map<std::string, Value> expected = {
        {"KEY_IsMotionBlurEnabled", "True"}, {"KEY_IsShadowsEnabled", "True"}, {"KEY_IsAntialiasingEnabled", "True"},
        {"KEY_IsHDREnabled", "False"}, {"KEY_IsSunShaftEnabled", "False"}, {"KEY_IsVibrationEnabled", "True"},
        {"KEY_GameBgTextureIndex", 0}, {"KEY_LastGameScore", 0}, {"KEY_LastGameplayTime", 0},
        {"KEY_LastGameCoin", 0}, {"KEY_LastGameCorrectWordsCount", 0}, {"KEY_LastGameIncorrectWordsCount", 0},
        {"KEY_LifetimeScore", 0}, {"KEY_LifetimeGameplayTime", 0}, {"KEY_LifetimeCoin", 0},
        {"KEY_TotalGamePlayed", 0}, {"KEY_LifetimeCorrectWordsCount", 0}, {"KEY_LifetimeIncorrectWordsCount", 0}};
    // Level 1 alone starts at 1, the value UnlockAllLevels gives; the other levels start at 0.
    expected["KEY_LevelFinishStatus1"] = 1;
    for (int n = 2; n <= 10; ++n) expected["KEY_LevelFinishStatus" + std::to_string(n)] = 0;
    for (int n = 0; n <= 22; ++n) expected["KEY_LevelAchievement" + std::to_string(n)] = "False";
    for (int n = 1; n <= 15; ++n) expected["KEY_DistinctLengthWordsCount" + std::to_string(n)] = 0;
    // Exactly these: no achievement 23, no counter for 16 letters, no level 0 or 11, no highest
    // score, no records, no volumes or flags.
    EXPECT_EQ(Snapshot(app.store(), AllKeys()), expected);
    // Snapshot sees just the keys AllKeys names. Comparing the sizes also catches a key written
    // under a name missing from that list.
    EXPECT_EQ(app.store().Size(), expected.size());

    // None of these values has a key in the store at this point, so every getter has to supply its
    // own fallback.
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetSoundVolume(), 0.5f);
    EXPECT_TRUE(PlayerPrefsManager::IsFirstTimePlay());
    EXPECT_EQ(PlayerPrefsManager::IsLoadButtonClicked(), 0);
    EXPECT_FALSE(PlayerPrefsManager::GetLastSavedGame().has_value());
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics(), LastGameStatsticsModel{});
    EXPECT_EQ(PlayerPrefsManager::GetLifeTimeStatistics(), LifeTimeStatisticsModel{});
}

TEST(DInitialize, ASecondRunKeepsEveryExistingValueTheBackgroundChoiceIncluded) {
    test::TestApp app;
    D::Initialize();
    auto& s = app.store();
    s.SetInt("KEY_LevelFinishStatus3", static_cast<int>(LevelFinishStatus::Finished));
    s.SetString("KEY_LevelAchievement5", "True");
    s.SetString("KEY_IsVibrationEnabled", "False");
    s.SetInt("KEY_LifetimeScore", 900);
    s.SetInt("KEY_DistinctLengthWordsCount7", 4);
    s.SetInt("KEY_GameBgTextureIndex", 2);
    // Deleted before the first snapshot, so that before lacks this key and the second run has one
    // gap to fill.
    s.DeleteKey("KEY_LevelAchievement9");
    const auto before = Snapshot(s, AllKeys());
    D::Initialize();
    auto after = Snapshot(s, AllKeys());
    // erase returns the number of entries removed, so 1 proves the key came back. Taking it out
    // also leaves after directly comparable with before.
    EXPECT_EQ(after.erase("KEY_LevelAchievement9"), 1u) << "a missing key is filled in again";
    EXPECT_EQ(after, before);
    EXPECT_EQ(s.GetInt("KEY_GameBgTextureIndex"), 2);
}

TEST(DComponent, InitialisesTheStoreWhenCreatedAndClearsTheOpenScreensOnStart) {
    test::TestApp app;
    // The field is static and is set before the scene exists, which makes it visible when D clears
    // it.
    D::GameUIActiveScreen = UIActiveScreen::InGameScreen | UIActiveScreen::AlertScreen;
    app.Load([](engine::Scene& s) { s.CreateGameObject("D")->AddComponent<D>(); });
    EXPECT_EQ(app.store().GetInt("KEY_LevelFinishStatus1"), 1);
    // Creating D has already filled the store, but the open screens stay as they were until the
    // first Step.
    EXPECT_EQ(D::GameUIActiveScreen, UIActiveScreen::InGameScreen | UIActiveScreen::AlertScreen);
    app.Step();
    EXPECT_EQ(D::GameUIActiveScreen, UIActiveScreen::None);
}

TEST(UnlockAllLevels, UnlocksExistingLevelsAndSkipsMissingOnes) {
    test::TestApp app;
    D::Initialize();
    // A finished level is included because unlocking overwrites it too: the loop below expects 1
    // for level 4 like the rest.
    app.store().SetInt("KEY_LevelFinishStatus4", static_cast<int>(LevelFinishStatus::Finished));
    app.store().DeleteKey("KEY_LevelFinishStatus7");
    D::Keys::GameStats::UnlockAllLevels();
    for (int n = 1; n <= 10; ++n) {
        const std::string key = "KEY_LevelFinishStatus" + std::to_string(n);
        if (n == 7) {
            EXPECT_FALSE(app.store().HasKey(key));
        } else {
            EXPECT_EQ(app.store().GetInt(key), 1) << key;
        }
    }
    // One message, for the deleted level 7; the nine levels that exist log nothing of the kind.
    EXPECT_EQ(app.log().Count(LogLevel::Info, "Key not found!"), 1);
}

TEST(StoreIds, ComeFromTheSettingsAndAStoreWithoutOneIsWarnedAbout) {
    test::TestApp app;
    // The two lists differ on purpose. WindowsPhone has no banner id but does have a property id,
    // so each lookup must use its own list.
    Settings::I().Set("ads.banner_unit_ids", {{"GooglePlay", "banner-gp"}, {"Apple", "banner-ios"}, {"NokiaX", ""}});
    Settings::I().Set("analytics.property_ids",
                      {{"GooglePlay", "UA-1"}, {"WindowsPhone", "UA-2"}, {"Apple", "UA-3"}, {"NokiaX", "UA-4"}});
    EXPECT_EQ(D::Admob_AdUnitID::GetAppStoreSpecificBanner(), "banner-gp");
    EXPECT_EQ(D::Admob_AdUnitID::GetAppStoreSpecificBanner(AppStore::Apple), "banner-ios");
    // A store without an entry gives an empty string and one warning; the two lookups before it
    // add none.
    EXPECT_EQ(D::Admob_AdUnitID::GetAppStoreSpecificBanner(AppStore::WindowsPhone), "");
    EXPECT_EQ(app.log().Count(LogLevel::Warning, "AdUnitID not found"), 1);
    EXPECT_EQ(D::GoogleAnalyticPropertyID::GetAppStoreSpecific(AppStore::WindowsPhone), "UA-2");
    EXPECT_EQ(D::GoogleAnalyticPropertyID::GetAppStoreSpecific(static_cast<AppStore>(7)), "");
    EXPECT_EQ(app.log().Count(LogLevel::Warning, "PropertyID not found"), 1);
    // The settings are reached through Settings::I() and not through app, so the test clears its
    // ids itself. The checks above are EXPECTs, which don't leave the function, so this runs even
    // after a failed one.
    Settings::I().Reset();
}

}  // namespace

namespace {

// The scenes create D before the audio manager, whose creation sets its own master volume and
// builds the music source: the stored volumes still win once the scene runs.
TEST(DVolumes, StoredVolumesApplyToTheAudioManagerCreatedAfterD) {
    test::TestApp app;
    // Two different values, so that music and sound swapped by mistake would fail the checks
    // below.
    PlayerPrefsManager::SetMusicVolume(0.25f);
    PlayerPrefsManager::SetSoundVolume(0.3f);
    AudioMgr* mgr = nullptr;
    app.Load([&](engine::Scene& s) {
        AddMainCamera(s);
        s.CreateGameObject("D")->AddComponent<D>();
        mgr = s.CreateGameObject("AudioManager")->AddComponent<AudioMgr>();
        mgr->musicList = {engine::AudioClip::Create("tune", std::vector<int16_t>(2000, 0), 1, 1000)};
    });
    app.Step();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.3f);
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(mgr->GetMusicSource(), nullptr);
    // The two volumes act in different places: the sound volume sets the listener's static volume,
    // the music volume sets the music source's own.
    EXPECT_FLOAT_EQ(mgr->GetMusicSource()->volume(), 0.25f);
    // A later change of the stored values is applied on request.
    PlayerPrefsManager::SetSoundVolume(0.9f);
    D::UpdateMusicAndSound();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.9f);
}

}  // namespace
