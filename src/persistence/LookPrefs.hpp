#pragma once
#include <string_view>

// The two keys of how the game looks (absent until the player first chooses: they read as the defaults): the palette (0 the default, 1 colour-safe, 2 high contrast) and the
// size of the text (1.0 to 1.6 times). A stored value of another type or out of its range is refused (the
// default is used, with a warning) and kept: before a new value replaces it, the old one is copied aside
// ("<key>.unreadable-<stamp>"), as the store does for every key it cannot read.
class LookPrefs {
public:
    static constexpr std::string_view kPalette = "KEY_Palette";
    static constexpr std::string_view kTextScale = "KEY_TextScale";
    static constexpr int kPaletteCount = 3;
    static constexpr float kMinTextScale = 1.0f;
    static constexpr float kMaxTextScale = 1.6f;

    static bool ValidPalette(int palette) { return palette >= 0 && palette < kPaletteCount; }
    static bool ValidTextScale(float scale);

    // 0 when absent or refused.
    static int GetPalette();
    // A value outside 0 to 2 is refused: nothing is written.
    static void SetPalette(int palette);
    // 1.0 when absent or refused.
    static float GetTextScale();
    // A value outside 1.0 to 1.6 (or not a number) is refused: nothing is written.
    static void SetTextScale(float scale);
};
