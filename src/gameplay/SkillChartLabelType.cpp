/*
 * Maps each row to its name by index and gets the word length from that name, so the names must
 * follow the enumerators' order.
 */
#include "gameplay/SkillChartLabelType.hpp"

#include <array>

#include "gameplay/AchievementType.hpp"

namespace {
// The extra slot gives ENUM_SIZE a name of its own.
constexpr std::array<std::string_view, static_cast<size_t>(SkillChartLabelType::ENUM_SIZE) + 1> kNames = {
    "_3_letter_word",  "_4_letter_word",  "_5_letter_word",  "_6_letter_word",  "_7_letter_word",
    "_8_letter_word",  "_9_letter_word",  "_10_letter_word", "_11_letter_word", "_12_letter_word",
    "_13_letter_word", "_14_letter_word", "_15_letter_word", "ENUM_SIZE",
};
}  // namespace

std::string_view ToString(SkillChartLabelType type) {
    const auto i = static_cast<size_t>(type);
    // A negative value becomes a huge index and also yields the empty name.
    return i < kNames.size() ? kNames[i] : std::string_view();
}

int SkillChartNumber(SkillChartLabelType type) { return NumberInName(ToString(type)); }
