#pragma once
#include <array>
#include <string>

// Texts and settings keys of the game that are not preference defaults.
class GameConstants {
public:
    static constexpr int kWrongWordMsgCount = 32;

    // Settings keys of the preference store.
    struct Settings {
        static constexpr const char* IsShadowsEnabled = "KEY_IsShadowsEnabled";
        static constexpr const char* IsMotionBlurEnabled = "KEY_IsMotionBlurEnabled";
        static constexpr const char* IsHDREnabled = "KEY_IsHDREnabled";
        static constexpr const char* IsSunShaftEnabled = "KEY_IsSunShaftEnabled";
        static constexpr const char* IsAntialiasingEnabled = "KEY_IsAntialiasingEnabled";
        static constexpr const char* IsVibrationEnabled = "KEY_IsVibrationEnabled";
        static constexpr const char* GameBgTextureIndex = "KEY_GameBgTextureIndex";
    };

    GameConstants();

    // The taunts for a rejected word; each entry is equally likely, so the first text, which
    // fills three entries, comes three times as often as any other.
    const std::array<std::string, kWrongWordMsgCount>& GetWrongMsgArray() const { return mWrongWordMsgArray; }

private:
    std::array<std::string, kWrongWordMsgCount> mWrongWordMsgArray;
};
