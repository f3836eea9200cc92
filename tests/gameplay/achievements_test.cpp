// Achievements of play and the highest score, on the real game scene; the notice a player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/AchievementMsg.hpp"
#include "gameplay/AchievementType.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/SkillChartLabelType.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/AccessOptions.hpp"
#include "scenes/BuildList.hpp"
#include "support/TestApp.hpp"

namespace {

// Calls the game manager's word-length and score checks directly and reads what they leave behind:
// flags and the best score in the store, lines in the log, the ticker, and notice objects in the
// scene. The enum tests come first because an achievement's number is also part of its store key.
// AchievementsTest loads the game scene and can restart it on the same store, which shows what
// carries over from one game to the next. The log is not cleared by a restart, so counts taken
// from it run on across games. This prefix marks the log lines that belong to achievements, and
// Logged() strips it.
constexpr const char* kLogPrefix = "Achievement msg need to word => ";

TEST(AchievementType, NamesCarryTheirNumbers) {
    // Indexed by enum value, so the order matters: lengths 3 to 15 take 0 to 12 and the ten scores
    // take 13 to 22. Moving an entry would tie the flags already in a player's store to other
    // achievements.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Make_3_letter_word", 3},   {"Make_4_letter_word", 4},   {"Make_5_letter_word", 5},
        {"Make_6_letter_word", 6},   {"Make_7_letter_word", 7},   {"Make_8_letter_word", 8},
        {"Make_9_letter_word", 9},   {"Make_10_letter_word", 10}, {"Make_11_letter_word", 11},
        {"Make_12_letter_word", 12}, {"Make_13_letter_word", 13}, {"Make_14_letter_word", 14},
        {"Make_15_letter_word", 15}, {"Score_100", 100},          {"Score_300", 300},
        {"Score_500", 500},          {"Score_700", 700},          {"Score_1000", 1000},
        {"Score_1200", 1200},        {"Score_1500", 1500},        {"Score_2000", 2000},
        {"Score_3000", 3000},        {"Score_5000", 5000},
    };
    // Stops before the loop if the enum changes size, as the loop indexes the 23 entries above.
    ASSERT_EQ(static_cast<int>(AchievementType::ENUM_SIZE), 23);
    for (int n = 0; n < 23; ++n) {
        const auto t = static_cast<AchievementType>(n);
        EXPECT_EQ(ToString(t), expected[static_cast<size_t>(n)].first) << n;
        EXPECT_EQ(AchievementNumber(t), expected[static_cast<size_t>(n)].second) << n;
    }
    EXPECT_EQ(ToString(AchievementType::ENUM_SIZE), "ENUM_SIZE");
}

TEST(SkillChartLabelType, RowsAreTheLengthsThreeToFifteen) {
    ASSERT_EQ(static_cast<int>(SkillChartLabelType::ENUM_SIZE), 13);
    // Row n stands for length n + 3: row 0 is "_3_letter_word" and row 12 is "_15_letter_word".
    for (int n = 0; n < 13; ++n) {
        const auto t = static_cast<SkillChartLabelType>(n);
        EXPECT_EQ(ToString(t), "_" + std::to_string(n + 3) + "_letter_word");
        EXPECT_EQ(SkillChartNumber(t), n + 3);
    }
}

struct NameCase {
    const char* name;
    int number;
};
// gtest finds this by argument-dependent lookup and prints the name in its messages instead of the
// struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
class NumberOfAName : public ::testing::TestWithParam<NameCase> {};
// Digits are joined across the letters between them, so "a1b2" gives 12, not 1 or 2. A name
// without digits gives 0, and a number too large for an int stops at INT_MAX instead of wrapping.
TEST_P(NumberOfAName, IsEveryDigitReadAsOneNumber) { EXPECT_EQ(NumberInName(GetParam().name), GetParam().number); }
INSTANTIATE_TEST_SUITE_P(Names, NumberOfAName,
                         ::testing::Values(NameCase{"Make_12_letter_word", 12}, NameCase{"Score_1500", 1500},
                                           NameCase{"_3_letter_word", 3}, NameCase{"a1b2", 12},
                                           NameCase{"ENUM_SIZE", 0}, NameCase{"", 0},
                                           NameCase{"Score_99999999999999", INT_MAX}));

