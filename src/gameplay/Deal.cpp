/*
 * Keeps the deal chosen for the next game, converts and checks calendar dates, derives 53-bit
 * seeds from date text, and packs a deal with an optional score into a typed code and back.
 * SetNext fills a single slot and TakeNext empties it, so a deal set once serves one game. Encode
 * and Decode share the field widths and the check digit, so changing those breaks codes already
 * handed out. Decode puts a daily's date through ParsePlayable, so a code obeys the same date
 * limits as typed text.
 */
#include "gameplay/Deal.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <vector>
#include "settings/Language.hpp"

namespace {
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;

// Folds case and look-alikes before the lookup; a character outside the digits, U among them,
// gives -1.
int DigitValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    const auto at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Luhn mod 32 over the digit values: catches every single mistyped character and every swap of two
// neighbours.
int CheckDigit(const std::vector<int>& digits) {
    int factor = 2, sum = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int addend = factor * *it;
        factor = factor == 2 ? 1 : 2;
        // A doubled digit can need two base-32 digits, which are added: 16 doubles to 32 and adds
        // 1 + 0, so the check digit of {16} alone is 32 - 1 = 31.
        sum += addend / kBase + addend % kBase;
    }
    return (kBase - sum % kBase) % kBase;
}

// Field widths of a code, least significant first: mode 2 bits, has-score 1 bit, then the seed
// (53 bits) or the day number from 2000-01-01 (16 bits), then the score.
constexpr int kModeBits = 2, kFlagBits = 1, kSeedBits = 53, kDayBits = 16;
int PayloadBits(DealMode mode) { return mode == DealMode::Daily ? kDayBits : kSeedBits; }
}  // namespace

// ---- The next game's deal ----

namespace {
std::optional<Deal>& NextSlot() {
    static std::optional<Deal> next;
    return next;
}
}  // namespace

void Deal::SetNext(Deal d) { NextSlot() = std::move(d); }
std::optional<Deal> Deal::TakeNext() {
    auto d = std::move(NextSlot());
    // Moving from an optional leaves it holding a moved-from value, so without the reset the next
    // game would find a deal here.
    NextSlot().reset();
    return d;
}
const std::optional<Deal>& Deal::Next() { return NextSlot(); }
void Deal::ClearNext() { NextSlot().reset(); }

// ---- Dates ----

std::optional<CivilDate> DailyDate::Parse(std::string_view t, std::string* why) {
    auto digits = [&](size_t from, size_t n, int& out) {
        out = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    CivilDate d;
    // The length is tested first, which keeps the indexing here and in digits inside the text.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !digits(0, 4, d.year) || !digits(5, 2, d.month) ||
        !digits(8, 2, d.day)) {
        Fail(why, TrF("'{0}' is not a date of the form YYYY-MM-DD", t));
        return std::nullopt;
    }
    // The month is tested before DaysIn, which indexes its table with it; 2023-02-29 is refused
    // and 2024-02-29 passes.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) {
        Fail(why, TrF("'{0}' is not a day of the calendar", t));
        return std::nullopt;
    }
    if (d < kFirst) {
        Fail(why, TrF("'{0}' is before the first deal ({1})", t, Format(kFirst)));
        return std::nullopt;
    }
    return d;
}

std::string DailyDate::Format(const CivilDate& d) { return fmt::format("{:04}-{:02}-{:02}", d.year, d.month, d.day); }

