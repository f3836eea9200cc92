/*
 * Checks how the first-time flag, game records and music volume pass between PlayerPrefsManager
 * and the SQLite preference store. Tests write through the static setters or straight into the
 * store and read back, in places after ReopenStore so that the value has to come from the file.
 * Stored JSON is compared as text, which fixes member names and their order. A record that cannot
 * be used reads as absent with a warning, and its text is kept under another key before a new one
 * replaces it. The closing tests load scenes with toasts to see what the player is told when
 * saving stalls or cannot last.
 */
#include "persistence/PlayerPrefsManager.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "engine/core/Transform.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "notify/Toast.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/SceneParts.hpp"
#include "persistence/D.hpp"
#include "persistence/kPrefs.hpp"
#include "support/TestApp.hpp"

using engine::LogLevel;

namespace {

// False is stored as 1 and true as 0, so code that reads the key directly has to invert it.
TEST(PlayerPrefsManager, FirstTimeFlagIsStoredInverted) {
    test::TestApp app;
    struct Case {
        bool set;
        int stored;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        PlayerPrefsManager::SetFirstTimePlay(c.set);
        EXPECT_EQ(app.store().GetInt("first_time_play"), c.stored);
        EXPECT_EQ(PlayerPrefsManager::IsFirstTimePlay(), c.set);
    }
}

TEST(PlayerPrefsManager, LastGameRecordIsTheListedJsonAndReadsBack) {
    test::TestApp app;
    const LastGameStatsticsModel game(120, 7, 95.5f, 6, 2);
    PlayerPrefsManager::SetLastGameStatistics(game);
    EXPECT_EQ(app.store().GetString("last_game_statistics"),
              R"({"score":120,"coins":7,"time":95.5,"correctWords":6,"inCorrectWords":2})");
    // Reopening makes the read come from the file and not from values held in memory.
    app.ReopenStore();
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics(), game);
    // A 32-bit time keeps its exact value through the text.
    PlayerPrefsManager::SetLastGameStatistics(LastGameStatsticsModel(0, 0, 0.1f + 0.2f, 0, 0));
    // Compared for equality and not within a tolerance: the text must hold enough digits to give
    // back the same float.
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics().Time(), 0.1f + 0.2f);
}

// In spite of its name, SetLifeTimeStatistics adds a game to the stored totals and raises
// totalGames by one.
TEST(PlayerPrefsManager, LifetimeRecordSumsTheGames) {
    test::TestApp app;
    // With no record yet, the totals are this game's own figures and totalGames is 1.
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(50, 4, 60.25f, 3, 1));
    EXPECT_EQ(app.store().GetString("life_time_statistics"),
              R"({"score":50,"coins":4,"time":60.25,"correctWords":3,"inCorrectWords":1,"totalGames":1})");
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(30, 2, 10.5f, 1, 5));
    // 50+30 score, 4+2 coins, 60.25+10.5 time, 3+1 correct and 1+5 incorrect words, over two
    // games. The times are exact in binary, so plain equality works.
    EXPECT_EQ(PlayerPrefsManager::GetLifeTimeStatistics(), LifeTimeStatisticsModel(80, 6, 70.75f, 4, 6, 2));
    const auto both = PlayerPrefsManager::GetVornelStatistics();
    EXPECT_EQ(both.LifeTimeStatistics().TotalGames(), 2);
    // Adding to the lifetime totals leaves the last-game record unwritten, so it reads as the
    // default.
    EXPECT_EQ(both.LastGameStatsticsData(), LastGameStatsticsModel{});
}

