/*
 * Checks the kPrefs helpers, which read and write booleans and ints in the preference store.
 * Booleans are stored as the text "True" or "False", so reading one means parsing it, with a
 * default for a missing or unreadable key. SetInt and SetCompleted leave a missing key missing,
 * while the SetInitial helpers fill in just the missing ones; that is why some tests run
 * D::Initialize or plant keys first. The last test covers values of the wrong type, which are kept
 * aside when they are overwritten.
 */
#include "persistence/kPrefs.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>

#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "support/TestApp.hpp"

using engine::LogLevel;

namespace {

// An empty def means the caller offers no default, and the result is then empty too if nothing can
// be read. A null message means that nothing at all may be logged.
struct BoolCase {
    const char* stored;  // nullptr: no key
    std::optional<bool> def;
    std::optional<bool> expected;
    const char* message;
};
void PrintTo(const BoolCase& c, std::ostream* os) { *os << "stored " << (c.stored ? "\"" + std::string(c.stored) + "\"" : std::string("nothing")) << ", default " << (c.def ? (*c.def ? "true" : "false") : "none"); }

class GetBoolean : public ::testing::TestWithParam<BoolCase> {};

TEST_P(GetBoolean, ParsesWithoutRegardToCaseElseGivesTheDefault) {
    test::TestApp app;
    const BoolCase& c = GetParam();
    if (c.stored) app.store().SetString("KEY_Flag", c.stored);
    EXPECT_EQ(kPrefs::GetBoolean("KEY_Flag", c.def), c.expected);
    if (c.message) {
        EXPECT_EQ(app.log().Count(LogLevel::Info, c.message), 1);
    } else {
        EXPECT_TRUE(app.log().Lines().empty());
    }
}

// Where the text is readable, the default is the opposite of the expected result, so returning the
// default by mistake fails. "1" and "yes" are not booleans here, while surrounding spaces are
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetBoolean,
    ::testing::Values(BoolCase{"True", false, true, nullptr}, BoolCase{"true", false, true, nullptr},
                      BoolCase{"TRUE", false, true, nullptr}, BoolCase{"False", true, false, nullptr},
                      BoolCase{"false", true, false, nullptr}, BoolCase{"FALSE", true, false, nullptr},
                      BoolCase{" True ", false, true, nullptr},
                      BoolCase{"yes", false, false, "Can't parse input string to boolean!"},
                      BoolCase{"1", std::nullopt, std::nullopt, "Can't parse input string to boolean!"},
                      BoolCase{nullptr, true, true, "WARNING: Prefs Key is not defined, can't parse value to boolean"},
                      BoolCase{nullptr, std::nullopt, std::nullopt, "WARNING: Prefs Key is not defined"}));

TEST(SetCompleted, TurnsFalseToTrueOnceAndCallsBackOnce) {
    test::TestApp app;
    app.store().SetString("KEY_LevelAchievement4", "False");
    app.store().SetString("KEY_LevelAchievement5", "True");
    int calls = 0;
    auto count = [&] { ++calls; };
    // Already "True": the result is false and the callback stays silent. The return value tells
    // whether this call made the change.
    EXPECT_FALSE(kPrefs::SetCompleted("KEY_LevelAchievement5", count));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(kPrefs::SetCompleted("KEY_LevelAchievement4", count));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(app.store().GetString("KEY_LevelAchievement4"), "True");
    EXPECT_FALSE(kPrefs::SetCompleted("KEY_LevelAchievement4", count));
    EXPECT_EQ(calls, 1);
    app.store().SetString("KEY_LevelAchievement6", "false");  // another case reads the same
    // The callback is optional; a null one is accepted even when the value does change.
    EXPECT_TRUE(kPrefs::SetCompleted("KEY_LevelAchievement6", nullptr));
}