class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override { NewGame(); }
    // A fresh game scene on the same store.
    void NewGame() {
        // A null game means the first call, from SetUp, which loads the scene. Later calls restart
        // through the game's own state change, so the old game ends as it would for a player and
        // can still save its score.
        if (game) {
            game->ChangeGameStateToRestart();
            app.Step();
        } else {
            app.LoadBuildList(MakeBuildList(), 1);
        }
        app.Step();
        // Fetched anew after the restart, because the old pointer belongs to the scene that was
        // replaced.
        game = GameManagerVornel::I();
        ASSERT_NE(game, nullptr);
    }
    // Compares with the exact text "True", so a missing key or an unreadable value counts as
    // locked.
    bool Unlocked(int n) { return app.store().GetString("KEY_LevelAchievement" + std::to_string(n)) == "True"; }
    int UnlockedCount() {
        int c = 0;
        for (int n = 0; n < 23; ++n) c += Unlocked(n);
        return c;
    }
    // The achievement texts logged so far, in order.
    std::vector<std::string> Logged() {
        std::vector<std::string> out;
        const std::string prefix = kLogPrefix;
        for (const auto& l : app.log().Lines())
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text.substr(prefix.size()));
        return out;
    }
    // The notices on screen and their lines.
    std::vector<std::vector<std::string>> Notices() {
        std::vector<std::vector<std::string>> out;
        // A replaced notice can still be found by its tag while it is being destroyed; skipping it
        // keeps the count to those that stay.
        for (engine::GameObject* go : app.scene().FindGameObjectsWithTag("achieveMsg"))
            if (!go->IsDestroying())
                if (auto* m = go->GetComponent<AchievementMsg>()) out.push_back(m->lines());
        return out;
    }
    // Counts the line on show together with those queued. The label's text counts just while the
    // show task is set, so text from a finished showing is not taken for a line on screen.
    int TickerCount(const std::string& line) {
        UINotificationMgr* n = UINotificationMgr::I();
        int c = 0;
        if (n->scrollingMsg.tast_ShowScrollMsg && n->scrollingMsg.scrollMsgLabel->text() == line) ++c;
        for (const auto& m : n->scrollingMsg.scrollMsgQueue) c += m.msg == line;
        return c;
    }
    // Sets the score directly and runs the check once, with no word entered, so a test picks the
    // exact score the check sees.
    void ScoreCheckAt(int score) {
        game->curGameScore = score;
        game->Update_ScoreAndTimeAchievement();
    }

    test::TestApp app{3};
    GameManagerVornel* game = nullptr;
};

TEST_F(AchievementsTest, TheFirstSevenLetterWordUnlocksItsAchievementOnce) {
    const std::string congrats = "Congrats!!! You just made your first 7 letter word!";
    game->Update_WordLengthAchievement("PLANETS");
    // Value 4 is the seven-letter achievement: lengths start at 3, and 7 - 3 = 4.
    EXPECT_TRUE(Unlocked(4));
    EXPECT_EQ(UnlockedCount(), 1);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Make 7 letter word"}));
    EXPECT_EQ(TickerCount(congrats), 1);
    EXPECT_EQ(Notices(), (std::vector<std::vector<std::string>>{{"Make 7 letter word"}}));

    // Again in this game, and in the next: nothing.
    game->Update_WordLengthAchievement("MARBLES");
    EXPECT_EQ(Logged().size(), 1u);
    EXPECT_EQ(TickerCount(congrats), 1);
    NewGame();
    // This game has a new manager, so what holds the achievement back is the flag kept in the
    // store.
    game->Update_WordLengthAchievement("ORCHARD");
    EXPECT_EQ(Logged().size(), 1u);
    // The ticker is new with the scene and starts without the line, while the log still holds its
    // one entry from the first game.
    EXPECT_EQ(TickerCount(congrats), 0);
    EXPECT_TRUE(Notices().empty());
}