TEST(PlayerPrefsManager, SavedGameRoundTripsAndAnEmptyOneIsValid) {
    test::TestApp app;
    LastSavedGameModel empty;
    PlayerPrefsManager::SaveLastGame(empty);
    EXPECT_EQ(app.store().GetString("last_saved_game"), R"({"id":"save_last_game_id","alphabetList":[]})");
    auto read = PlayerPrefsManager::GetLastSavedGame();
    // A save with no letters is still a save: only the absence of a usable record gives an empty
    // optional.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->GetList().empty());
    EXPECT_EQ(read->GetId(), "save_last_game_id");

    engine::Transform* cube = nullptr;
    app.Load([&](engine::Scene& s) {
        // The scene owns the cube; the pointer stays valid below because no other scene is loaded
        // before it is read.
        cube = s.CreateGameObject("cube")->transform();
        cube->SetLocalPosition({1.25f, -3.5f, 0});
        cube->SetLocalScale({0.9f, 0.9f, 0.9f});
        cube->SetRotation(engine::FromZAngleDegrees(30));
    });
    LastSavedGameModel game;
    AlphabetModel a;
    // Copies the position, rotation and scale from the transform; the letter is not part of it and
    // is set separately.
    a.CopyValuesToAlphabet(cube);
    a.alphabetChar = u'Q';
    game.GetList().push_back(a);
    PlayerPrefsManager::SaveLastGame(game);
    read = PlayerPrefsManager::GetLastSavedGame();
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->GetList().size(), 1u);
    EXPECT_EQ(read->GetList()[0], a);
    EXPECT_EQ(read->GetList()[0].GetPosition(), glm::vec3(1.25f, -3.5f, 0));
    EXPECT_EQ(read->GetList()[0].alphabetChar, u'Q');
    const std::string text = app.store().GetString("last_saved_game");
    // rfind with position 0 can match only at the start, so this is a prefix test. It also shows
    // that the float 0.9 is written in its short form.
    EXPECT_EQ(text.rfind(R"({"id":"save_last_game_id","alphabetList":[{"position":{"x":1.25,"y":-3.5,"z":0.0},"localScale":{"x":0.9,)", 0), 0u)
        << text;
    EXPECT_FALSE(read->Figures().has_value()) << "a save without figures keeps none";

    // The game's figures follow the letters, named as in the statistics record.
    game.SetFigures(LastGameStatsticsModel(232, 14, 95.5f, 9, 3));
    game.SetBestScoreAtStart(120);
    PlayerPrefsManager::SaveLastGame(game);
    const std::string withFigures = app.store().GetString("last_saved_game");
    const std::string tail =
        R"(],"stats":{"score":232,"coins":14,"time":95.5,"correctWords":9,"inCorrectWords":3},"bestScoreAtStart":120})";
    // Asserted because the sizes are unsigned: with a shorter text the subtraction below would
    // wrap round and substr would throw.
    ASSERT_GE(withFigures.size(), tail.size());
    EXPECT_EQ(withFigures.substr(withFigures.size() - tail.size()), tail) << withFigures;
    read = PlayerPrefsManager::GetLastSavedGame();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, game);
}

// One stored text that its reader has to reject, with the key it is stored under.
struct BadRecord {
    const char* key;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadRecord; failures then show the key and text instead of raw bytes.
void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.key << " = " << c.text; }

class UnusableRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(UnusableRecord, ReadsAsAbsentWithOneWarningAndTheTextStays) {
    test::TestApp app;
    app.store().SetString(GetParam().key, GetParam().text);
    // All three readers run although one key is set. The two absent records must give no warning,
    // so the total below stays at exactly one.
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics(), LastGameStatsticsModel{});
    EXPECT_EQ(PlayerPrefsManager::GetLifeTimeStatistics(), LifeTimeStatisticsModel{});
    EXPECT_FALSE(PlayerPrefsManager::GetLastSavedGame().has_value());
    EXPECT_EQ(app.log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(app.log().Contains(LogLevel::Warning, std::string("\"") + GetParam().key + "\" is not usable"));
    // Reading alone neither deletes nor rewrites the bad text.
    EXPECT_EQ(app.store().GetString(GetParam().key), GetParam().text);
}

