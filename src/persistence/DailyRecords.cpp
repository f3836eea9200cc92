/*
 * Keeps each day's result under its own dated key and works out the rest from those keys: streaks,
 * day count and best daily score are not stored, so StandingOn lists and reads the days again on
 * each call. Writes go through UpdateString callbacks that choose the final text from what is
 * stored at the commit, which keeps a day's first result and merges a new game into a ten-best
 * list. Reads check the type, then parse, and turn a failure into a warning and an empty answer.
 * Without a store, reads come back empty and writes do nothing.
 */
#include "persistence/DailyRecords.hpp"

#include "gameplay/WordLanguage.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "persistence/RecordJson.hpp"
#include "persistence/kPrefs.hpp"

namespace {
// Reading the text as an object and reading its fields can each fail; both get the same why, so
// the caller logs one reason for either.
std::optional<DailyResultModel> Parse(const std::string& text, std::string* why) {
    if (auto j = RecordJson::ParseObject(text, why)) return DailyResultModel::FromJson(*j, why);
    return std::nullopt;
}

// The best-scores record's entries; none (with why) when the text cannot be read.
std::optional<std::vector<BestScoreEntry>> ParseBest(const std::string& text, std::string* why) {
    auto j = RecordJson::ParseObject(text, why);
    if (!j) return std::nullopt;
    std::vector<BestScoreEntry> out;
    auto it = j->find("scores");
    // An object without "scores" is an empty list, not a failure, so AddBestScore can add to it
    // without reporting the record as unreadable.
    if (it == j->end()) return out;
    if (!it->is_array()) {
        if (why) *why = "\"scores\" is not a list";
        return std::nullopt;
    }
    for (const auto& e : *it) {
        auto entry = RecordJson::ReadRecord<BestScoreEntry>(e, why);
        // One bad entry rejects the whole list. A shortened list returned here would be written
        // back by AddBestScore, and the bad entry would be lost unnoticed.
        if (!entry) return std::nullopt;
        out.push_back(*entry);
    }
    return out;
}

// Writes the shape ParseBest expects: an object with the list under "scores", in the order given.
std::string DumpBest(const std::vector<BestScoreEntry>& entries) {
    engine::ordered_json list = engine::ordered_json::array();
    for (const auto& e : entries) list.push_back(RecordJson::Write(e, BestScoreEntry::Fields()));
    engine::ordered_json j = engine::ordered_json::object();
    j["scores"] = std::move(list);
    return engine::DumpJson(j);
}
}  // namespace

std::string DailyRecords::Key(const CivilDate& date) { return std::string(kDailyPrefix) + DailyDate::Format(date); }

bool DailyRecords::HasResult(const CivilDate& date) {
    auto* s = kPrefs::Store();
    return s && s->HasKey(Key(date));
}

std::optional<DailyResultModel> DailyRecords::Result(const CivilDate& date, bool* damaged) {
    if (damaged) *damaged = false;
    auto* s = kPrefs::Store();
    const std::string key = Key(date);
    if (!s || !s->HasKey(key)) return std::nullopt;
    // Stays as the reason when the value has another type, since Parse is then not called.
    std::string why = "not a text";
    std::optional<DailyResultModel> m;
    if (s->TypeOf(key) == engine::PreferenceStore::Type::String) m = Parse(s->GetString(key), &why);
    if (!m) {
        // Set only for a key that exists but cannot be used, so a caller can tell a damaged day
        // from one never played.
        if (damaged) *damaged = true;
        engine::Log::Warningf("Stored record \"{}\" is not usable ({}); the day counts as played, the text is kept",
                              key, why);
    }
    return m;
}

std::vector<CivilDate> DailyRecords::DaysPlayed() {
    std::vector<CivilDate> days;
    auto* s = kPrefs::Store();
    if (!s) return days;
    for (const std::string& key : s->KeysWithPrefix(kDailyPrefix)) {
        // Kept-aside copies ("<key>.unreadable-<stamp>") and strays are not days.
        if (auto d = DailyDate::Parse(std::string_view(key).substr(kDailyPrefix.size()))) days.push_back(*d);
    }
    // StandingOn's neighbour comparison and binary search, and the use of back() for the latest
    // day, depend on this order.
    std::sort(days.begin(), days.end());
    return days;
}