TEST(SetCompleted, AMissingOrUnreadableKeyIsLeftAlone) {
    test::TestApp app;
    app.store().SetString("KEY_Odd", "maybe");
    int calls = 0;
    // A missing key isn't created and "maybe" isn't replaced. Each gets its own message, so the
    // two causes can be told apart in the log.
    EXPECT_FALSE(kPrefs::SetCompleted("KEY_LevelAchievement23", [&] { ++calls; }));
    EXPECT_FALSE(kPrefs::SetCompleted("KEY_Odd", [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(app.store().HasKey("KEY_LevelAchievement23"));
    EXPECT_EQ(app.store().GetString("KEY_Odd"), "maybe");
    EXPECT_EQ(app.log().Count(LogLevel::Info, "Key not found!"), 1);
    EXPECT_EQ(app.log().Count(LogLevel::Info, "Can't parse string value to boolean"), 1);
}

TEST(SetInt, WritesOrAddsOnlyToExistingKeys) {
    test::TestApp app;
    // Needed because SetInt skips keys that don't exist yet.
    D::Initialize();
    // The last argument chooses the mode: true adds to the stored value, so 0 + 40 + 2 gives 42,
    // while false replaces it, so 7 and then 5 leaves 5.
    kPrefs::SetInt("KEY_LifetimeScore", 40, true);
    kPrefs::SetInt("KEY_LifetimeScore", 2, true);
    EXPECT_EQ(app.store().GetInt("KEY_LifetimeScore"), 42);
    kPrefs::SetInt("KEY_LastGameScore", 7, false);
    kPrefs::SetInt("KEY_LastGameScore", 5, false);
    EXPECT_EQ(app.store().GetInt("KEY_LastGameScore"), 5);
    // A correct word of 16 letters has no counter.
    kPrefs::SetInt("KEY_DistinctLengthWordsCount16", 1, true);
    EXPECT_FALSE(app.store().HasKey("KEY_DistinctLengthWordsCount16"));
    EXPECT_EQ(app.log().Count(LogLevel::Info, "Prefs key not found!"), 1);
    // A sum at the top of the int range stays there.
    app.store().SetInt("KEY_LifetimeCoin", INT_MAX - 1);
    // INT_MAX - 1 plus 10 doesn't fit in an int, and signed overflow is undefined in C++, so the
    // sum must be limited before it is stored.
    kPrefs::SetInt("KEY_LifetimeCoin", 10, true);
    EXPECT_EQ(app.store().GetInt("KEY_LifetimeCoin"), INT_MAX);
}

TEST(GetInt, GivesTheDefaultForAMissingKey) {
    test::TestApp app;
    app.store().SetInt("KEY_Here", 3);
    EXPECT_EQ(kPrefs::GetInt("KEY_Here", 9), 3);
    EXPECT_EQ(kPrefs::GetInt("KEY_Gone", 9), 9);
    EXPECT_EQ(app.log().Count(LogLevel::Info, "Key not found, returning default value."), 1);
}

TEST(SetInitial, LeavesExistingKeysAlone) {
    test::TestApp app;
    app.store().SetString("KEY_A", "False");
    app.store().SetInt("KEY_N", 4);
    // Each call gets one existing and one missing key. The existing values differ from the initial
    // ones, so overwriting them would show.
    kPrefs::SetInitialBoolean(true, {"KEY_A", "KEY_B"});
    kPrefs::SetInitialInt(0, {"KEY_N", "KEY_M"});
    EXPECT_EQ(app.store().GetString("KEY_A"), "False");
    EXPECT_EQ(app.store().GetString("KEY_B"), "True");
    EXPECT_EQ(app.store().GetInt("KEY_N"), 4);
    EXPECT_EQ(app.store().GetInt("KEY_M"), 0);
}

}  // namespace

namespace {

TEST(kPrefsUnreadable, KeysHoldingTextOfTheWrongTypeAreKeptAsideBeforeTheyAreWritten) {
    test::TestApp app;
    auto& s = app.store();
    s.SetString("KEY_LifetimeScore", "lots");
    s.SetString("KEY_IsVibrationEnabled", "maybe");
    s.SetString("music_volume", "loud");
    s.SetString("KEY_LastGameScore", "x");
    s.Commit();
    app.log().Clear();
    // A value of the wrong type gives the default like a missing key does, but logs a warning
    // where a missing key logs an info line. The read leaves the text in place for the writes
    // below.
    EXPECT_EQ(kPrefs::GetInt("KEY_LifetimeScore", 4), 4);
    EXPECT_TRUE(app.log().Contains(engine::LogLevel::Warning, "does not hold an int"));
    EXPECT_EQ(PlayerPrefsManager::GetMusicVolume(), 0.5f);
    EXPECT_TRUE(app.log().Contains(engine::LogLevel::Warning, "\"music_volume\" is not a number"));

    // In adding mode an unreadable old value counts as 0, so the result is 30.
    kPrefs::SetInt("KEY_LifetimeScore", 30, true);
    kPrefs::SetInt("KEY_LastGameScore", 5, false);
    kPrefs::SetBoolean("KEY_IsVibrationEnabled", true);
    PlayerPrefsManager::SetMusicVolume(0.25f);
    s.Commit();
    // One warning for each of the four keys written; the earlier reads give other messages.
    EXPECT_EQ(app.log().Count(engine::LogLevel::Warning, "kept as text under"), 4);
    app.ReopenStore();
    EXPECT_EQ(app.store().GetInt("KEY_LifetimeScore"), 30);
    EXPECT_EQ(kPrefs::GetBoolean("KEY_IsVibrationEnabled", std::nullopt), true);
    sqlite3* db = nullptr;
    sqlite3_open(app.storePath().c_str(), &db);
    for (auto [key, old] : {std::pair{"KEY_LifetimeScore", "lots"}, {"KEY_IsVibrationEnabled", "maybe"},
                            {"music_volume", "loud"}, {"KEY_LastGameScore", "x"}}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT group_concat(value) FROM prefs WHERE key LIKE ?1 || '.unreadable-%'", -1, &st,
                           nullptr);
        // SQLITE_STATIC makes SQLite use the pointer without copying; that holds because key
        // points to a string literal.
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        EXPECT_EQ(std::string(t ? t : "<none>"), old) << key;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

}  // namespace