// The rows cover JSON cut short, a wrong outer type, wrong member types and numbers out of range.
// 4294967296 is 2 to the power 32, one more than 32 bits can hold, and 70000 is above 65535, the
// limit of a 16-bit character. A single bad nested value makes the whole record unusable.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableRecord,
    ::testing::Values(BadRecord{"last_game_statistics", "{\"score\":12"},
                      BadRecord{"last_game_statistics", "[1,2,3]"},
                      BadRecord{"last_game_statistics", R"({"score":"lots"})"},
                      BadRecord{"life_time_statistics", R"({"totalGames":4294967296})"},
                      BadRecord{"life_time_statistics", "not json"},
                      BadRecord{"last_saved_game", R"({"id":"save_last_game_id","alphabetList":5})"},
                      BadRecord{"last_saved_game", R"({"alphabetList":[{"alphabetChar":70000}]})"},
                      BadRecord{"last_saved_game", R"({"alphabetList":[{"position":{"x":"left"}}]})"},
                      BadRecord{"last_saved_game", R"({"alphabetList":[],"stats":{"score":-5}})"},
                      BadRecord{"last_saved_game", R"({"alphabetList":[],"stats":{},"bestScoreAtStart":"high"})"}));

// The texts under the store's keys that begin with prefix.
std::vector<std::string> KeptAside(const std::filesystem::path& file, const std::string& key) {
    auto store = engine::PreferenceStore::Open(file);
    // Texts are copied into this list, as the pointer from sqlite3_column_text is valid only until
    // the next step.
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    // Reads the file through a connection of its own, which sees committed rows only; the tests
    // call Commit before they come here.
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    // SQLite joins the bound key and the suffix, so last_saved_game matches
    // "last_saved_game.unreadable-" followed by anything.
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key LIKE ?1 || '.unreadable-%'", -1, &st, nullptr);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement has to be finalized first, because sqlite3_close refuses while one is still
    // open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

TEST(PlayerPrefsManager, AnUnusableLifetimeRecordIsKeptAsideBeforeTheNextGameIsWritten) {
    struct Case {
        const char* text;  // null: an int row
    };
    // Broken text, wrong types, negative or too large figures, and finally a row holding an
    // integer where text is expected.
    for (const Case& c : {Case{R"({"score":50,"totalGames":4294967296})"}, Case{"{broken"}, Case{"[1,2]"},
                          Case{R"({"score":"lots"})"}, Case{R"({"score":-5,"totalGames":3})"},
                          Case{R"({"time":-1.5})"}, Case{nullptr}}) {
        // The integer row is expected to be kept as the text "77".
        const std::string old = c.text ? c.text : "77";
        SCOPED_TRACE(old);
        test::TestApp app;
        if (c.text) app.store().SetString("life_time_statistics", c.text);
        else app.store().SetInt("life_time_statistics", 77);
        app.store().Commit();
        // The bad row is now read from the file, as it would be on a new start; clearing the log
        // then drops lines from the setup.
        app.ReopenStore();
        app.log().Clear();
        PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(10, 0, 1, 0, 0));
        app.store().Commit();
        EXPECT_TRUE(app.log().Contains(LogLevel::Warning, "kept as text under 'life_time_statistics.unreadable-"));
        // Nothing is taken over from the unusable record: where the old text had score 50, the new
        // total is 10 over one game, not 60.
        EXPECT_EQ(PlayerPrefsManager::GetLifeTimeStatistics(), LifeTimeStatisticsModel(10, 0, 1, 0, 0, 1));
        // Compares the whole list, so the old text must be there unchanged and exactly once.
        EXPECT_EQ(KeptAside(app.storePath(), "life_time_statistics"), std::vector<std::string>{old});
    }
}

