#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"

// State of one level of the level menus.
enum class LevelFinishStatus { Locked = 0, Unlocked = 1, Skipped = 2, Finished = 3 };

// The store the build targets; it selects advertising and analytics ids.
enum class AppStore { GooglePlay = 0, WindowsPhone = 1, Apple = 2, NokiaX = 3 };

// Bit set of the screens open now.
enum class UIActiveScreen : unsigned { None = 0, InGameScreen = 1, AlertScreen = 2 };
enum class UIActiveScreen2 : unsigned { None = 0, InGameScreen = 1, AlertScreen = 2 };

constexpr UIActiveScreen operator|(UIActiveScreen a, UIActiveScreen b) {
    return static_cast<UIActiveScreen>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr UIActiveScreen operator&(UIActiveScreen a, UIActiveScreen b) {
    return static_cast<UIActiveScreen>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr UIActiveScreen operator~(UIActiveScreen a) {
    return static_cast<UIActiveScreen>(~static_cast<unsigned>(a) & 3u);
}
constexpr UIActiveScreen2 operator|(UIActiveScreen2 a, UIActiveScreen2 b) {
    return static_cast<UIActiveScreen2>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr UIActiveScreen2 operator&(UIActiveScreen2 a, UIActiveScreen2 b) {
    return static_cast<UIActiveScreen2>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr UIActiveScreen2 operator~(UIActiveScreen2 a) {
    return static_cast<UIActiveScreen2>(~static_cast<unsigned>(a) & 3u);
}

// The game's constants, the preference keys and their initialisation, and a few global flags.
// Every scene carries one: creating it fills in the keys that are missing and applies the volumes.
class D : public engine::Component {
public:
    static constexpr int MaxLevels = 10;

    struct Tag {
        static constexpr const char* Alphabet = "alphabet";
        static constexpr const char* Powerup = "powerup";
    };

    static constexpr AppStore TargetAppStore = AppStore::GooglePlay;
    // "GooglePlay", "WindowsPhone", "Apple", "NokiaX"; "" for a value outside them.
    static const char* AppStoreName(AppStore store);

    // Screens open now; kept across scene changes, cleared when a D starts.
    static inline UIActiveScreen GameUIActiveScreen = UIActiveScreen::None;
    static inline UIActiveScreen2 GameUIActiveScreen2 = UIActiveScreen2::None;

    // The S key saves a screenshot while set (the program's developer switch).
    static inline bool DeveloperKeys = false;

    struct Keys {
        struct GameOptions {
            static constexpr std::string_view IsMotionBlurEnabled = "KEY_IsMotionBlurEnabled";
            static constexpr std::string_view IsShadowsEnabled = "KEY_IsShadowsEnabled";
            static constexpr std::string_view IsAntialiasingEnabled = "KEY_IsAntialiasingEnabled";
            static constexpr std::string_view IsHDREnabled = "KEY_IsHDREnabled";
            static constexpr std::string_view IsSunShaftEnabled = "KEY_IsSunShaftEnabled";
            static constexpr std::string_view IsVibrationEnabled = "KEY_IsVibrationEnabled";
            static constexpr std::string_view GameBgTextureIndex = "KEY_GameBgTextureIndex";
            // Missing keys only: a background the player chose is kept.
            static void Initialize();
        };
        struct GameStats {
            static constexpr std::string_view LevelFinishStatus = "KEY_LevelFinishStatus";  // + 1..10
            static constexpr std::string_view LevelAchievement = "KEY_LevelAchievement";    // + 0..22
            static constexpr int AchievementCount = 23;
            static constexpr std::string_view LevelHighestScore = "KEY_LevelHighestScore";  // never initialised
            static constexpr std::string_view LastGameScore = "KEY_LastGameScore";
            static constexpr std::string_view LastGameplayTime = "KEY_LastGameplayTime";
            static constexpr std::string_view LastGameCoin = "KEY_LastGameCoin";
            static constexpr std::string_view LifetimeScore = "KEY_LifetimeScore";
            static constexpr std::string_view LifetimeGameplayTime = "KEY_LifetimeGameplayTime";
            static constexpr std::string_view LifetimeCoin = "KEY_LifetimeCoin";
            static constexpr std::string_view TotalGamePlayed = "KEY_TotalGamePlayed";
            static std::string LevelFinishStatusKey(int level);
            static std::string LevelAchievementKey(int achievement);
            static void Initialize();
            // Sets every existing level key to Unlocked; a missing one is skipped with a log line.
            static void UnlockAllLevels();
        };
        struct WordStats {
            static constexpr std::string_view LastGameCorrectWordsCount = "KEY_LastGameCorrectWordsCount";
            static constexpr std::string_view LastGameIncorrectWordsCount = "KEY_LastGameIncorrectWordsCount";
            static constexpr std::string_view LifetimeCorrectWordsCount = "KEY_LifetimeCorrectWordsCount";
            static constexpr std::string_view LifetimeIncorrectWordsCount = "KEY_LifetimeIncorrectWordsCount";
            static constexpr std::string_view DistinctLengthWordsCount = "KEY_DistinctLengthWordsCount";  // + 1..15
            static constexpr int MaxWordLength = 15;
            static std::string DistinctLengthWordsCountKey(int length);
            static void Initialize();
        };
        // Show-once alerts: "UINotificationTag" + the message, a boolean text once shown.
        static constexpr std::string_view UINotificationTag = "UINotificationTag";
        static std::string UINotificationTagKey(std::string_view message);
    };

    // Per-store identifiers, from the settings.
    struct Admob_AdUnitID {
        static std::string GetAppStoreSpecificBanner(AppStore store = TargetAppStore);
        static std::string GetAppStoreSpecificInterstitial(AppStore store = TargetAppStore);
    };
    struct GoogleAnalyticPropertyID {
        static std::string GetAppStoreSpecific(AppStore store = TargetAppStore);
    };

    // Game options, statistics and word statistics keys that are missing, then the volumes.
    static void Initialize();
    // Applies the stored music volume to the audio manager's music and the sound volume to the
    // listener's master volume. Runs when a D is created and again when it starts.
    static void UpdateMusicAndSound();

    void Awake() override;
    void Start() override;
    void Update() override;
};
