#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A calendar day, as the local clock gives it.
struct CivilDate {
    int year = 2000, month = 1, day = 1;
    bool operator==(const CivilDate&) const = default;
    auto operator<=>(const CivilDate&) const = default;
};

// Dates of the daily deal: the text "YYYY-MM-DD", day numbers and the local clock.
class DailyDate {
public:
    // The earliest date a deal has; a code counts days from it.
    static constexpr CivilDate kFirst{2000, 1, 1};
    // A date this many days after today is refused (a traveller's clock may be a day ahead).
    static constexpr int kFutureDaysAllowed = 1;

    // "YYYY-MM-DD" with a real day of the Gregorian calendar from kFirst on; none (with why) otherwise.
    static std::optional<CivilDate> Parse(std::string_view text, std::string* why = nullptr);
    static std::string Format(const CivilDate& d);
    // Days since 1970-01-01 and back.
    static int64_t DayNumber(const CivilDate& d);
    static CivilDate FromDayNumber(int64_t days);
    static CivilDate AddDays(const CivilDate& d, int64_t days) { return FromDayNumber(DayNumber(d) + days); }

    // The local calendar date now (or the date a test set).
    static CivilDate Today();
    static void SetTodayForTests(std::optional<CivilDate> today) { todayForTests_ = today; }

    // Parse, and refuse a date too far in the future: what the command line and a code accept.
    static std::optional<CivilDate> ParsePlayable(std::string_view text, std::string* why);

    // The seed of a date's deal: FNV-1a 64 over the ten bytes of "YYYY-MM-DD" (offset basis
    // 0xcbf29ce484222325, prime 0x100000001b3), masked to its low 53 bits. Plain integer arithmetic on
    // the text, so every build and platform deals the same game on the same date.
    static uint64_t Seed(const CivilDate& d);

private:
    static inline std::optional<CivilDate> todayForTests_;
};

// The mode a game is played in.
enum class DealMode { Endless = 0, Daily = 1 };

// What a game deals, and how it was asked for. Set for the next game by the command line or a menu;
// the game that starts takes it.
struct Deal {
    static constexpr uint64_t kSeedMask = (uint64_t{1} << 53) - 1;

    DealMode mode = DealMode::Endless;
    uint64_t seed = 0;                   // 53 bits
    CivilDate date;                      // a daily deal's date
    std::optional<int> challengerScore;  // the score a challenge's code carries

    static Deal Endless(uint64_t seed) { return Deal{DealMode::Endless, seed & kSeedMask, {}, std::nullopt}; }
    static Deal Daily(const CivilDate& date) { return Deal{DealMode::Daily, DailyDate::Seed(date), date, std::nullopt}; }

    // The seed the game's drops are drawn from: a daily deal's is mixed with the word language for the
    // languages other than English (FNV-1a 64 of "YYYY-MM-DD/<code>", low 53 bits), so each language has
    // a deal of the day and English's stays as it always was.
    uint64_t StreamSeed(std::string_view wordLanguage) const;

    static void SetNext(Deal d);
    static std::optional<Deal> TakeNext();
    static const std::optional<Deal>& Next();
    static void ClearNext();
};

// A game's code: a few letters and digits that carry its mode, its seed (a daily's date) and, from a
// finished game, its score, with a check character. Crockford's base-32 digits (no I, L, O or U; read
// back in either case, I and L as 1, O as 0, dashes and blanks skipped), grouped by four.
class DealCode {
public:
    static std::string Encode(const Deal& deal, std::optional<int> score = std::nullopt);
    // The deal of a code, its score as challengerScore; none, with a clear reason, for a mistyped or
    // forged code.
    static std::optional<Deal> Decode(std::string_view code, std::string* why);

    static constexpr int kScoreBits = 24;
    static constexpr int kMaxScore = (1 << kScoreBits) - 1;
};