TEST(PlayerPrefsManager, EveryRecordWrittenOverAnUnusableTextKeepsItAside) {
    test::TestApp app;
    app.store().SetString("last_game_statistics", R"({"coins":-1})");
    app.store().SetString("last_saved_game", R"({"alphabetList":5})");
    app.store().Commit();
    // Neither record is read first here: the write itself has to notice the unusable text and keep
    // it.
    PlayerPrefsManager::SetLastGameStatistics(LastGameStatsticsModel(1, 2, 3, 4, 5));
    PlayerPrefsManager::SaveLastGame(LastSavedGameModel{});
    app.store().Commit();
    EXPECT_EQ(KeptAside(app.storePath(), "last_game_statistics"), std::vector<std::string>{R"({"coins":-1})"});
    EXPECT_EQ(KeptAside(app.storePath(), "last_saved_game"), std::vector<std::string>{R"({"alphabetList":5})"});
    // A readable record is simply replaced.
    PlayerPrefsManager::SetLastGameStatistics(LastGameStatsticsModel(9, 9, 9, 9, 9));
    app.store().Commit();
    // Still the single copy of the broken text; the readable record written before was not kept
    // aside.
    EXPECT_EQ(KeptAside(app.storePath(), "last_game_statistics").size(), 1u);
}

// Both stores hold a game not yet committed when the first one commits, so a store writing back
// its own total would lose the other's game. Commit has to add to what the file holds by then.
TEST(PlayerPrefsManager, TwoCopiesOfTheGameOnOneStoreAddBothGames) {
    test::TestApp app;
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(100, 10, 50, 5, 1));
    app.store().SetInt(D::Keys::GameStats::LifetimeScore, 100);
    app.store().Commit();
    // A second copy opens the same file while the first runs; each plays one game.
    auto second = engine::PreferenceStore::Open(app.storePath());
    auto* first = &app.store();
    auto playOneGame = [](engine::PreferenceStore* store, int score) {
        // PlayerPrefsManager and kPrefs write to whichever store is current, so switching it is
        // what makes one process act as two copies.
        engine::PreferenceStore::SetCurrent(store);
        // With true as the last argument the score is added to the stored value, as the total of
        // 137 below shows.
        kPrefs::SetInt(D::Keys::GameStats::LifetimeScore, score, true);
        PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(score, 1, 2, 1, 0));
    };
    playOneGame(first, 30);
    playOneGame(second.get(), 7);
    first->Commit();
    second->Commit();
    second.reset();
    // Must come before anything else reads or writes preferences, since second has just been
    // destroyed.
    engine::PreferenceStore::SetCurrent(first);
    app.ReopenStore();
    // Score 100+30+7, coins 10+1+1, time 50+2+2, correct words 5+1+1, one incorrect word and three
    // games.
    EXPECT_EQ(PlayerPrefsManager::GetLifeTimeStatistics(), LifeTimeStatisticsModel(137, 12, 54, 7, 1, 3));
    EXPECT_EQ(app.store().GetInt(D::Keys::GameStats::LifetimeScore), 137);
}

TEST(PlayerPrefsManager, MissingMembersReadAsZeroAndAnEmptyTextAsAbsent) {
    test::TestApp app;
    app.store().SetString("last_game_statistics", R"({"coins":3})");
    app.store().SetString("last_saved_game", "");
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics(), LastGameStatsticsModel(0, 3, 0, 0, 0));
    EXPECT_FALSE(PlayerPrefsManager::GetLastSavedGame().has_value());
    // Absent members and an empty text count as ordinary, unlike the unusable records above, so no
    // warning is due.
    EXPECT_EQ(app.log().Count(LogLevel::Warning), 0);
}

TEST(PlayerPrefsManager, InstanceIsTheScenesOwn) {
    test::TestApp app;
    PlayerPrefsManager* placed = nullptr;
    app.Load([&](engine::Scene& s) { placed = s.CreateGameObject("prefs")->AddComponent<PlayerPrefsManager>(); });
    EXPECT_EQ(PlayerPrefsManager::Instance(), placed);
}