bool DailyRecords::CountsForTheRecord(const CivilDate& date, const CivilDate& today) {
    if (date != today || HasResult(date)) return false;
    const auto days = DaysPlayed();
    // If the 10th was played and the clock now says the 8th, the last day is not before today and
    // the game does not count.
    return days.empty() || days.back() < today;
}

// The new text is built before the update runs; the callback hands it over only when the stored
// text is absent or empty, and otherwise returns the stored text as it was.
bool DailyRecords::Record(const CivilDate& date, const DailyResultModel& result) {
    auto* s = kPrefs::Store();
    if (!s || HasResult(date)) return false;
    // Decided again at the commit on the file's own text: what is there stays, readable or not.
    s->UpdateString(Key(date), [text = engine::DumpJson(result.ToJson())](const std::string* stored, std::string*) {
        return stored && !stored->empty() ? *stored : text;
    });
    return true;
}

DailyRecords::Standing DailyRecords::StandingOn(const CivilDate& today) {
    Standing st;
    const auto days = DaysPlayed();
    st.daysPlayed = static_cast<int>(days.size());
    if (!days.empty()) st.lastPlayed = days.back();
    int run = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        // A day right after the previous one extends the run, and a gap starts again at 1: days 5,
        // 6, 7 and 9 give runs of 1, 2, 3 and 1, so the longest is 3.
        run = i > 0 && DailyDate::DayNumber(days[i]) == DailyDate::DayNumber(days[i - 1]) + 1 ? run + 1 : 1;
        st.longestStreak = std::max(st.longestStreak, run);
        // A damaged day still counts for the streak and the number of days, but adds no score.
        if (auto r = Result(days[i])) st.bestScore = std::max(st.bestScore, r->score);
    }
    // Today's streak counts back from today, or from yesterday while today is not yet played; days after
    // today (a clock set back) are not part of it.
    auto played = [&days](const CivilDate& d) { return std::binary_search(days.begin(), days.end(), d); };
    // With days 3, 4 and 5 played, the streak is 3 on day 5 and still 3 on day 6 before playing,
    // as counting starts at 5. On day 7 it starts at the unplayed 6 and gives 0.
    CivilDate day = played(today) ? today : DailyDate::AddDays(today, -1);
    while (played(day)) {
        ++st.currentStreak;
        day = DailyDate::AddDays(day, -1);
    }
    return st;
}

std::string DailyRecords::BestScoresKey(std::string_view list) { return WordLanguage::RecordKey(list); }

std::vector<BestScoreEntry> DailyRecords::BestScores(std::string_view list) {
    const std::string key = BestScoresKey(list);
    auto* s = kPrefs::Store();
    if (!s || !s->HasKey(key)) return {};
    std::string why = "not a text";
    std::optional<std::vector<BestScoreEntry>> best;
    if (s->TypeOf(key) == engine::PreferenceStore::Type::String) best = ParseBest(s->GetString(key), &why);
    if (!best) {
        engine::Log::Warningf("Stored record \"{}\" is not usable ({}); reading it as absent, the text is kept",
                              key, why);
        return {};
    }
    return *best;
}

void DailyRecords::AddBestScore(const BestScoreEntry& entry, std::string_view list) {
    const std::string key = BestScoresKey(list);
    auto* s = kPrefs::Store();
    if (!s) return;
    s->UpdateString(key, [entry](const std::string* stored, std::string* unreadable) {
        std::vector<BestScoreEntry> best;
        if (stored && !stored->empty()) {
            std::string why;
            // When the text cannot be read, the reason goes out through unreadable and the list
            // starts again with the new entry alone.
            if (auto m = ParseBest(*stored, &why)) best = *m;
            else *unreadable = "not a usable record: " + why;
        }
        best.push_back(entry);
        // Best first; of equal scores the earlier game stays ahead.
        std::stable_sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
        // Cutting after the sort drops the lowest. If ten are kept and the last has 40, a new game
        // with 40 sorts behind it and is the one dropped.
        if (best.size() > kBestScoresKept) best.resize(kBestScoresKept);
        return DumpBest(best);
    });
}
