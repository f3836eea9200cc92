// The daily results in the store: kept once a day, never overwritten by practice, the streaks across gaps,
// a clock set back and a damaged record; the ten best endless games.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/device/Device.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "notify/Toast.hpp"
#include "settings/Settings.hpp"
#include "support/WidgetCentre.hpp"
#include "gameplay/Deal.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "persistence/DailyRecords.hpp"
#include "scenes/BuildList.hpp"
#include "support/TestApp.hpp"

namespace {

// Checks DailyRecords against a real preference store, first by calling it directly and then
// through daily games played in the built scenes. The direct tests record days by hand and read
// back a result, a StandingOn or the best list, with Commit before ReopenStore where the file
// itself matters. The DailyGame tests set today's date, queue a deal, load the game scene and end
// the game by a state change. Today's date and the queued deal outlive a test's own objects, so
// the shared fixture clears both afterwards.
CivilDate D(const char* text) { return DailyDate::Parse(text).value(); }

// The date is left empty, as the day is carried by the store key. Words come from integer
// division: 120 / 9 gives the 13 in the stored JSON below.
DailyResultModel Result(int score) {
    DailyResultModel r;
    r.score = score;
    r.correctWords = score / 9;
    r.time = 120.5f;
    r.longestWord = "CAT";
    r.wordLengths = "3,3";
    return r;
}

class DailyRecordsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Both are set through static calls, so a date or deal left behind would reach the next
        // test in the same process.
        DailyDate::SetTodayForTests(std::nullopt);
        Deal::ClearNext();
    }
    test::TestApp app;
};

TEST_F(DailyRecordsTest, ADatesResultIsKeptOnceAndReadsBackFromTheFile) {
    EXPECT_TRUE(DailyRecords::Record(D("2026-03-01"), Result(120)));
    EXPECT_FALSE(DailyRecords::Record(D("2026-03-01"), Result(999))) << "a second game of the date";
    app.store().Commit();
    app.ReopenStore();
    // value_or turns a missing result into a plain mismatch instead of an exception that hides
    // what was read.
    EXPECT_EQ(DailyRecords::Result(D("2026-03-01")).value_or(DailyResultModel{}), Result(120));
    // Pins the exact text of the row, so a changed field name, order or number format shows here.
    EXPECT_EQ(app.store().GetString("daily_result_2026-03-01"),
              R"({"date":"","score":120,"correctWords":13,"time":120.5,"longestWord":"CAT","wordLengths":"3,3"})");
    // Another copy of the game wrote the date first: the commit keeps the file's result.
    auto other = engine::PreferenceStore::Open(app.storePath());
    other->SetString("daily_result_2026-03-02", R"({"score":7})");
    // Record still returns true because the other store has not committed yet. The clash is
    // settled only when app.store() commits second, and there the 7 outlasts the 300.
    EXPECT_TRUE(DailyRecords::Record(D("2026-03-02"), Result(300)));
    other->Commit();
    app.store().Commit();
    app.ReopenStore();
    EXPECT_EQ(DailyRecords::Result(D("2026-03-02")).value_or(DailyResultModel{}).score, 7);
}

// One row: the days played, the date asked about and the two streaks expected for it. A day may
// stand in the list only once, since a second Record of it returns false and stops the test.
struct StreakCase {
    const char* name;
    std::vector<const char*> days;
    const char* today;
    int current, longest;
};
// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const StreakCase& c, std::ostream* os) { *os << c.name; }

class Streaks : public DailyRecordsTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(Streaks, CountConsecutiveDays) {
    const StreakCase& c = GetParam();
    for (const char* d : c.days) ASSERT_TRUE(DailyRecords::Record(D(d), Result(10)));
    const auto st = DailyRecords::StandingOn(D(c.today));
    EXPECT_EQ(st.currentStreak, c.current);
    EXPECT_EQ(st.longestStreak, c.longest);
    // Days after today still count as played: ClockSetBack asks on 2026-02-27 and expects 3,
    // though its streak is 2.
    EXPECT_EQ(st.daysPlayed, static_cast<int>(c.days.size()));
}

