// Letter and powerup drops, spawn points, the powerup bag, whole words and levels, on the real game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/LevelUpdaterHelper.hpp"
#include "gameplay/PowerupMgr.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/AccessOptions.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/GameScene.hpp"
#include "support/TestApp.hpp"
#include "world/Alphabet.hpp"

using engine::Time;

namespace {

// Half of this is the tolerance wherever real or relaxed times are compared below, so a drop that
// is one such frame early or late fails while rounding in the summed times passes.
constexpr double kFrame = 1.0 / 60.0;

// One object that appeared in the field: a letter ("" name) or a powerup (its template's name).
struct Drop {
    // Taken in the frame the object was first seen. Tests subtract the first drop's time, so the
    // moment the game starts does not matter.
    double time = 0;      // game time
    double unscaled = 0;  // real time
    // Empty marks a letter, and isLetter() rests on that alone.
    std::string powerup;
    // Stays 0 for a powerup.
    char16_t letter = 0;
    float x = 0;
    bool isLetter() const { return powerup.empty(); }
};

// The lines the ticker shows now and will show next.
std::vector<std::string> TickerLines() {
    // The line on show comes first, then the queue in its order. The label's text counts only
    // while the show task is set, so text without a running task is not reported.
    std::vector<std::string> out;
    UINotificationMgr* n = UINotificationMgr::I();
    if (n->scrollingMsg.tast_ShowScrollMsg && n->scrollingMsg.scrollMsgLabel)
        out.push_back(n->scrollingMsg.scrollMsgLabel->text());
    for (const auto& m : n->scrollingMsg.scrollMsgQueue) out.push_back(m.msg);
    return out;
}
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
// Reads the label whether or not a banner is up. A test that needs to know that no banner is
// running has to look at the task instead.
std::string BannerText() { return UINotificationMgr::I()->floatingMsgH.label_FloatingMsg->text(); }

// Runs the game scene frame by frame and logs each object that appears. Start() must come first,
// since it creates the app and the game pointer. Step() and RecordFor() then advance the game and
// record after each frame, while a direct app->Step() advances it without logging. A test that
// records a second game clears both `drops` and `seen` beforehand.
class SpawnerTest : public ::testing::Test {
protected:
    // The game scene; `words`, when given, replaces its word list.
    GameManagerVornel& Start(uint64_t seed = 1, std::string words = "", bool relaxed = false) {
        app.reset();  // the old app's end would leave the new one without its store
        app = std::make_unique<test::TestApp>(seed);
        // Written before the scene loads, so that the new game finds the setting from its first
        // frame.
        if (relaxed) app->store().SetString(AccessOptions::RelaxedModeKey, "True");
        // The whole build list, so that a restart loads the game scene again.
        auto list = MakeBuildList();
        // `words` is captured by value because the builder outlives this call: a restart runs it
        // again. The list is swapped after BuildGameScene, when there is a manager to give it to.
        list[1].build = [words](engine::Scene& s) {
            BuildGameScene(s);
            if (!words.empty())
                s.FindObjectOfType<GameManagerVornel>(true)->textResource_Dictionary =
                    std::make_shared<const std::string>(words);
        };
        app->LoadBuildList(std::move(list), 1);
        // A restart makes another manager, so a test that restarts has to fetch this pointer
        // again.
        game = GameManagerVornel::I();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    void Step() {
        app->Step();
        Record();
    }
    // Counts game time, so at a scale of 0.8 the same call takes 1.25 times as long in real time,
    // and a scale of 0 would never end. The 1e-9 keeps a rounding error in the summed time from
    // adding a frame.
    void RecordFor(double gameSeconds) {
        const double end = Time::time + gameSeconds;
        while (Time::time + 1e-9 < end) Step();
    }
    // Logs the objects whose ids are not in `seen` yet. It looks once per call, so an object that
    // came and went between two calls is missed.
    void Record() {
        std::vector<engine::GameObject*> fresh;
        for (const char* tag : {"alphabet", "powerup"})
            for (engine::GameObject* go : app->scene().FindGameObjectsWithTag(tag))
                if (seen.insert(go->InstanceId()).second) fresh.push_back(go);
        // The search goes tag by tag, letters first, which would put the first letter before the
        // powerup of the same frame. Ordering by instance id removes that effect, and the tests
        // count on the powerup being drops[0].
        std::sort(fresh.begin(), fresh.end(), [](auto* a, auto* b) { return a->InstanceId() < b->InstanceId(); });
        for (engine::GameObject* go : fresh) {
            Drop d{Time::time, Time::unscaledTime, "", 0, go->transform()->position().x};
            // The component decides, not the tag: whatever has no Alphabet is logged as a powerup
            // under its object name.
            if (auto* a = go->GetComponent<Alphabet>())
                d.letter = a->GetChar();
            else
                d.powerup = go->name();
            drops.push_back(d);
        }
    }
    // The spawn point a drop came from, by its x. Bodies dropped together at neighbouring points (0.7 apart)
    // touch and are pushed a little apart by the first physics step.
    int PointOf(const Drop& d) const {
        // 0.2 is less than half the 0.7 between neighbours, so at most one point can match.
        for (size_t i = 0; i < game->m_InstatiatePointsBackup.size(); ++i)
            if (std::abs(game->m_InstatiatePointsBackup[i]->position().x - d.x) < 0.2f) return static_cast<int>(i);
        // No point is near enough. Callers must tell this from a real index: -1 also differs from
        // each valid point.
        return -1;
    }

    std::unique_ptr<test::TestApp> app;
    // Not owned; it belongs to the loaded scene and goes with it.
    GameManagerVornel* game = nullptr;
    // Instance ids already logged.
    std::set<uint64_t> seen;
    std::vector<Drop> drops;
};

// The drop pattern in game seconds: the fast-time powerup with the first of 11 letters 0.8 s apart, then a
// drop every 2 s from 8.8 s on, every ninth of them a powerup.
struct Expected {
    // Seconds since the first drop, not since the scene started.
    double time;
    bool letter;
};
// For 28.8 this gives 1 powerup, 11 letters at 0.0 to 8.0 and 11 steady drops at 8.8 to 28.8, 23
// in all. The 1e-9 keeps a drop that falls exactly on lastTime.
std::vector<Expected> PatternUpTo(double lastTime) {
    std::vector<Expected> e = {{0.0, false}};
    for (int i = 0; i < 11; ++i) e.push_back({0.8 * i, true});
    // j % 9 is 8 first at j = 8, which is 8.8 + 16 = 24.8 s, and next at j = 17, which is 42.8 s.
    for (int j = 0; 8.8 + 2.0 * j <= lastTime + 1e-9; ++j) e.push_back({8.8 + 2.0 * j, j % 9 != 8});
    return e;
}

// The parameter is the time scale.
class DropTimes : public SpawnerTest, public ::testing::WithParamInterface<double> {};

TEST_P(DropTimes, FollowThePatternInGameTimeAndStretchWithTheTimeScale) {
    const double scale = GetParam();
    Start();
    // Set before the first recorded frame, so that each gap in the log is stretched alike.
    Time::timeScale = scale;
    // Ends between the drop at 28.8 and the one due at 30.8, so a first drop that comes a frame or
    // so after the start does not change the count.
    RecordFor(29.0);
    const auto expected = PatternUpTo(28.8);
    // Fatal on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(drops.size(), expected.size());
    const Drop& first = drops.front();
    for (size_t i = 0; i < drops.size(); ++i) {
        SCOPED_TRACE("drop " + std::to_string(i));
        EXPECT_EQ(drops[i].isLetter(), expected[i].letter) << drops[i].powerup;
        EXPECT_NEAR(drops[i].time - first.time, expected[i].time, 1e-6);
        // Real time: 2 s of game time take 2.5 s under 0.8 and 1.33 s under 1.5.
        EXPECT_NEAR(drops[i].unscaled - first.unscaled, expected[i].time / scale, kFrame / 2);
    }
    // The anchors: the twelfth letter at 8.8 s, the ninth steady drop (24.8 s) a powerup.
    EXPECT_NEAR(drops[12].time - first.time, 8.8, 1e-6);
    // Index 12 follows the opening powerup (0) and the 11 quick letters (1 to 11); index 20 is
    // eight steady drops later.
    EXPECT_TRUE(drops[12].isLetter());
    EXPECT_NEAR(drops[20].time - first.time, 24.8, 1e-6);
    EXPECT_FALSE(drops[20].isLetter());
}

// Test names may hold only letters, digits and underscores, so the scale is multiplied by ten to
// lose its point: 0.8 becomes Scale8 and 1.5 becomes Scale15.
INSTANTIATE_TEST_SUITE_P(TimeScales, DropTimes, ::testing::Values(1.0, 0.8, 1.5),
                         [](const auto& tc) { return "Scale" + std::to_string(static_cast<int>(tc.param * 10)); });

// The same seed deals the same drops in a relaxed game, each gap between them half as long again.
TEST_F(SpawnerTest, ARelaxedGameDealsTheSameDropsOneAndAHalfTimesFurtherApart) {
    Start(7);
    RecordFor(30.0);
    ASSERT_FALSE(game->IsRelaxed());
    // A copy, since `drops` is emptied and filled again by the second game.
    const std::vector<Drop> normal = drops;
    drops.clear();
    seen.clear();
    Start(7, "", true);
    // 45 s hold as many relaxed drops as 30 s hold normal ones: the last falls at 28.8 * 1.5 =
    // 43.2 s and the next would come at 46.2 s.
    RecordFor(30.0 * 1.5);
    ASSERT_TRUE(game->IsRelaxed());
    // More than 20 drops reach index 20, the first powerup of the steady part, so the comparison
    // covers more than the opening letters.
    ASSERT_GT(normal.size(), 20u);
    ASSERT_EQ(drops.size(), normal.size());
    // Starts at 1 because a gap needs the drop before it. Gaps of 0.8 s become 1.2 s and gaps of 2
    // s become 3 s.
    for (size_t i = 1; i < drops.size(); ++i) {
        SCOPED_TRACE("drop " + std::to_string(i));
        EXPECT_EQ(drops[i].letter, normal[i].letter);
        EXPECT_EQ(drops[i].powerup, normal[i].powerup);
        const double gap = normal[i].time - normal[i - 1].time, relaxedGap = drops[i].time - drops[i - 1].time;
        EXPECT_NEAR(relaxedGap, 1.5 * gap, kFrame / 2) << "normal gap " << gap;
    }
    // Each gap could be off by a little in the same direction and still pass; the whole span has
    // to fit within the same half frame, so such errors may not add up.
    EXPECT_NEAR(drops.back().time - drops.front().time, 1.5 * (normal.back().time - normal.front().time), kFrame / 2);
}

// The parameter is the random seed.
class EveryGame : public SpawnerTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(EveryGame, StartsWithTheFastTimePowerupBesideTheFirstLetter) {
    Start(GetParam());
    // Round 0 plays the game that Start() loaded, round 1 the one that the restart at the end of
    // round 0 brought up. The restart after round 1 checks only that a new manager appears.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("game " + std::to_string(round));
        Step();
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_EQ(drops[0].powerup, "Powerup_FastTime");
        EXPECT_TRUE(drops[1].isLetter());
        // Needed before the next check, which would also pass if the powerup matched no point and
        // gave -1.
        EXPECT_GE(PointOf(drops[0]), 0);
        EXPECT_NE(PointOf(drops[0]), PointOf(drops[1])) << "two points of the same cycle";
        // The next game starts the same way.
        const uint64_t old = game->InstanceId();
        // The frame that follows is run through app->Step(), so nothing of the change of scene
        // enters the log. The id was saved beforehand because the old manager may not be touched
        // once its scene is gone.
        game->ChangeGameStateToRestart();
        app->Step();
        game = GameManagerVornel::I();
        ASSERT_NE(game, nullptr);
        // Without this the second round could pass on the old game.
        ASSERT_NE(game->InstanceId(), old) << "a new game";
        drops.clear();
        seen.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EveryGame, ::testing::Values(1u, 2u, 3u, 42u, 20240u));

TEST_F(SpawnerTest, SevenPointsAcrossTheInnerThreeQuartersAtTheParentsHeight) {
    GameManagerVornel& g = Start();
    engine::Transform* parent = g.m_PointInstitaiteParent.Get();
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(g.m_InstatiatePointsBackup.size(), 7u);
    // Half the width of the view, as x runs from -w to w around the middle.
    const float w = g.GetScreenSize().x;
    // Point k stands at (k - 3) / 4 of w: k = 0 gives -0.75, k = 3 the middle and k = 6 gives
    // 0.75.
    const float fractions[] = {-0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f};
    for (int k = 0; k < 7; ++k) {
        engine::Transform* p = g.m_InstatiatePointsBackup[static_cast<size_t>(k)].Get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gameObject()->name(), "Point_" + std::to_string(k));
        EXPECT_EQ(p->parent(), parent);
        EXPECT_FLOAT_EQ(p->position().x, fractions[k] * w);
        EXPECT_FLOAT_EQ(p->position().y, parent->position().y);
    }
    EXPECT_GT(parent->position().y, g.GetScreenSize().y) << "letters come in from above the screen";
}

TEST_F(SpawnerTest, EveryCycleOfSevenDropsUsesEachPointOnce) {
    Start(5);
    RecordFor(8.8 + 2.0 * 24);  // 36 drops: five whole cycles
    ASSERT_GE(drops.size(), 35u);
    // Letters and powerups share the cycle, so the log is cut into sevens without regard to kind.
    // With 36 drops c takes 0, 7, 14, 21 and 28, and the last drop, part of an unfinished cycle,
    // is left out.
    for (size_t c = 0; c + 7 <= drops.size(); c += 7) {
        // A point used twice leaves the set short of seven, and a drop near no point puts -1 in
        // it; either way it differs from 0 to 6.
        std::set<int> points;
        for (size_t i = c; i < c + 7; ++i) points.insert(PointOf(drops[i]));
        EXPECT_EQ(points, (std::set<int>{0, 1, 2, 3, 4, 5, 6})) << "cycle from drop " << c;
    }
}

TEST_F(SpawnerTest, EveryFourPowerupsFromTheBagHoldEachKindOnce) {
    GameManagerVornel& g = Start(9);
    Step();  // the manager lists its templates when it starts
    std::vector<std::string> listed;
    for (const auto& t : g.powerupMgr->powerupList) listed.push_back(t.name());
    EXPECT_EQ(listed, (std::vector<std::string>{"Powerup_Bomb", "Powerup_WordHint", "Powerup_FastTime",
                                                "Powerup_SlowTime"}));
    // The caller keeps the bag, and what is left in it carries over from draw to draw. It starts
    // empty, so the first draw has to fill it.
    std::vector<engine::Template> bag;
    std::vector<std::string> runs[4];
    // 16 draws make four runs of four, and i / 4 picks the run.
    for (int i = 0; i < 16; ++i) {
        engine::GameObject* go = g.InstPowerupFromList(bag, {0.0f, 3.0f, 0.0f});
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->tag(), "powerup");
        EXPECT_EQ(go->transform()->parent(), nullptr) << "powerups go to the top of the scene";
        runs[i / 4].push_back(go->name());
    }
    std::set<std::vector<std::string>> orders;
    for (auto& run : runs) {
        // The order must be kept before the sort below, which makes the runs equal and would leave
        // a single entry in the set.
        orders.insert(run);
        std::sort(run.begin(), run.end());
        EXPECT_EQ(run, (std::vector<std::string>{"Powerup_Bomb", "Powerup_FastTime", "Powerup_SlowTime",
                                                 "Powerup_WordHint"}));
    }
    EXPECT_GT(orders.size(), 1u) << "the bag is shuffled at each refill";
}

