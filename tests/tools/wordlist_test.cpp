// Checks the committed word list against what the game relies on: one upper-case
// word per LF-ended line, no repeats, and words of every length the spawner draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string readWords() {
    // Binary mode keeps a carriage return from being translated away, so the A to Z check can
    // catch it.
    std::ifstream f(std::filesystem::path(VORNEL_SOURCE_ASSETS) / "words.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AssetWordList, LinesAreSortedUniqueUpperCaseWords) {
    const std::string text = readWords();
    ASSERT_FALSE(text.empty());
    // The loop below stores a word only when it meets a newline, so an unfinished last line would
    // go unchecked.
    ASSERT_EQ(text.back(), '\n');
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    ASSERT_GT(lines.size(), 10000u);
    std::array<int, 16> byLength{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& w = lines[i];
        ASSERT_FALSE(w.empty()) << "empty line " << i + 1;
        for (char c : w) {
            ASSERT_TRUE(c >= 'A' && c <= 'Z') << "line " << i + 1 << ": " << w;
        }
        // Strictly less rules out wrong order and repeats in one comparison.
        if (i > 0) {
            ASSERT_LT(lines[i - 1], w) << "not sorted or repeated at line " << i + 1;
        }
        // Words longer than 15 letters are counted in the last slot, which keeps the index inside
        // the array.
        ++byLength[std::min<std::size_t>(w.size(), 15)];
    }
    EXPECT_EQ(byLength[1], 2) << "only A and I are one-letter words";
    for (int len = 3; len <= 15; ++len) EXPECT_GE(byLength[len], 100) << "few words of length " << len;
}

TEST(AssetWordList, HoldsCommonWordsButNoNamesOrTradeMarks) {
    // The added newline lets the first word match too. Searching with a newline on both sides
    // finds whole lines only, so CATTLE does not count as CAT.
    const std::string text = "\n" + readWords();
    auto has = [&](const std::string& w) { return text.find("\n" + w + "\n") != std::string::npos; };
    for (const char* w : {"A", "I", "CAT", "DOG", "WORD", "QUIZ", "PUZZLE"}) EXPECT_TRUE(has(w)) << w;
    for (const char* w : {"B", "LONDON", "IPOD", "KHZ"}) EXPECT_FALSE(has(w)) << w;
}
