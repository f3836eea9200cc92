// The daily deal's dates and seeds, and the codes that carry a deal.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/Deal.hpp"

namespace {

// One row per date. Keeping 53 bits means a seed stays below 9007199254740992, so a row above that
// could not match.
struct DateSeed {
    const char* date;
    uint64_t seed;  // FNV-1a 64 of the ten bytes, low 53 bits, worked out apart from the game
};
// GoogleTest finds this by argument-dependent lookup and prints the date in a failure, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const DateSeed& c, std::ostream* os) { *os << c.date; }

class DailySeed : public ::testing::TestWithParam<DateSeed> {};

TEST_P(DailySeed, IsTheHashOfTheDateText) {
    const auto date = DailyDate::Parse(GetParam().date);
    // Must stay an ASSERT: the next lines dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(date);
    EXPECT_EQ(DailyDate::Seed(*date), GetParam().seed);
    // Checked beside the hash itself so that the deal factory cannot start seeding in some other
    // way.
    EXPECT_EQ(Deal::Daily(*date).seed, GetParam().seed);
}

INSTANTIATE_TEST_SUITE_P(Dates, DailySeed,
                         ::testing::Values(DateSeed{"2026-03-01", 5813155471834449ull},
                                           DateSeed{"2027-01-01", 182145414653928ull},
                                           DateSeed{"2024-02-29", 4091844724315500ull},
                                           DateSeed{"2000-01-01", 6421925369003079ull}));

TEST(DailyDateText, OnlyRealDaysFromTheFirstDealParse) {
    // Each text breaks one rule, such as a missing leading zero, a day or month that does not
    // exist, the day before the first deal, or a trailing character. The last starts with a
    // full-width 2, which looks like a digit but is not the ASCII byte.
    for (const char* bad : {"", "2026-3-01", "2026/03/01", "2026-02-30", "2025-02-29", "2026-13-01", "2026-00-10",
                            "1999-12-31", "20260301", "2026-03-01x", "２026-03-01"}) {
        // Declared inside the loop, so a reason left by an earlier text cannot satisfy the check
        // for this one.
        std::string why;
        EXPECT_FALSE(DailyDate::Parse(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    EXPECT_TRUE(DailyDate::Parse("2024-02-29"));
    // Parse takes real days far ahead; the limit set by today's date belongs to ParsePlayable.
    EXPECT_TRUE(DailyDate::Parse("2100-12-31"));
}

TEST(DailyDateText, DayNumbersRoundTripAcrossMonthsAndLeapYears) {
    const CivilDate start{1999, 12, 25};
    // 3000 days from 1999-12-25 end on 2008-03-11, so the walk crosses the leap days of 2000, 2004
    // and 2008.
    for (int i = 0; i < 3000; ++i) {
        const CivilDate d = DailyDate::AddDays(start, i);
        EXPECT_EQ(DailyDate::DayNumber(d), DailyDate::DayNumber(start) + i);
        // Day arithmetic works before the first deal but Parse does not: for 1999-12-25 to
        // 1999-12-31 it returns nothing, and value_or turns that into the empty date expected
        // here.
        EXPECT_EQ(DailyDate::Parse(DailyDate::Format(d)).value_or(CivilDate{}), d < DailyDate::kFirst ? CivilDate{} : d);
    }
    EXPECT_EQ(DailyDate::AddDays({2024, 2, 28}, 1), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(DailyDate::AddDays({2023, 12, 31}, 1), (CivilDate{2024, 1, 1}));
    EXPECT_EQ(DailyDate::DayNumber({1970, 1, 1}), 0);
}

TEST(DailyDateText, AFarFutureDateIsRefused) {
    DailyDate::SetTodayForTests(CivilDate{2026, 3, 1});
    std::string why;
    EXPECT_TRUE(DailyDate::ParsePlayable("2026-03-02", &why)) << "a clock a day ahead";
    // With today fixed at 2026-03-01, one day ahead passes and two days ahead is the first date
    // refused.
    EXPECT_FALSE(DailyDate::ParsePlayable("2026-03-03", &why));
    EXPECT_NE(why.find("future"), std::string::npos) << why;
    EXPECT_TRUE(DailyDate::ParsePlayable("2021-06-30", &why));
    // The fixed date is shared by the whole process, so it is dropped here before other tests run.
    DailyDate::SetTodayForTests(std::nullopt);
}

struct CodeCase {
    const char* name;
    Deal deal;
    // Empty means the code carries no score, which differs from a score of 0; the table has a case
    // for each.
    std::optional<int> score;
};
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class Codes : public ::testing::TestWithParam<CodeCase> {
protected:
    // Decode refuses daily dates too far ahead of today, so today is fixed to keep the daily cases
    // independent of the machine's clock.
    void SetUp() override { DailyDate::SetTodayForTests(CivilDate{2026, 3, 1}); }
    void TearDown() override { DailyDate::SetTodayForTests(std::nullopt); }
};

TEST_P(Codes, ReadBackToTheSameDealAndScore) {
    const CodeCase& c = GetParam();
    const std::string code = DealCode::Encode(c.deal, c.score);
    std::string why;
    const auto back = DealCode::Decode(code, &why);
    ASSERT_TRUE(back) << code << ": " << why;
    EXPECT_EQ(back->mode, c.deal.mode);
    EXPECT_EQ(back->seed, c.deal.seed);
    if (c.deal.mode == DealMode::Daily) {
        EXPECT_EQ(back->date, c.deal.date);
    }
    EXPECT_EQ(back->challengerScore, c.score);
    // Typed by hand: lower case, without the dashes, I for 1 and O for 0.
    std::string typed;
    for (char ch : code)
        if (ch != '-') typed += static_cast<char>(ch == '1' ? 'i' : ch == '0' ? 'o' : std::tolower(ch));
    // A failed decode falls back to a default deal, so it shows up as a seed mismatch with the
    // reason printed.
    EXPECT_EQ(DealCode::Decode(typed, &why).value_or(Deal{}).seed, c.deal.seed) << typed << ": " << why;
}

// Tries every single-character replacement and every swap of neighbours. The check character has
// to catch them all, for each deal in the table.
TEST_P(Codes, EveryMistypedCharacterAndSwapIsRefused) {
    const CodeCase& c = GetParam();
    const std::string code = DealCode::Encode(c.deal, c.score);
    // The 32 characters of a code; I, L, O and U are left out. Each position therefore gets 31
    // wrong characters.
    const std::string digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    int tried = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '-') continue;
        for (char d : digits) {
            if (d == code[i]) continue;
            std::string bad = code;
            bad[i] = d;
            std::string why;
            EXPECT_FALSE(DealCode::Decode(bad, &why)) << bad << " from " << code;
            EXPECT_FALSE(why.empty());
            ++tried;
        }
        size_t j = i + 1;
        // Neighbours are taken across a dash: in ABCD-E, D at index 3 is swapped with E at index
        // 5. Equal neighbours are skipped below, since swapping them gives back the valid code.
        if (j < code.size() && code[j] == '-') ++j;
        if (j < code.size() && code[j] != code[i]) {
            std::string swapped = code;
            std::swap(swapped[i], swapped[j]);
            std::string why;
            EXPECT_FALSE(DealCode::Decode(swapped, &why)) << swapped << " from " << code;
        }
    }
    // Guards against a loop that passes by testing nothing: at 31 tries per character, a code
    // needs at least four characters to get past 100.
    EXPECT_GT(tried, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Deals, Codes,
    ::testing::Values(CodeCase{"EndlessSeed3", Deal::Endless(3), std::nullopt},
                      CodeCase{"EndlessLargestSeed", Deal::Endless(Deal::kSeedMask), std::nullopt},
                      CodeCase{"EndlessWithScore", Deal::Endless(8839201177ull), 1234},
                      CodeCase{"Daily", Deal::Daily({2026, 2, 28}), std::nullopt},
                      CodeCase{"DailyWithScore", Deal::Daily({2026, 3, 1}), 310},
                      CodeCase{"DailyFirstDayScoreZero", Deal::Daily({2000, 1, 1}), 0}));

TEST(ForgedCodes, AreRefusedWithAReason) {
    DailyDate::SetTodayForTests(CivilDate{2026, 3, 1});
    // A daily code for a far-future date, with a check character that fits: made the way the game makes one.
    const std::string future = DealCode::Encode(Deal::Daily({2031, 1, 1}));
    for (const std::string& bad : {std::string(""), std::string("A"), std::string("HELLO-WORLD"), std::string("U000-0"),
                                  future, std::string(40, '0')}) {
        std::string why;
        EXPECT_FALSE(DealCode::Decode(bad, &why)) << bad;
        // Every reason must contain the word "code", whichever check refused the text.
        EXPECT_NE(why.find("code"), std::string::npos) << bad << ": " << why;
    }
    DailyDate::SetTodayForTests(std::nullopt);
}

}  // namespace
