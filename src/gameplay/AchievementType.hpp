#pragma once
#include <string_view>

// The achievements, in stored order: the value n is the number in the key "KEY_LevelAchievement" + n.
// The number an achievement is about is read from its name (see NumberInName).
enum class AchievementType : int {
    Make_3_letter_word = 0,
    Make_4_letter_word,
    Make_5_letter_word,
    Make_6_letter_word,
    Make_7_letter_word,
    Make_8_letter_word,
    Make_9_letter_word,
    Make_10_letter_word,
    Make_11_letter_word,
    Make_12_letter_word,
    Make_13_letter_word,
    Make_14_letter_word,
    Make_15_letter_word,
    Score_100,
    Score_300,
    Score_500,
    Score_700,
    Score_1000,
    Score_1200,
    Score_1500,
    Score_2000,
    Score_3000,
    Score_5000,
    ENUM_SIZE,  // the count, not an achievement
};

// The enumerator's name ("Make_12_letter_word"); "" outside the list.
std::string_view ToString(AchievementType type);
// The number its name carries: "Make_12_letter_word" 12, "Score_1500" 1500.
int AchievementNumber(AchievementType type);

// Every decimal digit of the name read as one number ("Score_1500" gives 1500); 0 when it has none,
// the int maximum when the digits run past it.
int NumberInName(std::string_view name);