// A streak may end today or yesterday, so TodayStillOpen keeps its 2. MissedYesterday has nothing
// on 2026-02-28 and falls to 0, while its longest stays 2. The 2024 row needs February 29 to be a
// real day, or its run of 3 would break.
INSTANTIATE_TEST_SUITE_P(
    Days, Streaks,
    ::testing::Values(
        StreakCase{"None", {}, "2026-03-01", 0, 0},
        StreakCase{"ThreeUpToToday", {"2026-02-27", "2026-02-28", "2026-03-01"}, "2026-03-01", 3, 3},
        StreakCase{"TodayStillOpen", {"2026-02-27", "2026-02-28"}, "2026-03-01", 2, 2},
        StreakCase{"AGapBreaksIt", {"2026-02-20", "2026-02-21", "2026-02-22", "2026-02-28"}, "2026-03-01", 1, 3},
        StreakCase{"MissedYesterday", {"2026-02-26", "2026-02-27"}, "2026-03-01", 0, 2},
        StreakCase{"AcrossAMonthAndALeapDay", {"2024-02-28", "2024-02-29", "2024-03-01"}, "2024-03-01", 3, 3},
        // The clock set back before the last day played: the later days are not today's streak.
        StreakCase{"ClockSetBack", {"2026-02-26", "2026-02-27", "2026-03-05"}, "2026-02-27", 2, 2}));

TEST_F(DailyRecordsTest, ADamagedDayCountsAsPlayedIsNeverWrittenOverAndKeptAsItWas) {
    for (const char* d : {"2026-02-27", "2026-03-01"}) ASSERT_TRUE(DailyRecords::Record(D(d), Result(40)));
    // Wrong in two ways: the score is a text and the closing brace is missing.
    const std::string damaged = R"({"score":"lots")";
    app.store().SetString("daily_result_2026-02-28", damaged);
    app.store().SetInt("daily_result_2026-02-26", 5);  // a row of another type
    app.store().SetString("daily_result_2026-02-25.unreadable-20260225-101010", "{}");  // an earlier copy: no day
    // Four days in a row: the 26th of another type, the 27th, the damaged 28th and March 1. Taking
    // the set-aside copy for the 25th would make it 5. The best score comes from the readable days
    // alone.
    const auto st = DailyRecords::StandingOn(D("2026-03-01"));
    EXPECT_EQ(st.currentStreak, 4);
    EXPECT_EQ(st.daysPlayed, 4);
    EXPECT_EQ(st.bestScore, 40);
    bool isDamaged = false;
    // An empty result alone could mean the day was never played; the flag tells a damaged record
    // from a missing one.
    EXPECT_FALSE(DailyRecords::Result(D("2026-02-28"), &isDamaged));
    EXPECT_TRUE(isDamaged);
    EXPECT_TRUE(app.log().Contains("daily_result_2026-02-28")) << "a warning names it";
    // The row's presence is enough to refuse a new result, even though it cannot be read.
    EXPECT_FALSE(DailyRecords::Record(D("2026-02-28"), Result(500)));
    app.store().Commit();
    app.ReopenStore();
    EXPECT_EQ(app.store().GetString("daily_result_2026-02-28"), damaged);
}

// The day's result from a real daily game, and the practice games after it.
class DailyGame : public DailyRecordsTest {
protected:
    // The deal is queued before the load, because the scene takes it up as it is built. The
    // reference belongs to that scene's manager, so after a restart it has to be fetched again
    // through I().
    GameManagerVornel& Play(const CivilDate& date) {
        Deal::SetNext(Deal::Daily(date));
        app.LoadBuildList(MakeBuildList(), 1);
        app.Step(2);
        GameManagerVornel* g = GameManagerVornel::I();
        EXPECT_TRUE(g && g->IsDaily());
        return *g;
    }
    // The score goes in before the state change, since the loss is what files the current score as
    // the day's result.
    void Lose(GameManagerVornel& g, int score) {
        g.curGameScore = score;
        g.ChangeGameStateToLoss();
        app.Step(2);
    }
};