struct LengthCase {
    const char* word;
    int unlocks;  // achievement value, or -1
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.word; }
class WordLength : public AchievementsTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(WordLength, UnlocksTheAchievementOfItsLengthOnly) {
    game->Update_WordLengthAchievement(GetParam().word);
    if (GetParam().unlocks < 0) {
        EXPECT_EQ(UnlockedCount(), 0);
        EXPECT_TRUE(Logged().empty());
    } else {
        EXPECT_TRUE(Unlocked(GetParam().unlocks));
        EXPECT_EQ(UnlockedCount(), 1);
    }
}

// Covers both ends of the range: 2 and 16 letters unlock nothing, 3 gives value 0 and 15 gives 12.
// The last word is five bytes but four units, so it gives 1, where counting bytes would give 2.
INSTANTIATE_TEST_SUITE_P(Words, WordLength,
                         ::testing::Values(LengthCase{"", -1}, LengthCase{"AT", -1}, LengthCase{"CAT", 0},
                                           LengthCase{"QUIZ", 1}, LengthCase{"ABCDEFGHIJKLMNO", 12},
                                           LengthCase{"ABCDEFGHIJKLMNOP", -1},
                                           // Lengths are counted in UTF-16 units, not bytes.
                                           LengthCase{"CAF\xC3\x89", 1}));

// The score check sees the score before the word being entered; thresholds unlock when passed strictly.
struct ScoreCase {
    const char* name;
    std::vector<int> scores;  // one check at each
    std::vector<std::string> logged;
};
void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }
class ScoreThresholds : public AchievementsTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreThresholds, UnlockWhenPassedInAscendingOrder) {
    app.store().SetInt("KEY_LevelHighestScore", 100000);  // keep the highest-score notice out of it
    for (int s : GetParam().scores) ScoreCheckAt(s);
    EXPECT_EQ(Logged(), GetParam().logged);
}

