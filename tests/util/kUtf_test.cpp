/*
 * Checks the conversions between UTF-8 and UTF-16, mostly with broken input. The decoder and the
 * character count run on the same table, so both must split a text at the same places. The encoder
 * and the editing function are held to that reading too: a broken sequence counts as one
 * character, both when it is replaced and when it is deleted.
 */
#include "util/kUtf.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    // Counts code points, not UTF-16 units: a surrogate pair is 1, and so is each replacement
    // character.
    std::size_t characters;
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesOneReplacementPerBrokenSequence) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(kUtf::Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(kUtf::CodePointCount(c.utf8), c.characters);
}

// A string and not a literal, so the table can join it with +.
const std::u16string R(1, u'\uFFFD');

// A cut-off sequence gives one replacement for all its valid bytes: E2 82 is one. A byte that
// can't follow its lead starts anew: after E0 the second byte must be at least A0, so E0 80 AF
// gives three. In new rows, a hex escape swallows any hex digits after it, so a letter from a to f
// can't directly follow one.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(
        DecodeCase{"Empty", "", u"", 0}, DecodeCase{"Ascii", "word", u"word", 4},
        DecodeCase{"TwoBytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9", 3},
        DecodeCase{"ThreeBytes", "\xE2\x82\xAC", u"\u20AC", 1},
        DecodeCase{"FourBytesBecomeAPair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", 1},
        DecodeCase{"TruncatedTwoAtEnd", "a\xC3", u"a" + R, 2},
        DecodeCase{"TruncatedThreeAtEnd", "a\xE2\x82", u"a" + R, 2},
        DecodeCase{"TruncatedFourAtEnd", "\xF0\x9F\x98", R, 1},
        DecodeCase{"TruncatedKeepsWhatFollows", "\xE2\x82z", R + u"z", 2},
        DecodeCase{"LoneContinuations", "\x80\xBF", R + R, 2},
        DecodeCase{"OverlongTwo", "\xC0\xAF", R + R, 2},
        DecodeCase{"OverlongThree", "\xE0\x80\xAF", R + R + R, 3},
        DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", R + R + R, 3},
        DecodeCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", R + R + R + R, 4},
        DecodeCase{"InvalidLeads", "\xF5\xFF", R + R, 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Utf8Decoding, NeverReadsPastTheEndOfItsText) {
    // The byte after the view would complete the sequence.
    const std::string buffer = "x\xC3\xA9";
    EXPECT_EQ(kUtf::Utf8ToUtf16(std::string_view(buffer.data(), 2)), u"x" + R);
}

TEST(Utf16Encoding, JoinsPairsAndReplacesLoneHalves) {
    EXPECT_EQ(kUtf::Utf16ToUtf8(u"\u00E9\u20AC"), "\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(kUtf::Utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(kUtf::Utf16ToUtf8(std::u16string(1, u'\xD83D')), "\xEF\xBF\xBD");      // high half at the end
    EXPECT_EQ(kUtf::Utf16ToUtf8(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD");      // halves the wrong way round
    EXPECT_EQ(kUtf::ToUtf8(u'\xDE00'), "\xEF\xBF\xBD");
    EXPECT_EQ(kUtf::ToUtf8(u'Q'), "Q");
    // Encodes one unit at a time, which works because none of these characters needs a surrogate
    // pair.
    for (char16_t c : kUtf::Utf8ToUtf16("\xC3\xA9t\xE2\x82\xAC")) EXPECT_NE(kUtf::ToUtf8(c), "\xEF\xBF\xBD");
}

TEST(Utf8Editing, PopsTheLastCharacterAsTheDecoderReadsIt) {
    struct Case {
        std::string before, after;
    };
    // The cut-off E2 82 goes in one step, as the decoder makes one replacement of it. The stray BF
    // after a complete E2 82 AC goes alone and leaves that character whole. An empty string stays
    // empty.
    for (const Case& c : {Case{"", ""}, Case{"ab", "a"}, Case{"a\xC3\xA9", "a"}, Case{"a\xF0\x9F\x98\x80", "a"},
                          Case{"a\xE2\x82", "a"}, Case{"a\x80", "a"}, Case{"\xE2\x82\xAC\xBF", "\xE2\x82\xAC"}}) {
        std::string s = c.before;
        kUtf::PopLastCodePoint(s);
        EXPECT_EQ(s, c.after) << "from \"" << c.before << "\"";
    }
}

}  // namespace
