#pragma once
#include <string_view>

// The rows of the skill chart, one per word length; the length is read from the name (NumberInName).
enum class SkillChartLabelType : int {
    _3_letter_word = 0,
    _4_letter_word,
    _5_letter_word,
    _6_letter_word,
    _7_letter_word,
    _8_letter_word,
    _9_letter_word,
    _10_letter_word,
    _11_letter_word,
    _12_letter_word,
    _13_letter_word,
    _14_letter_word,
    _15_letter_word,
    ENUM_SIZE,  // the count, not a row
};

// The enumerator's name ("_12_letter_word"); "" outside the list.
std::string_view ToString(SkillChartLabelType type);
// The word length its name carries.
int SkillChartNumber(SkillChartLabelType type);
