/*
 * Checks the shared settings object behind Settings::I(): its built-in values, a JSON file loaded
 * over them, refused files, warnings about unknown keys, and reads of the wrong type. That object
 * is the same in each fixture test, so it is reset before and after the test body; a value set in
 * one test would otherwise leak into the next. Tests that load a file write it into the fixture's
 * temporary folder first. Where warnings are counted, the LogCapture must exist before the call
 * that logs them. The last test needs no fixture, as it only sets environment variables and asks
 * for the default path.
 */
#include "settings/Settings.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>

#include "engine/core/Log.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using json = nlohmann::ordered_json;

namespace {

using test::TempDir;
using test::ScopedEnv;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { s.Reset(); }
    void TearDown() override { s.Reset(); }
    // The unnamed stream closes at the end of its statement, so the text is on disk before
    // LoadFile opens the path. Each call overwrites the same settings.json, which lets the loops
    // below reuse one path.
    fs::path Write(const std::string& text) {
        fs::path p = dir.path / "settings.json";
        std::ofstream(p) << text;
        return p;
    }
    Settings& s = Settings::I();
    TempDir dir;
};

}  // namespace

TEST_F(SettingsTest, BuiltInDefaults) {
    // Nothing that reaches the network is on by default.
    EXPECT_EQ(s.GetString("net.probe_url"), "");
    EXPECT_EQ(s.GetString("analytics.host"), "");
    EXPECT_EQ(s.GetString("dictionary.host"), "");
    EXPECT_EQ(s.GetString("ads.app_key"), "");
    EXPECT_EQ(s.GetString("app.store_name"), "GooglePlay");
    EXPECT_TRUE(s.GetBool("ads.house_interstitial_enabled"));
    EXPECT_DOUBLE_EQ(s.GetNumber("ads.house_interstitial_load_delay"), 2.0);
    for (const char* store : {"GooglePlay", "WindowsPhone", "Apple", "NokiaX"}) {
        // An empty value is what GetMember is expected to give here, so contains is checked
        // separately to show that the store's entry is really there.
        EXPECT_TRUE(s.Get("analytics.property_ids").contains(store)) << store;
        EXPECT_EQ(s.GetMember("analytics.property_ids", store), "") << store;
    }
    EXPECT_FALSE(s.Get("ads.banner_unit_ids").contains("WindowsPhone"));
    EXPECT_EQ(s.Get("ads.interstitial_unit_ids").size(), 3u);
    EXPECT_TRUE(s.Get("no.such.key").is_null());
}

