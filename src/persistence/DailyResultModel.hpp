#pragma once
#include <optional>
#include <span>
#include <string>

#include "engine/prefs/Json.hpp"

template <class M>
struct RecordField;

// One day's daily result, stored under "daily_result_YYYY-MM-DD": the first finished daily game of
// that date. "wordLengths" holds the accepted words' lengths in order, comma separated.
class DailyResultModel {
public:
    std::string date;
    int score = 0;
    int correctWords = 0;
    float time = 0;  // seconds played
    std::string longestWord;
    std::string wordLengths;

    engine::ordered_json ToJson() const;
    static std::optional<DailyResultModel> FromJson(const engine::ordered_json& j, std::string* why = nullptr);
    static std::span<const RecordField<DailyResultModel>> Fields();
    bool operator==(const DailyResultModel&) const = default;
};

// One of the ten best endless games.
class BestScoreEntry {
public:
    int score = 0;
    std::string date;  // YYYY-MM-DD
    std::string longestWord;

    static std::span<const RecordField<BestScoreEntry>> Fields();
    bool operator==(const BestScoreEntry&) const = default;
};
