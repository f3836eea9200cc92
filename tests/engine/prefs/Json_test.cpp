/*
 * Checks the JSON helpers from both ends: text goes through ParseJson and back out of DumpJson,
 * and floats go through JsonFloat and must come back as the same float. Broken text has to give an
 * empty result with a reason, and bytes that are not UTF-8 have to come out replaced. The last
 * test runs the printf-based conversion beside JsonFloat over a wide spread of bit patterns.
 */
#include "engine/prefs/Json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

using engine::DumpJson;
using engine::ordered_json;
using engine::ParseJson;

TEST(Json, KeepsMemberOrderAndDumpsCompactly) {
    const std::string text = R"({"score":120,"coins":7,"time":95.5,"correctWords":6,"inCorrectWords":2})";
    std::string error;
    auto j = ParseJson(text, &error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ(DumpJson(*j), text);

    ordered_json built;
    built["z"] = 1;
    built["a"] = "x";
    built["m"] = ordered_json::array({1, 2});
    EXPECT_EQ(DumpJson(built), R"({"z":1,"a":"x","m":[1,2]})");
}

TEST(Json, MalformedTextGivesNothingAndAReason) {
    for (const char* bad : {"", "{", "[1,]", "nul", R"({"a":1} trailing)", R"({"a":"\u12"})"}) {
        std::string error;
        auto j = ParseJson(bad, &error);
        EXPECT_FALSE(j) << bad;
        EXPECT_NE(error.find("parse error"), std::string::npos) << bad << ": " << error;
    }
    // The reason is optional: a null error pointer must be accepted even when parsing fails.
    EXPECT_FALSE(ParseJson("{", nullptr));
}

TEST(Json, FloatsReadBackToTheSameValue) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before
    // it is dumped.
    for (float f : {0.1f, 95.5f, -3.25e-7f, 16777217.0f, 3.4e38f}) {
        ordered_json j;
        j["time"] = f;
        auto back = ParseJson(DumpJson(j));
        ASSERT_TRUE(back);
        EXPECT_EQ((*back)["time"].get<float>(), f);
    }
}

TEST(Json, JsonFloatWritesTheShortestTextThatReadsBack) {
    const std::pair<float, const char*> cases[] = {
        {0.9f, "0.9"}, {95.5f, "95.5"}, {0.1f, "0.1"}, {-3.25e-7f, "-3.25e-07"}, {16777216.0f, "16777216.0"}};
    for (auto [f, text] : cases) {
        ordered_json j = engine::JsonFloat(f);
        EXPECT_EQ(DumpJson(j), text);
        EXPECT_EQ(ParseJson(DumpJson(j))->get<float>(), f) << text;
    }
    for (int i = 0; i < 2000; ++i) {
        float f = static_cast<float>(i) * 0.0137f - 7.3f;
        EXPECT_EQ(ParseJson(DumpJson(engine::JsonFloat(f)))->get<float>(), f) << i;
    }
}

TEST(Json, InvalidUtf8IsReplacedNotThrown) {
    // The literal is split because a hex escape takes every hex digit that follows, and "b" is
    // one.
    ordered_json j = {{"s", std::string("a\xFF" "b")}};
    EXPECT_EQ(DumpJson(j), "{\"s\":\"a\xEF\xBF\xBD" "b\"}");
}

// Where the library has no floating-point to_chars the fallback gives the same doubles: powers of two
// (whose lopsided intervals make the nearest decimal miss), large whole numbers (which plain to_chars
// writes with all their digits) and a stride over every other bit pattern.
TEST(Json, PrintfFallbackMatchesToChars) {
    auto same = [](float f) {
        // Comparing bytes tells -0.0 from 0.0, which == would not. NaNs count as equal whatever
        // their payload.
        const double a = engine::detail::JsonFloatByPrintf(f), b = engine::JsonFloat(f);
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    int mismatches = 0;
    auto check = [&](uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Every mismatch is counted, but only the first ten are printed.
        if (!same(f) && ++mismatches <= 10) ADD_FAILURE() << std::hexfloat << f << " (bits " << std::hex << bits << ")";
    };
    for (uint32_t sign : {0u, 1u})
        for (uint32_t exponent = 0; exponent < 256; ++exponent)
            for (uint32_t mantissa : {0u, 1u, 2u, 0x7ffffeu, 0x7fffffu}) check(sign << 31 | exponent << 23 | mantissa);
    // The counter is 64 bits wide because a 32-bit one would wrap and never reach 2^32.
    for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 65521) check(static_cast<uint32_t>(bits));
    for (float f : {0.9f, 1e10f, 67108872.0f, 16777217.0f, 0.000244140625f, -0.0f})
        check(std::bit_cast<uint32_t>(f));
    EXPECT_EQ(mismatches, 0);
}