// Letters of one word drop, in any order, before any letter of the next word.
struct WordCase {
    // Also the suffix of the test's name.
    const char* name;
    const char* words;  // "" for the game's own list
};
// GoogleTest calls this when it prints the parameter; otherwise it would show the raw bytes of the
// two pointers.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }
class WholeWords : public SpawnerTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WholeWords, AllLettersOfAWordDropBeforeTheNextWord) {
    GameManagerVornel& g = Start(11, GetParam().words);
    RecordFor(40);
    std::u16string letters;
    for (const Drop& d : drops)
        if (d.isLetter()) letters += d.letter;
    // 40 s hold 11 quick letters and 16 steady drops, one of them a powerup, so about 26 letters
    // are expected.
    ASSERT_GE(letters.size(), 24u);
    // Start of the current word within `letters`; it moves on by whole words.
    size_t at = 0;
    for (const std::string& word : g.wordsDroppedList) {
        SCOPED_TRACE(word);
        EXPECT_EQ(word.size(), 3u) << "level 1 drops three-letter words";
        std::u16string want(word.begin(), word.end());
        // substr gives less than a word at the end. With 26 letters the ninth word starts at 24
        // and yields two letters, and the third is taken from the queue.
        std::u16string got = letters.substr(at, want.size());
        // The last word may still be dropping: its remaining letters are those still queued.
        if (got.size() < want.size()) got.append(g.wordAlphabetsList.begin(), g.wordAlphabetsList.end());
        // Both sides are sorted because the order within a word is free. Repeated letters still
        // count: EEL needs both of its Es.
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
        at += word.size();
    }
    // The listed words must cover the log: nine words of three make 27 for 26 dropped letters.
    EXPECT_GE(at, letters.size()) << "every letter belongs to a queued word";
}

