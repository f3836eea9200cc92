/*
 * Turns achievement values into their names and reads the number out of a name, so the name table
 * is the one source for word lengths and scores.
 */
#include "gameplay/AchievementType.hpp"

#include <array>
#include <limits>

namespace {
// Indexed by the enum's value, so the order must match it. A missing entry at the end would still
// compile and leave an empty name.
constexpr std::array<std::string_view, static_cast<size_t>(AchievementType::ENUM_SIZE) + 1> kNames = {
    "Make_3_letter_word",  "Make_4_letter_word",  "Make_5_letter_word",  "Make_6_letter_word",
    "Make_7_letter_word",  "Make_8_letter_word",  "Make_9_letter_word",  "Make_10_letter_word",
    "Make_11_letter_word", "Make_12_letter_word", "Make_13_letter_word", "Make_14_letter_word",
    "Make_15_letter_word", "Score_100",           "Score_300",           "Score_500",
    "Score_700",           "Score_1000",          "Score_1200",          "Score_1500",
    "Score_2000",          "Score_3000",          "Score_5000",          "ENUM_SIZE",
};
}  // namespace

std::string_view ToString(AchievementType type) {
    // A negative value becomes a huge size_t, so one comparison rejects both ends.
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

int AchievementNumber(AchievementType type) { return NumberInName(ToString(type)); }

int NumberInName(std::string_view name) {
    constexpr int kMax = std::numeric_limits<int>::max();
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') continue;
        const int d = c - '0';
        // Tested before multiplying: with n at 214748364, a next digit of 7 still fits and 8
        // returns the maximum.
        if (n > (kMax - d) / 10) return kMax;  // saturates rather than wrapping
        n = n * 10 + d;
    }
    return n;
}