// A score of 100 does not pass the 100 threshold, but 101 does. The row with 315, 320 and 400
// shows that later checks above a passed threshold log nothing more.
INSTANTIATE_TEST_SUITE_P(
    Scores, ScoreThresholds,
    ::testing::Values(ScoreCase{"ExactlyOneHundred", {100}, {}}, ScoreCase{"OneHundredAndOne", {100, 101}, {"Score 100"}},
                      ScoreCase{"NinetyThenThreeHundredFifteen", {90, 315}, {"Score 100", "Score 300"}},
                      ScoreCase{"AgainAfterwards", {315, 320, 400}, {"Score 100", "Score 300"}},
                      ScoreCase{"AllTen",
                                {5001},
                                {"Score 100", "Score 300", "Score 500", "Score 700", "Score 1000", "Score 1200",
                                 "Score 1500", "Score 2000", "Score 3000", "Score 5000"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AchievementsTest, AJumpPastTwoThresholdsShowsBothOnOneNotice) {
    app.store().SetInt("KEY_LevelHighestScore", 100000);
    ScoreCheckAt(90);
    EXPECT_TRUE(Notices().empty());
    ScoreCheckAt(315);  // 90 + 225 for one 15-letter word
    // Values 13, 14 and 15 are the scores 100, 300 and 500; 315 passes the first two and leaves
    // the third locked.
    EXPECT_TRUE(Unlocked(13));
    EXPECT_TRUE(Unlocked(14));
    EXPECT_FALSE(Unlocked(15));
    EXPECT_EQ(Notices(), (std::vector<std::vector<std::string>>{{"Score 100", "Score 300"}}));
    // A later notice replaces it and takes over the line not shown yet.
    app.Step();
    game->Update_WordLengthAchievement("CAT");
    app.Step();
    // "Score 100" was already on show, so it is dropped; "Score 300" was still waiting and goes
    // ahead of the new line.
    EXPECT_EQ(Notices(), (std::vector<std::vector<std::string>>{{"Score 300", "Make 3 letter word"}}));
}

TEST_F(AchievementsTest, HighestScoreFollowsTheGameWithOneNoticePerGame) {
    app.store().SetInt("KEY_LevelHighestScore", 200);
    const auto logged = [this] {
        auto l = Logged();
        return std::count(l.begin(), l.end(), std::string("New Highest Score!"));
    };
    ScoreCheckAt(150);
    EXPECT_EQ(app.store().GetInt("KEY_LevelHighestScore"), 200);
    EXPECT_EQ(logged(), 0);
    ScoreCheckAt(250);
    EXPECT_EQ(app.store().GetInt("KEY_LevelHighestScore"), 250);
    EXPECT_EQ(logged(), 1);
    // The flag is down once the notice has been given. That stops a second notice at 900, though
    // the stored record still moves up.
    EXPECT_FALSE(game->isUpdateHighestScore);
    ScoreCheckAt(900);
    EXPECT_EQ(app.store().GetInt("KEY_LevelHighestScore"), 900) << "the record follows the score";
    EXPECT_EQ(logged(), 1) << "one notice a game";

    // The game ends at 950 without another Enter: the record still takes it.
    game->curGameScore = 950;
    NewGame();
    EXPECT_EQ(app.store().GetInt("KEY_LevelHighestScore"), 950);
    // 300 beats this store's first record of 200 but not the 950 saved at the restart, so neither
    // the record nor the notice count changes.
    ScoreCheckAt(300);
    EXPECT_EQ(app.store().GetInt("KEY_LevelHighestScore"), 950);
    EXPECT_EQ(logged(), 1);
    ScoreCheckAt(960);
    EXPECT_EQ(app.store().GetInt("KEY_LevelHighestScore"), 960);
    EXPECT_EQ(logged(), 2) << "the next game has its own notice";
}

TEST_F(AchievementsTest, AnotherCopyOfTheGameOnTheStoreCannotLowerTheHighestScore) {
    app.store().SetInt("KEY_LevelHighestScore", 200);
    app.Step();
    {
        // The inner scope closes this second store before the check below, so the other copy's
        // score is already written when this one meets it.
        auto other = engine::PreferenceStore::Open(app.storePath());
        other->SetInt("KEY_LevelHighestScore", 1000);  // its player's best, meanwhile
    }
    // 500 beats the 200 in this copy's memory but not the 1000 in the file, so the larger must win
    // and come back into memory too.
    ScoreCheckAt(500);  // above the 200 this copy still holds
    app.Step();
    EXPECT_EQ(app.store().GetInt("KEY_LevelHighestScore"), 1000);
    // Opened afresh from the path, so it reads the file itself and not the values the app's store
    // holds in memory.
    EXPECT_EQ(engine::PreferenceStore::Open(app.storePath())->GetInt("KEY_LevelHighestScore"), 1000);
    ScoreCheckAt(1200);
    app.Step();
    EXPECT_EQ(engine::PreferenceStore::Open(app.storePath())->GetInt("KEY_LevelHighestScore"), 1200);
}

TEST_F(AchievementsTest, AFirstHighestScoreIsStoredWithoutTheKey) {
    ASSERT_FALSE(app.store().HasKey("KEY_LevelHighestScore"));
    ScoreCheckAt(0);
    EXPECT_FALSE(app.store().HasKey("KEY_LevelHighestScore")) << "0 passes nothing";
    ScoreCheckAt(12);
    // The default of -1 makes a key that was never written fail here instead of passing for a
    // score.
    EXPECT_EQ(app.store().GetInt("KEY_LevelHighestScore", -1), 12);
    // 12 is below the first threshold of 100, so the record's own notice is the only line.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"New Highest Score!"}));
}

TEST_F(AchievementsTest, AMissingAchievementKeyUnlocksAndShowsNothing) {
    app.store().DeleteKey("KEY_LevelAchievement13");
    // 400 passes both 100 and 300, so these two keys are all that stops an unlock: one is absent
    // and the other cannot be read. Neither may be created or overwritten by the check.
    app.store().SetString("KEY_LevelAchievement14", "maybe");
    app.store().SetInt("KEY_LevelHighestScore", 100000);
    ScoreCheckAt(400);
    EXPECT_FALSE(app.store().HasKey("KEY_LevelAchievement13"));
    EXPECT_EQ(app.store().GetString("KEY_LevelAchievement14"), "maybe");
    EXPECT_TRUE(Logged().empty());
    EXPECT_TRUE(Notices().empty());
}

TEST_F(AchievementsTest, TheNoticeShowsEachLineInTurnThenGoes) {
    app.store().SetInt("KEY_LevelHighestScore", 100000);
    // The opening announcements have had their turn over the field.
    const FieldLines& lines = UINotificationMgr::I()->fieldLines;
    ASSERT_TRUE(app.RunUntil([&] { return lines.showing() == 0 && lines.waiting() == 0; }));
    // 301 passes 100 and 300 in one check, which gives the single notice two lines to show in
    // turn.
    ScoreCheckAt(301);
    auto notices = app.scene().FindGameObjectsWithTag("achieveMsg");
    ASSERT_EQ(notices.size(), 1u);
    auto* msg = notices[0]->GetComponent<AchievementMsg>();
    ASSERT_NE(msg, nullptr);
    ASSERT_NE(msg->label.Get(), nullptr);
    EXPECT_EQ(notices[0]->transform()->parent(), game->m_AchieveMsgParent.Get());
    const auto shows = [msg](const std::string& s) { return msg->label->printedText().find(s) != std::string::npos; };
    EXPECT_TRUE(shows("Score 100"));
    app.RunForUnscaled(1.0);
    EXPECT_TRUE(shows("Score 100")) << "still there after a second";
    EXPECT_GT(msg->label->alpha(), 0.9f);
    // Together with the second already waited, this lands one second into the second line's turn.
    app.RunForUnscaled(msg->lineSeconds);
    EXPECT_TRUE(shows("Score 300"));
    // The waits add up to the lifetime plus 0.05 s. If lineSeconds were 2 and Lifetime() 4, that
    // would be 1 + 2 + 1.05 = 4.05. The sum is worked out before the run starts, while msg still
    // exists.
    app.RunForUnscaled(msg->Lifetime() - msg->lineSeconds - 1.0 + 0.05);
    EXPECT_TRUE(app.scene().FindGameObjectsWithTag("achieveMsg").empty());
}

// Reduced when it comes, the notice fades in at its size instead of popping; otherwise it still pops.
TEST_F(AchievementsTest, TheNoticeFadesInWithoutAPopWhileMotionIsReduced) {
    const FieldLines& lines = UINotificationMgr::I()->fieldLines;
    ASSERT_TRUE(app.RunUntil([&] { return lines.showing() == 0 && lines.waiting() == 0; }));
    for (bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "reduced" : "not reduced");
        app.store().SetString(AccessOptions::ReducedMotionKey, reduced ? "True" : "False");
        // Each round needs a score that still raises a notice: 150 passes the threshold of 100,
        // then 100200 passes the nine from 300 to 5000 that the first round left locked.
        app.store().SetInt("KEY_LevelHighestScore", reduced ? 100 : 100000);
        ScoreCheckAt(reduced ? 150 : 100200);
        auto notices = app.scene().FindGameObjectsWithTag("achieveMsg");
        ASSERT_EQ(notices.size(), 1u);
        auto* msg = notices[0]->GetComponent<AchievementMsg>();
        ASSERT_NE(msg, nullptr);
        // The notice can go while the loop steps, leaving msg dangling. The loop therefore tests
        // this Ref after each step, before it reads the label.
        engine::Ref<engine::GameObject> ref(notices[0]);
        float lowest = 1, highest = 0, scaled = 0;
        for (int i = 0; i < 30 && ref; ++i) {
            app.Step(1);
            if (!ref) break;
            lowest = std::min(lowest, msg->label->alpha());
            highest = std::max(highest, msg->label->alpha());
            // Measures the distance from a scale of 1, so a pop that starts small counts as much
            // as one that overshoots.
            scaled = std::max(scaled, std::abs(ref->transform()->localScale().x - 1.0f));
        }
        if (reduced) {
            EXPECT_EQ(scaled, 0.0f);
            EXPECT_LT(lowest, 0.25f) << "it fades in";
            EXPECT_GT(highest, 0.9f);
        } else {
            EXPECT_GT(scaled, 0.05f);
        }
        // The first notice must be gone before the next round, or the second would replace it and
        // could take over its lines.
        ASSERT_TRUE(app.RunUntil([&] { return !ref; }));
    }
}

}  // namespace