INSTANTIATE_TEST_SUITE_P(Lists, WholeWords,
                         ::testing::Values(WordCase{"GameList", ""},
                                           // Repeated letters drop as separate bodies.
                                           WordCase{"RepeatedLetters", "EEL\nEWE\nTOT\nAAH\n"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A score and the level it should give; used for the table itself and for the level changes in a
// running game.
struct LevelBound {
    int score;
    int level;
};
void PrintTo(const LevelBound& c, std::ostream* os) { *os << "score " << c.score << " level " << c.level; }
// Calls a static function and needs no scene, hence no SpawnerTest.
class LevelTable : public ::testing::TestWithParam<LevelBound> {};

TEST_P(LevelTable, FollowsTheScoreAtEachBound) {
    EXPECT_EQ(LevelUpdaterHelper::GetLevelUpdate(GetParam().score), GetParam().level) << GetParam().score;
}

// The pairs stand on both sides of each bound, such as 99 and 100. A score below zero stays at
// level 1, and from 2500 on the level stays at 10.
INSTANTIATE_TEST_SUITE_P(Bounds, LevelTable,
                         ::testing::Values(LevelBound{-10, 1}, LevelBound{0, 1}, LevelBound{99, 1}, LevelBound{100, 2},
                                           LevelBound{299, 2}, LevelBound{300, 3}, LevelBound{499, 3},
                                           LevelBound{500, 4}, LevelBound{699, 4}, LevelBound{700, 5},
                                           LevelBound{999, 5}, LevelBound{1000, 6}, LevelBound{1199, 6},
                                           LevelBound{1200, 7}, LevelBound{1499, 7}, LevelBound{1500, 8},
                                           LevelBound{1999, 8}, LevelBound{2000, 9}, LevelBound{2499, 9},
                                           LevelBound{2500, 10}, LevelBound{2501, 10}, LevelBound{1000000, 10}));

TEST_F(SpawnerTest, LevelOneIsAnnouncedOnTheFirstFrameInPlay) {
    GameManagerVornel& g = Start();
    Step();
    EXPECT_EQ(g.curLevel, 1);
    EXPECT_EQ(g.oldLevel, 1);
    EXPECT_EQ(BannerText(), "Level 1");
    // The order matters: the welcome is on show or due first and the notice waits behind it. The
    // space at the end of the welcome is part of its text.
    EXPECT_EQ(TickerLines(), (std::vector<std::string>{"!!! WELCOME !!! ", "Dropping 3 letter words!"}));
    ASSERT_EQ(g.wordsDroppedList.size(), 1u);
    EXPECT_EQ(g.wordsDroppedList[0].size(), 3u) << "the first word matches the notice";
}

// A new level is announced once, and the next word drawn has its length.
class LevelUp : public SpawnerTest, public ::testing::WithParamInterface<LevelBound> {};

TEST_P(LevelUp, AnnouncesTheLevelAndDropsWordsOfItsLength) {
    const auto [score, level] = GetParam();
    GameManagerVornel& g = Start(3);
    RecordFor(6.0);  // the level-1 banner has gone
    // Set directly, without playing words; the next frame has to notice the change by itself.
    g.curGameScore = score;
    Step();
    EXPECT_EQ(g.curLevel, level);
    EXPECT_EQ(BannerText(), "Level " + std::to_string(level));
    // A level drops words of level + 2 letters: 4 at level 2 and 12 at level 10.
    const std::string notice = "Dropping " + std::to_string(level + 2) + " letter words!";
    EXPECT_TRUE(Has(TickerLines(), notice)) << notice;
    Step();
    const auto lines = TickerLines();
    // A second frame at the same score would have added another notice if the level were announced
    // on each frame.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), notice), 1) << "announced once";

    // The words drawn so far, the one still dropping included, belong to level 1. The entry at
    // this index will be the first drawn at the new level.
    const size_t before = g.wordsDroppedList.size();
    RecordFor(20.0);
    ASSERT_GT(g.wordsDroppedList.size(), before);
    EXPECT_EQ(g.wordsDroppedList[before].size(), static_cast<size_t>(level + 2)) << g.wordsDroppedList[before];
}

// 100 is the next level up, while 300 and 2500 jump over levels in a single frame. 9000 lies far
// past the last bound and still gives 10.
INSTANTIATE_TEST_SUITE_P(Scores, LevelUp,
                         ::testing::Values(LevelBound{100, 2}, LevelBound{300, 3}, LevelBound{2500, 10},
                                           LevelBound{9000, 10}));

TEST_F(SpawnerTest, TheSameLevelIsNotAnnouncedAgain) {
    GameManagerVornel& g = Start();
    RecordFor(6.0);
    const auto notices = [] {
        const auto lines = TickerLines();
        return std::count(lines.begin(), lines.end(), std::string("Dropping 3 letter words!"));
    };
    const auto before = notices();
    // The last score of level 1, so the score changes and the level does not.
    g.curGameScore = 99;
    RecordFor(1.0);
    EXPECT_EQ(g.curLevel, 1);
    // Not an equality: the first notice may scroll away during this second, but none may be added.
    EXPECT_LE(notices(), before);
    EXPECT_EQ(UINotificationMgr::I()->floatingMsgH.task_ShowFloatingMsgH, nullptr) << "no banner";
}

// W, M, N and Z in either case keep upright; other letters tumble.
struct Upright {
    char16_t letter;
    bool frozen;
};
void PrintTo(const Upright& c, std::ostream* os) { *os << static_cast<char>(c.letter); }
class LetterRotation : public SpawnerTest, public ::testing::WithParamInterface<Upright> {};

// Checks the flag on the body and then the effect, by twisting the letter for 30 frames.
TEST_P(LetterRotation, OnlyWMNZNeverTurn) {
    const auto [letter, frozen] = GetParam();
    GameManagerVornel& g = Start();
    // The manager has to have started before a letter is asked of it.
    Step();
    engine::GameObject* go = g.InstAlphabet(letter, {0.0f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), std::string("Alphabate_") + static_cast<char>(letter));
    EXPECT_EQ(go->transform()->parent(), g.m_AlphabetContainer.Get());
    EXPECT_EQ(go->GetComponent<Alphabet>()->GetChar(), letter);
    auto* body = go->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->freezeRotation(), frozen);
    // A steady twist turns every letter but these.
    for (int i = 0; i < 30; ++i) {
        body->AddTorque(5.0f);
        app->Step();
    }
    const float angle = go->transform()->eulerAngles().z;
    // The angle may come as 0 to 360, where a turn of -2 degrees reads as 358. The smaller of 358
    // and 360 - 358 = 2 is the real turn.
    const float turned = std::min(std::abs(angle), std::abs(360.0f - angle));
    if (frozen)
        EXPECT_LT(turned, 1e-3f);
    else
        EXPECT_GT(turned, 1.0f);
}

// Both cases of the four upright letters are listed, since a check on capitals alone would let the
// small ones tumble.
INSTANTIATE_TEST_SUITE_P(Letters, LetterRotation,
                         ::testing::Values(Upright{u'W', true}, Upright{u'M', true}, Upright{u'N', true},
                                           Upright{u'Z', true}, Upright{u'w', true}, Upright{u'm', true},
                                           Upright{u'n', true}, Upright{u'z', true}, Upright{u'A', false},
                                           Upright{u'e', false}, Upright{u'V', false}, Upright{u'O', false}));

}  // namespace