TEST_F(DailyGame, TheFirstFinishedGameIsTheDaysResultAndPracticeNeverChangesIt) {
    DailyDate::SetTodayForTests(D("2026-03-01"));
    GameManagerVornel& first = Play(D("2026-03-01"));
    EXPECT_FALSE(first.IsPractice());
    Lose(first, 45);
    EXPECT_TRUE(first.KeptAsDailyResult());
    EXPECT_EQ(DailyRecords::Result(D("2026-03-01")).value_or(DailyResultModel{}).score, 45);

    // Restart plays the same deal again, as practice; leaving it ends it, and the result stays.
    first.ChangeGameStateToRestart();
    app.Step(3);
    GameManagerVornel* again = GameManagerVornel::I();
    ASSERT_TRUE(again && again->IsDaily());
    EXPECT_TRUE(again->IsPractice());
    // Far above the 45, so a record that kept the better score instead of the first would be
    // caught.
    again->curGameScore = 400;
    again->ChangeGameStateToExit();
    app.Step(3);
    EXPECT_EQ(DailyRecords::Result(D("2026-03-01")).value_or(DailyResultModel{}).score, 45);
}

TEST_F(DailyGame, LeavingEndsItAndASaveIsRefused) {
    DailyDate::SetTodayForTests(D("2026-03-01"));
    GameManagerVornel& g = Play(D("2026-03-01"));
    g.ChangeGameStateToSave();
    app.Step(2);
    EXPECT_FALSE(app.store().HasKey("last_saved_game"));
    // The same game is still running after the refused save, so it can go on to score and be left.
    g.curGameScore = 12;
    g.ChangeGameStateToExit();
    app.Step(3);
    // Leaving counts as finishing: the 12 is filed although the game was never lost.
    EXPECT_EQ(DailyRecords::Result(D("2026-03-01")).value_or(DailyResultModel{}).score, 12);
}

TEST_F(DailyGame, AClockSetBackPlaysTheEarlierDateAsPracticeOnly) {
    // The later result is what makes March 1 practice; that date has no result of its own, before
    // or after the game.
    ASSERT_TRUE(DailyRecords::Record(D("2026-03-05"), Result(10)));
    DailyDate::SetTodayForTests(D("2026-03-01"));
    GameManagerVornel& g = Play(D("2026-03-01"));
    EXPECT_TRUE(g.IsPractice());
    Lose(g, 77);
    EXPECT_FALSE(DailyRecords::HasResult(D("2026-03-01")));
}

TEST_F(DailyGame, MidnightDuringAGameFinishesItOnItsOwnDate) {
    DailyDate::SetTodayForTests(D("2026-03-01"));
    GameManagerVornel& g = Play(D("2026-03-01"));
    // Only the clock moves on. The result must follow the date of the deal, not the date on which
    // the game ends.
    DailyDate::SetTodayForTests(D("2026-03-02"));
    Lose(g, 30);
    EXPECT_EQ(DailyRecords::Result(D("2026-03-01")).value_or(DailyResultModel{}).score, 30);
    EXPECT_FALSE(DailyRecords::HasResult(D("2026-03-02")));
}

TEST_F(DailyGame, TheCardsShareCopiesTheLineWithTheLinkAndSaysSo) {
    DailyDate::SetTodayForTests(D("2026-03-01"));
    Settings::I().Set("app.share_url", "https://example.org/vornel");
    // Emptied first, so the line read back below can only come from the tap.
    engine::Device::SetClipboardText("");
    GameManagerVornel& g = Play(D("2026-03-01"));
    Lose(g, 45);
    engine::GameObject* share = engine::GameObject::Find("ResultMenu/Card/ShareButton");
    ASSERT_NE(share, nullptr);
    app.TapScreen(test::Centre(share));
    app.Step(3);
    const std::string line = engine::Device::ClipboardText();
    EXPECT_EQ(line, g.ShareLine("https://example.org/vornel"));
    // rfind from position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(line.rfind("Vornel daily 2026-03-01: 45 points", 0), 0u) << line;
    EXPECT_NE(line.find(" - beat me: code " + g.ResultCode() + " https://example.org/vornel"), std::string::npos)
        << line;
    bool toast = false;
    // Other toasts may exist at the same time, so one with the right text is enough.
    for (Toast* t : app.scene().FindObjectsOfType<Toast>(true))
        toast = toast || (t->m_Message && t->m_Message->text() == GameManagerVornel::kSharedToast);
    EXPECT_TRUE(toast);
    // Settings is shared by the whole process, so the link must not stay set for later tests.
    Settings::I().Reset();
}