// Howard Hinnant's civil-from-days algorithms.
int64_t DailyDate::DayNumber(const CivilDate& d) {
    // January and February count towards the year before, which puts the leap day last in its
    // year. 2000-03-01 gives era 5 and doe 0, so 5 * 146097 - 719468 = day 11017.
    const int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate DailyDate::FromDayNumber(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The corrections take out the leap days so far: the last day of an era, 146096, gives (146096
    // - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return CivilDate{static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

CivilDate DailyDate::Today() {
    if (todayForTests_) return *todayForTests_;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return CivilDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::optional<CivilDate> DailyDate::ParsePlayable(std::string_view text, std::string* why) {
    auto d = Parse(text, why);
    if (!d) return std::nullopt;
    const CivilDate last = AddDays(Today(), kFutureDaysAllowed);
    if (*d > last) {
        Fail(why, TrF("{0} is in the future; the latest deal is {1}", text, Format(last)));
        return std::nullopt;
    }
    return d;
}

uint64_t DailyDate::Seed(const CivilDate& d) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : Format(d)) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h & Deal::kSeedMask;
}

uint64_t Deal::StreamSeed(std::string_view wordLanguage) const {
    if (mode != DealMode::Daily || wordLanguage.empty() || wordLanguage == "en") return seed;
    uint64_t h = 0xcbf29ce484222325ull;
    // The hash starts afresh from the date text and ignores seed, so a daily deal must have its
    // date set.
    for (char c : DailyDate::Format(date) + "/" + std::string(wordLanguage)) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h & kSeedMask;
}

// ---- Codes ----

std::string DealCode::Encode(const Deal& deal, std::optional<int> score) {
    // An endless deal with a score takes 2 + 1 + 53 + 24 = 80 bits, more than 64 can hold.
    __extension__ using U = unsigned __int128;
    const int payloadBits = PayloadBits(deal.mode);
    const uint64_t payload = deal.mode == DealMode::Daily
                                 ? static_cast<uint64_t>(DailyDate::DayNumber(deal.date) - DailyDate::DayNumber(DailyDate::kFirst))
                                 : deal.seed & Deal::kSeedMask;
    U v = static_cast<U>(deal.mode == DealMode::Daily ? 1 : 0);
    int bits = kModeBits;
    v |= static_cast<U>(score ? 1 : 0) << bits;
    bits += kFlagBits;
    v |= static_cast<U>(payload & ((uint64_t{1} << payloadBits) - 1)) << bits;
    bits += payloadBits;
    if (score) {
        v |= static_cast<U>(std::clamp(*score, 0, kMaxScore)) << bits;
        bits += kScoreBits;
    }
    std::vector<int> digits;
    // The last digit is padded with zero bits. The daily of 2000-01-02 without a score has v = 1 +
    // (1 << 3) = 9 in 19 bits: digits 9, 0, 0, 0 and check digit 23, written 9000-Q.
    for (int at = 0; at < bits; at += 5) digits.push_back(static_cast<int>((v >> at) & 31));
    digits.push_back(CheckDigit(digits));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += '-';
        out += kDigits[static_cast<size_t>(digits[i])];
    }
    return out;
}

std::optional<Deal> DealCode::Decode(std::string_view code, std::string* why) {
    __extension__ using U = unsigned __int128;
    std::vector<int> digits;
    for (char c : code) {
        if (c == '-' || c == ' ') continue;
        const int d = DigitValue(c);
        if (d < 0) {
            Fail(why, TrF("'{0}' is not a code: '{1}' is not one of its letters or digits", code, c));
            return std::nullopt;
        }
        digits.push_back(d);
    }
    // At least one digit must remain beside the check digit, and at most 24, whose 120 bits fit
    // the 128-bit value built below.
    if (digits.size() < 2 || digits.size() > 25) {
        Fail(why, digits.size() < 2 ? TrF("'{0}' is not a code: it is too short", code) : TrF("'{0}' is not a code: it is too long", code));
        return std::nullopt;
    }
    const int check = digits.back();
    digits.pop_back();
    if (CheckDigit(digits) != check) {
        Fail(why, TrF("'{0}' is not a valid code: its check character does not match (mistyped?)", code));
        return std::nullopt;
    }
    U v = 0;
    for (size_t i = 0; i < digits.size(); ++i) v |= static_cast<U>(digits[i]) << (5 * i);
    const int mode = static_cast<int>(v & 3);
    const bool hasScore = ((v >> kModeBits) & 1) != 0;
    if (mode > 1) {
        Fail(why, TrF("'{0}' is not a valid code: it names no mode of the game", code));
        return std::nullopt;
    }
    Deal deal;
    deal.mode = static_cast<DealMode>(mode);
    const int payloadBits = PayloadBits(deal.mode);
    const int bits = kModeBits + kFlagBits + payloadBits + (hasScore ? kScoreBits : 0);
    // The digit count is the bit count over 5, rounded up (19 bits need 4), and the padding must
    // be zero, so a deal and score have just one valid digit sequence.
    if (static_cast<int>(digits.size()) != (bits + 4) / 5 || (v >> bits) != 0) {
        Fail(why, TrF("'{0}' is not a valid code: its length does not fit what it carries", code));
        return std::nullopt;
    }
    const uint64_t payload = static_cast<uint64_t>((v >> (kModeBits + kFlagBits)) & ((U{1} << payloadBits) - 1));
    if (deal.mode == DealMode::Daily) {
        const CivilDate date = DailyDate::FromDayNumber(DailyDate::DayNumber(DailyDate::kFirst) + static_cast<int64_t>(payload));
        std::string problem;
        // Sixteen bits of days reach into the year 2179, so the date still has to pass the limit
        // on future days.
        if (!DailyDate::ParsePlayable(DailyDate::Format(date), &problem)) {
            Fail(why, TrF("'{0}' is not a valid code: {1}", code, problem));
            return std::nullopt;
        }
        deal = Deal::Daily(date);
    } else {
        deal.seed = payload;
    }
    // Read last, because Deal::Daily above replaces the whole deal and leaves it without a score.
    if (hasScore) deal.challengerScore = static_cast<int>((v >> (kModeBits + kFlagBits + payloadBits)) & kMaxScore);
    return deal;
}
