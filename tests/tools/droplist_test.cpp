// The drop list: common words only, each of them accepted when spelled; no roman numeral, no word of the
// block list; and the spawner of the real game scene drops from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameSceneFixture.hpp"

namespace {

// A file that cannot be opened gives an empty list, not an error, so the tests check the sizes
// before they loop.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream f(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(f, line);) out.push_back(line);
    return out;
}
std::filesystem::path Assets() { return VORNEL_SOURCE_ASSETS; }
std::filesystem::path Blocklist() { return Assets().parent_path() / "tools" / "drop_blocklist.txt"; }

bool IsRomanNumeral(const std::string& upper) {
    // Each group may match nothing, so the pattern also accepts an empty string, hence the
    // separate check. The whole word has to match: MIX reads as M and IX, while LID fails because
    // no group can take a D after the I.
    static const std::regex roman("M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})");
    return !upper.empty() && std::regex_match(upper, roman);
}

std::set<std::string> Blocked() {
    std::set<std::string> out;
    for (std::string w : ReadLines(Blocklist())) {
        if (w.empty() || w[0] == '#') continue;
        // Upper case is what the drop list uses, so the lookups compare like with like. The cast
        // matters because toupper is undefined for negative char values.
        for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out.insert(w);
    }
    return out;
}

TEST(DropList, CommonWordsOnlyEachOfThemAccepted) {
    const auto drops = ReadLines(Assets() / "drop_words.txt");
    const auto all = ReadLines(Assets() / "words.txt");
    // Without a minimum size, a missing or cut-off file would let the loop below pass with nothing
    // checked.
    ASSERT_GT(drops.size(), 10000u);
    const std::set<std::string> accepted(all.begin(), all.end());
    const std::set<std::string> blocked = Blocked();
    ASSERT_GT(blocked.size(), 20u);
    // Shows that the block list was really read and converted, not merely that it has enough
    // lines.
    for (const char* crude : {"DAMN", "BITCH", "CRAP"}) EXPECT_TRUE(blocked.count(crude)) << crude;
    for (const std::string& w : drops) {
        ASSERT_GE(w.size(), 3u) << w;
        ASSERT_LE(w.size(), 15u) << w;
        ASSERT_FALSE(IsRomanNumeral(w)) << w;
        ASSERT_FALSE(blocked.count(w)) << w;
        ASSERT_NE(w.find_first_of("AEIOUY"), std::string::npos) << w << " (no vowel: an abbreviation)";
        ASSERT_TRUE(accepted.count(w)) << w << " drops but would not be accepted";
    }
    // The full list still accepts the words the drops leave out.
    for (const char* w : {"XIX", "LII", "MIX", "DAMN"}) EXPECT_TRUE(accepted.count(w)) << w;
}

TEST(DropList, RomanNumeralsAreRecognised) {
    for (const char* w : {"XIX", "LII", "XXXVIII", "MIX", "CIV", "MCMXC"}) EXPECT_TRUE(IsRomanNumeral(w)) << w;
    for (const char* w : {"CAT", "DIM", "CIVIL", "MILD", "LID"}) EXPECT_FALSE(IsRomanNumeral(w)) << w;
}

TEST(DropList, TheGameScenesSpawnerDropsOnlyListedWords) {
    test::GameSceneFixture field(7);
    GameManagerVornel& game = field.Load();
    ASSERT_GT(game.dropDictionary().WordCount(), 10000u);
    const auto drops = ReadLines(Assets() / "drop_words.txt");
    const std::set<std::string> listed(drops.begin(), drops.end());
    for (int level = 1; level <= 8; ++level) {
        // The level sets the word length: levels 1 to 8 must give words of 3 to 10 letters.
        game.curLevel = level;
        for (int i = 0; i < 200; ++i) {
            // Emptied before each call, so that no round begins with letters left over from the
            // one before.
            game.wordAlphabetsList.clear();
            game.GetNextInstAlphabet();
            ASSERT_FALSE(game.wordsDroppedList.empty());
            const std::string& w = game.wordsDroppedList.back();
            ASSERT_EQ(w.size(), static_cast<size_t>(level + 2));
            ASSERT_TRUE(listed.count(w)) << w;
            ASSERT_FALSE(IsRomanNumeral(w)) << w;
        }
    }
}

}  // namespace

#include "app/Autoplay.hpp"
#include "gameplay/AutoPlayer.hpp"
#include "scenes/BuildList.hpp"

namespace {

// The ten minutes of `--headless --autoplay --seconds 600`: no dropped word is a roman numeral or blocked.
TEST(DropList, TenAutoplayedMinutesDropNoRomanNumeralOrBlockedWord) {
    test::TestApp app(1);
    app.LoadBuildList(MakeBuildList(), 1);
    ASSERT_NE(Autoplay::AddTo(app.scene(), 1), nullptr);
    // This is game time: at time scale 1 and the default 1/60 step it takes 36,000 frames, and
    // more while time is slowed.
    app.RunFor(600.0);
    GameManagerVornel* g = GameManagerVornel::I();
    ASSERT_NE(g, nullptr);
    // Proves that the autoplayer got far enough for the checks below to mean something.
    ASSERT_GT(g->wordsDroppedList.size(), 20u);
    const std::set<std::string> blocked = Blocked();
    // EXPECT, not ASSERT, so that one run reports every offending word.
    for (const std::string& w : g->wordsDroppedList) {
        EXPECT_FALSE(IsRomanNumeral(w)) << w;
        EXPECT_FALSE(blocked.count(w)) << w;
    }
}

}  // namespace
