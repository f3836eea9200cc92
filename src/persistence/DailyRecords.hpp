#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/Deal.hpp"
#include "persistence/DailyResultModel.hpp"

// The daily results in the store, one record a day, and what follows from them: the streaks, the best
// daily score; and the ten best endless games ("best_scores"). Records are read and written as the
// other records are: through their field tables, a record that cannot be read is warned about and kept.
class DailyRecords {
public:
    static constexpr std::string_view kDailyPrefix = "daily_result_";
    static constexpr std::string_view kBestScores = "best_scores";
    // The relaxed game's ten best, apart from the others.
    static constexpr std::string_view kRelaxedBestScores = "relaxed_best_scores";
    static constexpr size_t kBestScoresKept = 10;

    static std::string Key(const CivilDate& date);

    // Whether the date has a result (a damaged one included: the day was played).
    static bool HasResult(const CivilDate& date);
    // The date's result; none when it has none or it cannot be read (then *damaged is set).
    static std::optional<DailyResultModel> Result(const CivilDate& date, bool* damaged = nullptr);
    // Every date with a result, oldest first.
    static std::vector<CivilDate> DaysPlayed();

    // Whether a daily game of `date` started `today` makes the day's result: only today's deal, only
    // while the date has none, and not while the clock stands before the last daily played.
    static bool CountsForTheRecord(const CivilDate& date, const CivilDate& today);
    // Keeps the result as the date's: a date's result, once there, never changes (also when another copy
    // of the game wrote it first). Returns false when the date had one.
    static bool Record(const CivilDate& date, const DailyResultModel& result);

    struct Standing {
        int currentStreak = 0;  // consecutive days played up to today (or yesterday, while today is open)
        int longestStreak = 0;
        int bestScore = 0;
        int daysPlayed = 0;
        std::optional<CivilDate> lastPlayed;
    };
    static Standing StandingOn(const CivilDate& today);

    // The key of a ten-best list (kBestScores, kRelaxedBestScores) for the word language in use: the list's
    // own key for English words, with "_<code>" for the other word languages.
    static std::string BestScoresKey(std::string_view list = kBestScores);
    // The ten best endless games of the word language in use, best first.
    static std::vector<BestScoreEntry> BestScores(std::string_view list = kBestScores);
    // Adds a game when it makes the ten.
    static void AddBestScore(const BestScoreEntry& entry, std::string_view key = kBestScores);
};
