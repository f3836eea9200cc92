/*
 * Checks how a text becomes the game's dictionary: splitting it into lines, dropping repeats,
 * filing words by length and drawing a random word of a wanted length. The parsing tests feed in a
 * small literal text and read it back through counts, membership and the lists, with a log capture
 * where the number of messages matters. Draws use the engine's shared random generator, so a test
 * that compares or replays them seeds it first. The shipped list is loaded as well, and the
 * closing test puts unusable lists into the game scene and follows the refusal from the alert back
 * to the menu.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/WordDictionary.hpp"
#include "notify/UINotificationMgr.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/GameScene.hpp"
#include "support/TempDir.hpp"
#include "support/TestApp.hpp"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Lists as plain strings, by word length, leaving out the empty ones.
std::map<int, std::vector<std::string>> Lists(const WordDictionary& d) {
    // A key comes into being only when a word is stored under it, so an expected map names just
    // the lengths that have words.
    std::map<int, std::vector<std::string>> out;
    for (int len = 1; len <= WordDictionary::kListCount; ++len)
        for (auto w : d.WordsOfLength(len)) out[len].emplace_back(w);
    return out;
}

struct ParseCase {
    const char* name;
    std::string text;
    // Counts the members of the set, including an empty line and words too long for a list, so it
    // can exceed the number of words in the lists.
    size_t words;
    std::map<int, std::vector<std::string>> lists;
    std::vector<std::string> in;
    // Near misses, such as a prefix of a word or a word with its line end still attached, which
    // would show a line cut at the wrong place.
    std::vector<std::string> notIn;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

const std::map<int, std::vector<std::string>> kCatDogBird = {{3, {"cat", "dog"}}, {4, {"bird"}}};

class DictionaryParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DictionaryParse, BuildsSetAndLists) {
    const ParseCase& c = GetParam();
    WordDictionary d;
    ASSERT_TRUE(d.Parse(c.text));
    EXPECT_EQ(d.WordCount(), c.words);
    EXPECT_EQ(Lists(d), c.lists);
    // The quotes in the message make an empty word or a trailing blank visible in a failure.
    for (auto& w : c.in) EXPECT_TRUE(d.Contains(w)) << '"' << w << '"';
    for (auto& w : c.notIn) EXPECT_FALSE(d.Contains(w)) << '"' << w << '"';
}

// In "a\n\nb\n" there are three lines, so the count is 3, but the empty one has length 0 and no
// list starts below 1. In the last case the two words take 5 and 6 bytes in UTF-8 yet both measure
// 4 UTF-16 units, so they share a list.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryParse,
    ::testing::Values(
        ParseCase{"LF", "cat\ndog\nbird", 3, kCatDogBird, {"cat", "dog", "bird"}, {"", "ca", "cats", "bird\n"}},
        ParseCase{"LFAtEnd", "cat\ndog\nbird\n", 3, kCatDogBird, {"bird"}, {""}},
        ParseCase{"CRLF", "cat\r\ndog\r\nbird\r\n", 3, kCatDogBird, {"cat", "bird"}, {"", "cat\r", "\r"}},
        ParseCase{"CR", "cat\rdog\rbird", 3, kCatDogBird, {"dog"}, {"", "\r"}},
        // The last line has no line end and is longer than one 8-byte step.
        ParseCase{"LongLastLineWithoutEnd", "cat\nABCDEFGHIJ", 2, {{3, {"cat"}}, {10, {"ABCDEFGHIJ"}}},
                  {"ABCDEFGHIJ"}, {"ABCDEFGH", "ABCDEFGHIJ\n"}},
        ParseCase{"MixedEnds", "cat\r\ndog\rbird\n", 3, kCatDogBird, {"cat", "dog"}, {""}},
        // The case of the list is the case the player types.
        ParseCase{"CaseKept", "Cat\n", 1, {{3, {"Cat"}}}, {"Cat"}, {"cat", "CAT"}},
        ParseCase{"TrailingBlank", "cat \n", 1, {{4, {"cat "}}}, {"cat "}, {"cat"}},
        // Over 15 characters: a word of the set, in no list.
        ParseCase{"SixteenLetters", "ABCDEFGHIJKLMNOP\nABCDEFGHIJKLMNO\n", 2, {{15, {"ABCDEFGHIJKLMNO"}}},
                  {"ABCDEFGHIJKLMNOP"}, {}},
        // An empty line is a line; a final line end is not one more.
        ParseCase{"EmptyLineInside", "a\n\nb\n", 3, {{1, {"a", "b"}}}, {"", "a", "b"}, {}},
        ParseCase{"CRLFBlankLine", "a\r\n\r\n", 2, {{1, {"a"}}}, {"", "a"}, {}},
        ParseCase{"EmptyText", "", 0, {}, {}, {"", "a"}},
        // Lengths count UTF-16 units: e-acute is one, a character beyond the BMP two.
        ParseCase{"Utf16Units", "caf\xC3\xA9\nab\xF0\x9F\x98\x80\n", 2,
                  {{4, {"caf\xC3\xA9", "ab\xF0\x9F\x98\x80"}}}, {"caf\xC3\xA9"}, {"cafe"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Dictionary, RepeatedLinesAreSkippedWithOneWarningGivingTheCount) {
    // The capture has to exist before Parse, since the repeats are reported while parsing.
    LogCapture log;
    WordDictionary d;
    ASSERT_TRUE(d.Parse("CAT\nDOG\nCAT\nCAT\nEMU\n"));
    EXPECT_EQ(d.WordCount(), 3u);
    EXPECT_EQ(d.RepeatedLines(), 2u);
    EXPECT_EQ(Lists(d), (std::map<int, std::vector<std::string>>{{3, {"CAT", "DOG", "EMU"}}}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 repeated lines skipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 3"));
}

// The line end is taken off before words are compared, so CRLF, LF and CR give the same CAT: one
// word and two repeats.
TEST(Dictionary, ARepeatAcrossLineEndStylesIsTheSameLine) {
    WordDictionary d;
    ASSERT_TRUE(d.Parse("CAT\r\nCAT\nCAT\r"));
    EXPECT_EQ(d.WordCount(), 1u);
    EXPECT_EQ(d.RepeatedLines(), 2u);
}

// The same object is parsed twice. Words left over in either the set or the lists would let the
// game accept or draw from the old text.
TEST(Dictionary, ReparseReplacesEverything) {
    WordDictionary d;
    ASSERT_TRUE(d.Parse("cat\ndog\n"));
    ASSERT_TRUE(d.Parse("emu\n"));
    EXPECT_FALSE(d.Contains("cat"));
    EXPECT_TRUE(d.Contains("emu"));
    EXPECT_EQ(Lists(d), (std::map<int, std::vector<std::string>>{{3, {"emu"}}}));
}

TEST(Dictionary, ShortLinesGrowTheSetAndEveryWordStaysFound) {
    // Two-letter lines are shorter than the set's first size expects, so it grows while parsing.
    std::string text;
    // Kept beside the text to check against after parsing: 26 * 26 = 676 distinct words, in the
    // order in which they are written.
    std::vector<std::string> words;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            words.push_back({a, b});
            text += words.back() + "\n";
        }
    WordDictionary d;
    ASSERT_TRUE(d.Parse(text));
    EXPECT_EQ(d.WordCount(), words.size());
    // An assertion, so that a set which loses words while growing stops at the first one instead
    // of reporting hundreds.
    for (auto& w : words) ASSERT_TRUE(d.Contains(w)) << w;
    EXPECT_FALSE(d.Contains("a"));
    EXPECT_FALSE(d.Contains("aaa"));
    EXPECT_EQ(d.CountOfLength(2), words.size());
    // The index is zero-based and follows the order of the text. The words with a first letter a
    // take 0 to 25, ba is 26 and bb is 27.
    EXPECT_EQ(d.WordOfLength(2, 27), "bb");
}

// The argument is one less than the number of letters wanted: 2 draws from cat, dog and emu, 3
// gives bird and 0 gives A.
TEST(Dictionary, RandomWordHasTheAskedLengthAndReplaysWithTheSeed) {
    WordDictionary d;
    ASSERT_TRUE(d.Parse("cat\ndog\nemu\nbird\nA\n"));
    auto draw = [&](uint64_t seed) {
        // Seeding inside the helper restarts the shared generator for each batch, which is what
        // lets a second batch with seed 7 repeat the first.
        engine::Random::InitState(seed);
        std::vector<std::string> out;
        // Sixty draws from three words leave a chance of well under one in a billion of missing
        // one, so the set of seen words can be compared exactly.
        for (int i = 0; i < 60; ++i) out.push_back(d.GetRandomWord(2));
        return out;
    };
    const auto a = draw(7);
    std::set<std::string> seen(a.begin(), a.end());
    EXPECT_EQ(seen, (std::set<std::string>{"cat", "dog", "emu"}));
    EXPECT_EQ(draw(7), a);
    EXPECT_EQ(d.GetRandomWord(3), "bird");
    EXPECT_EQ(d.GetRandomWord(0), "A");
}

struct MissingCase {
    int alphabetLength;
    std::string expected;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << "length " << c.alphabetLength << " gives " << c.expected; }

class DictionaryMissingLength : public ::testing::TestWithParam<MissingCase> {};

// Lists hold words of 2 and 6 letters only.
TEST_P(DictionaryMissingLength, UsesTheNearestLengthWithOneWarning) {
    WordDictionary d;
    ASSERT_TRUE(d.Parse("ox\nbanana\n"));
    // Starts after Parse so that only messages from the draws are counted. The second draw of the
    // same length must return the same word without warning again.
    LogCapture log;
    EXPECT_EQ(d.GetRandomWord(GetParam().alphabetLength), GetParam().expected);
    EXPECT_EQ(d.GetRandomWord(GetParam().alphabetLength), GetParam().expected);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The distance is measured from the argument plus one. Asking 4 means 5 letters, 3 away from ox
// and 1 away from banana; asking 3 means 4 letters, 2 away from both. Arguments outside the lists,
// such as 40 or -3, still find the nearest end.
INSTANTIATE_TEST_SUITE_P(Cases, DictionaryMissingLength,
                         ::testing::Values(MissingCase{0, "ox"},       // 1 letter: 2 is nearest
                                           MissingCase{2, "ox"},       // 3 letters
                                           MissingCase{3, "ox"},       // 4 letters: a tie goes to the shorter
                                           MissingCase{4, "banana"},   // 5 letters
                                           MissingCase{11, "banana"},  // 12 letters
                                           MissingCase{40, "banana"},  // beyond the lists
                                           MissingCase{-3, "ox"}));

TEST(Dictionary, NoWordOfAnyListLengthGivesAnEmptyWordAndOneError) {
    WordDictionary d;
    // Seventeen letters and an empty line are both words of the set, yet neither has a list, so
    // the search for a near length finds nothing. The caller gets an empty string and has to cope
    // with it.
    ASSERT_TRUE(d.Parse("ABCDEFGHIJKLMNOPQ\n\n"));
    LogCapture log;
    EXPECT_EQ(d.GetRandomWord(2), "");
    EXPECT_EQ(d.GetRandomWord(2), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Dictionary, NoTextResourceLeavesAnEmptyDictionary) {
    WordDictionary d;
    // Filled first so that the failed load has something to clear. Failure must not leave the old
    // words usable.
    ASSERT_TRUE(d.Parse("cat\n"));
    LogCapture log;
    EXPECT_FALSE(d.ParseDictionaryTextFile());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no text resource"));
    EXPECT_FALSE(d.Contains("cat"));
    EXPECT_EQ(d.GetRandomWord(2), "");
}

TEST(Dictionary, ShippedWordListHasEveryLengthTheSpawnerDraws) {
    const auto path = std::filesystem::path(VORNEL_SOURCE_ASSETS) / "words.txt";
    auto text = WordDictionary::LoadTextResource(path);
    ASSERT_TRUE(text);
    // Compares shared pointers, not text: the second call has to hand back the very same string
    // object.
    EXPECT_EQ(WordDictionary::LoadTextResource(path), text) << "read once per process";
    WordDictionary d;
    d.textResource_Dictionary = text;
    LogCapture log;
    ASSERT_TRUE(d.ParseDictionaryTextFile());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(d.RepeatedLines(), 0u);
    EXPECT_GT(d.WordCount(), 10000u);
    for (int len = 3; len <= 12; ++len) EXPECT_FALSE(d.WordsOfLength(len).empty()) << len;
    EXPECT_TRUE(d.Contains("WORD"));
    EXPECT_FALSE(d.Contains("word"));
    engine::Random::InitState(3);
    // An argument of 5 asks for six letters. The check for no warnings that follows shows that no
    // draw fell back to a neighbouring length.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(d.GetRandomWord(5).size(), 6u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(Dictionary, UnreadableResourceIsNullWithAnError) {
    LogCapture log;
    // Failure is reported as a null pointer and not as an exception, so callers have to test the
    // result before using the text.
    EXPECT_EQ(WordDictionary::LoadTextResource("/nonexistent/words.txt"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/words.txt"));
}

}  // namespace

namespace {

// A word list that gives no game stops the game scene with an alert naming the file and the
// problem; OK returns to the main menu, and no game is counted.
TEST(WordListRefusal, FolderOrEmptyListStopsTheSceneWithAnAlertAndReturnsToTheMenu) {
    test::TempDir dir;
    // A folder with a file's name exists on disk but cannot be read as text, which sets it apart
    // from a missing file.
    const auto folder = dir.path / "words-folder.txt";
    std::filesystem::create_directories(folder);
    const auto empty = dir.path / "empty-words.txt";
    std::ofstream(empty).close();
    struct Case {
        std::filesystem::path file;
        const char* problem;
    };
    for (const Case& c : {Case{folder, "is a folder, not a file"}, Case{empty, "is empty"}}) {
        SCOPED_TRACE(c.file.string());
        test::TestApp app;
        auto text = WordDictionary::LoadTextResource(c.file);
        // The scene's stand-in for a list that could not be read.
        if (!text) text = std::make_shared<const std::string>();
        auto list = MakeBuildList();
        // The lambda holds the shared pointer by value because it runs later, when the scene is
        // loaded. The list is swapped after BuildGameScene, so it replaces whatever that function
        // set, and before the first frame.
        list[1].build = [text](engine::Scene& s) {
            BuildGameScene(s);
            s.FindObjectOfType<GameManagerVornel>(true)->textResource_Dictionary = text;
        };
        app.LoadBuildList(list, 1);
        // Five seconds give a scene that had wrongly started time to drop letters. The checks
        // below want none of them and an idle controller.
        app.RunFor(5);
        const std::string message = "The word list " + c.file.string() + " " + c.problem;
        EXPECT_TRUE(app.log().Contains(LogLevel::Error, message));
        EXPECT_EQ(GameManagerVornel::WordListRefusal(), message);
        EXPECT_EQ(GameManagerVornel::I()->GetCurrentGameState(), GameState::IDLE);
        EXPECT_TRUE(engine::GameObject::FindGameObjectsWithTag("alphabet").empty());
        EXPECT_TRUE(app.app().quitting());  // headless: the program ends (and exits 1)
        UINotificationMgr::I()->OnUserAlertMsg_Confirm();
        app.Step(3);
        EXPECT_EQ(app.scene().buildIndex(), 0);
        // The lifetime record is written when a game is counted, so its absence shows that the
        // refused game left no trace in the statistics.
        EXPECT_FALSE(app.store().HasKey("life_time_statistics"));
    }
}

}  // namespace