TEST_F(DailyGame, TheHudCaptionSaysTimeLeftOverTheCountdownOnly) {
    DailyDate::SetTodayForTests(D("2026-03-01"));
    GameManagerVornel& g = Play(D("2026-03-01"));
    app.RunFor(1.5);
    ASSERT_NE(g.gameHUD.Get(), nullptr);
    ASSERT_NE(g.gameHUD->uilabel_TimeCaption.Get(), nullptr);
    EXPECT_EQ(g.gameHUD->uilabel_TimeCaption->text(), "TIME LEFT");
    // The clock runs down: after 1.5 seconds it reads 298 whole seconds, where a clock counting up
    // would show 0:01.
    EXPECT_EQ(g.gameHUD->uilabel_Time->text(), "4:58");
    // No deal is queued this time, and the one from Play was used up by its own load, so this game
    // is not a daily one.
    app.LoadBuildList(MakeBuildList(), 1);  // an endless game
    app.RunFor(1.5);
    GameManagerVornel* endless = GameManagerVornel::I();
    ASSERT_TRUE(endless && !endless->IsDaily());
    EXPECT_EQ(endless->gameHUD->uilabel_TimeCaption->text(), "TIME");
}

TEST_F(DailyGame, EndsWhenItsTimeIsUp) {
    DailyDate::SetTodayForTests(D("2026-03-01"));
    GameManagerVornel& g = Play(D("2026-03-01"));
    // The pile must not end it first: the field is kept clear.
    app.RunUntil([&] {
        // Runs at each check of the condition, so letters that appear later are cleared as well.
        for (auto* go : app.scene().FindGameObjectsWithTag("alphabet")) engine::Destroy(go);
        return g.DailyTimeIsUp();
    }, 60 * 320);
    // RunUntil can also stop at its limit of 60 * 320 = 19,200, so the condition is asked once
    // more.
    EXPECT_TRUE(g.DailyTimeIsUp());
    EXPECT_NEAR(g.curGameplayTime, GameManagerVornel::kDailySeconds, 0.1);
    // The loss needs these further frames to pass through to the result menu.
    app.Step(2);
    EXPECT_EQ(g.GetCurrentGameState(), GameState::IDLE) << "lost: the result menu is up";
    EXPECT_TRUE(DailyRecords::HasResult(D("2026-03-01")));
}

TEST_F(DailyRecordsTest, TheTenBestEndlessGamesBestFirst) {
    // Twelve scores for ten places: 1 and 2 drop out, and the equal 70s both stay. Each word
    // carries its score, so a word sorted apart from its score would show.
    for (int score : {50, 10, 300, 70, 70, 5, 90, 1, 2, 3, 400, 60})
        DailyRecords::AddBestScore({score, "2026-03-01", "WORD" + std::to_string(score)});
    app.store().Commit();
    app.ReopenStore();
    const auto best = DailyRecords::BestScores();
    ASSERT_EQ(best.size(), 10u);
    std::vector<int> scores;
    for (const auto& b : best) scores.push_back(b.score);
    EXPECT_EQ(scores, (std::vector<int>{400, 300, 90, 70, 70, 60, 50, 10, 5, 3}));
    EXPECT_EQ(best[0].longestWord, "WORD400");
    // A damaged list is kept aside before a new one is written.
    app.store().SetString("best_scores", "[oops");
    DailyRecords::AddBestScore({8, "2026-03-02", "EIGHT"});
    app.store().Commit();
    // The new list holds the 8 alone: nothing from the unreadable text is merged in, and the ten
    // valid games it had replaced do not come back.
    EXPECT_EQ(DailyRecords::BestScores().size(), 1u);
    EXPECT_EQ(app.store().KeysWithPrefix("best_scores.unreadable-").size(), 1u);
}

}  // namespace