TEST(PlayerPrefsManager, ALockedStoreShowsOneToastWhileHeldUpAndOneWhenSavingWorksAgain) {
    test::TestApp app;
    // Retry delays of 1 to 2 ms let many attempts fail and one succeed within a short test.
    app.store().SetRetryDelay(std::chrono::milliseconds(1));
    app.store().SetMaxRetryDelay(std::chrono::milliseconds(2));
    engine::Scene& scene = app.Load([](engine::Scene& s) {
        AddPrefsObjects(s);
        BuildNotificationUI(s);
    });
    // Counts toasts by their exact text, passing over those without a message label.
    auto toasts = [&](std::string_view text) {
        int n = 0;
        for (Toast* t : scene.FindObjectsOfType<Toast>(true))
            if (t->m_Message && t->m_Message->text() == text) ++n;
        return n;
    };
    sqlite3* other = nullptr;
    sqlite3_open(app.storePath().c_str(), &other);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the app's store cannot write until
    // this connection commits.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Each frame changes the volume, from 0.00 up to 0.19, so there is always something to save;
    // still just one toast may appear.
    for (int frame = 0; frame < 20; ++frame) {
        PlayerPrefsManager::SetMusicVolume(0.01f * static_cast<float>(frame));
        app.Step();
    }
    EXPECT_TRUE(app.store().HasPendingWrites());
    EXPECT_EQ(toasts(PlayerPrefsManager::kSavingHeldUp), 1);
    EXPECT_EQ(toasts(PlayerPrefsManager::kSavingAgain), 0);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // Each pass sleeps 3 ms, longer than the greatest retry delay, so a retry is due by the next
    // frame. Fifty passes bound the wait if saving never recovers.
    for (int i = 0; i < 50 && app.store().HasPendingWrites(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        app.Step();
    }
    EXPECT_FALSE(app.store().HasPendingWrites());
    EXPECT_EQ(toasts(PlayerPrefsManager::kSavingAgain), 1);
    // The first notice was not repeated while the store caught up.
    EXPECT_EQ(toasts(PlayerPrefsManager::kSavingHeldUp), 1);
    sqlite3_close(other);
    app.ReopenStore();
    // The last value set was 0.01 times 19, so the newest change made during the lock is the one
    // that reached the file.
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetMusicVolume(), 0.19f);
}

// A browser that cannot keep the store: one toast with the reason, whether the page says so before the
// first scene or during play, and none again in later scenes or on later reports.
TEST(PlayerPrefsManager, AStoreThatCannotBeKeptIsToldOnOneToastInTheWholeRun) {
    // The order differs in the two runs: in the first the report comes before any scene can show a
    // toast, so it has to be held until one is loaded.
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "reported before the first scene" : "reported during play");
        test::TestApp app;
        auto build = [](engine::Scene& s) {
            AddPrefsObjects(s);
            BuildNotificationUI(s);
        };
        // The toast is the fixed text, then the reported reason in brackets on a line of its own.
        const std::string told = std::string(PlayerPrefsManager::kNotKept) + "\n(private browsing)";
        auto toasts = [](engine::Scene& scene) {
            std::vector<std::string> texts;
            for (Toast* t : scene.FindObjectsOfType<Toast>(true))
                if (t->m_Message) texts.push_back(t->m_Message->text());
            return texts;
        };
        if (atStart) app.store().ReportNotKept("private browsing");
        engine::Scene& first = app.Load(build);
        app.Step(3);
        if (!atStart) {
            // Confirms that the toast below is caused by the report and not by loading the scene.
            EXPECT_TRUE(toasts(first).empty());
            app.store().ReportNotKept("private browsing");
            app.Step(3);
        }
        EXPECT_EQ(toasts(first), std::vector<std::string>{told});

        // Reported once before the next scene and again during it, with a new reason, so neither a
        // scene change nor different wording brings a second toast.
        app.store().ReportNotKept("quota exceeded");
        engine::Scene& next = app.Load(build);
        app.Step(3);
        app.store().ReportNotKept("quota exceeded");
        app.Step(3);
        EXPECT_TRUE(toasts(next).empty());
    }
}

}  // namespace