TEST_F(SettingsTest, MissingFileGivesDefaultsWithoutError) {
    // The value is changed first, so the last check shows that loading an absent file brings the
    // defaults back and does not just leave the current values alone.
    s.Set("analytics.host", "http://changed");
    std::string error = "untouched";
    EXPECT_TRUE(s.LoadFile(dir.path / "absent.json", &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(s.GetString("analytics.host"), "");
}

TEST_F(SettingsTest, FileOverridesDefaults) {
    // Only one store of the object is named, to show that objects are merged member by member and
    // not replaced whole.
    auto file = Write(R"({
        "analytics.host": "http://collector.test",
        "analytics.property_ids": {"GooglePlay": "UA-1234-5"},
        "ads.house_interstitial_enabled": false,
        "ads.house_interstitial_load_delay": 0
    })");
    std::string error;
    ASSERT_TRUE(s.LoadFile(file, &error)) << error;
    EXPECT_EQ(s.GetString("analytics.host"), "http://collector.test");
    EXPECT_EQ(s.GetMember("analytics.property_ids", "GooglePlay"), "UA-1234-5");
    EXPECT_EQ(s.GetMember("analytics.property_ids", "Apple"), "");  // the others keep their defaults
    EXPECT_FALSE(s.GetBool("ads.house_interstitial_enabled"));
    // Zero is the lowest delay accepted; -1 is among the refused cases of the next test.
    EXPECT_EQ(s.GetNumber("ads.house_interstitial_load_delay"), 0.0);
    EXPECT_EQ(s.GetString("net.probe_url"), "");
}

TEST_F(SettingsTest, BadFilesAreRefusedAndChangeNothing) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;  // each must appear in the message
    };
    // The last case has two wrong values after a good one: both must be named in one message, and
    // the good host must not be applied.
    const Case cases[] = {
        {R"({"analytics.host": )", {"not valid JSON"}},
        {R"([1, 2])", {"one JSON object"}},
        {R"({"ads.house_interstitial_enabled": "yes"})", {"\"ads.house_interstitial_enabled\"", "true or false"}},
        {R"({"ads.house_interstitial_load_delay": "2"})", {"\"ads.house_interstitial_load_delay\"", "a number"}},
        {R"({"ads.house_interstitial_load_delay": -1})", {"not below 0"}},
        {R"({"ads.app_key": 123456789})", {"\"ads.app_key\"", "a string", "not a number"}},
        {R"({"analytics.property_ids": "UA-1"})", {"\"analytics.property_ids\"", "an object of strings"}},
        {R"({"analytics.property_ids": {"Apple": 5}})", {"\"analytics.property_ids.Apple\"", "a string"}},
        {R"({"net.probe_url": "file:///etc/passwd"})", {"\"net.probe_url\"", "http:// or https://"}},
        {R"({"analytics.host": "http://ok", "ads.app_key": false, "dictionary.host": 1})",
         {"\"ads.app_key\"", "\"dictionary.host\""}},
    };
    for (const auto& c : cases) {
        s.Reset();
        auto file = Write(c.text);
        std::string error;
        EXPECT_FALSE(s.LoadFile(file, &error)) << c.text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        for (const auto& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(s.Get("analytics.host"), "") << c.text;  // nothing of a refused file is applied
        EXPECT_TRUE(s.GetBool("ads.house_interstitial_enabled")) << c.text;
    }
}

TEST_F(SettingsTest, UnknownKeysAreWarnedOnceAndIgnored) {
    auto file = Write(R"({"net.probe_ur": "https://typo", "ads.banner_unit_ids": {"Nokia": "x"}, "ads.app_key": "abc"})");
    LogCapture log;
    std::string error;
    ASSERT_TRUE(s.LoadFile(file, &error)) << error;
    ASSERT_TRUE(s.LoadFile(file, &error)) << error;
    // The closing quote is part of the search, so a message about "net.probe_url" would not be
    // counted. The count covers both loads: the second one adds no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"net.probe_ur\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"ads.banner_unit_ids.Nokia\""), 1);
    EXPECT_TRUE(s.Get("net.probe_ur").is_null());
    EXPECT_FALSE(s.Get("ads.banner_unit_ids").contains("Nokia"));
    EXPECT_EQ(s.GetString("ads.app_key"), "abc");
}

// A file of many unknown keys (another program's, say) gets one warning with their count.
TEST_F(SettingsTest, ManyUnknownKeysAreWarnedAboutOnceWithTheirCount) {
    const int limit = Settings::kUnknownKeysNamed;
    // The two sides of the limit, then a very large file.
    for (int unknown : {limit, limit + 1, 100000}) {
        SCOPED_TRACE(unknown);
        s.Reset();
        std::string text = R"({"ads.app_key": "abc")";
        // Each entry brings its own leading comma, since ads.app_key already stands before it; the
        // closing brace is added when the file is written.
        for (int i = 0; i < unknown; ++i) text += ",\"other.key" + std::to_string(i) + "\": " + std::to_string(i);
        auto file = Write(text + "}");
        LogCapture log;
        std::string error;
        ASSERT_TRUE(s.LoadFile(file, &error)) << error;
        ASSERT_TRUE(s.LoadFile(file, &error)) << error;
        EXPECT_EQ(s.GetString("ads.app_key"), "abc");
        EXPECT_TRUE(s.Get("other.key0").is_null());
        // At the limit each key still has its own warning; one key more and a single summary with
        // the count and the file's path replaces them all.
        if (unknown <= limit) {
            EXPECT_EQ(log.Count(LogLevel::Warning), unknown);
            EXPECT_EQ(log.Count(LogLevel::Warning, "\"other.key0\""), 1);
        } else {
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_EQ(log.Count(LogLevel::Warning, std::to_string(unknown) + " unknown keys"), 1);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, file.string()));
        }
    }
}

TEST_F(SettingsTest, WrongReadsGiveNeutralValues) {
    LogCapture log;
    EXPECT_EQ(s.GetString("ads.house_interstitial_enabled"), "");
    EXPECT_EQ(s.GetNumber("net.probe_url"), 0.0);
    EXPECT_FALSE(s.GetBool("nothing.here"));
    EXPECT_FALSE(s.GetBool("nothing.here"));
    // Four reads but three warnings, because the repeated read of "nothing.here" is logged once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST(SettingsPath, FollowsXdgConfigHome) {
    {
        // The inner block ends this override before the variable is overridden again below.
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(Settings::DefaultPath(), fs::path("/cfg/vornel/settings.json"));
    }
    ScopedEnv home("HOME", "/home/someone");
    // Without XDG_CONFIG_HOME the path is built from HOME and .config.
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(Settings::DefaultPath(), fs::path("/home/someone/.config/vornel/settings.json"));
}
