#include "persistence/PlayerPrefsManager.hpp"

#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "support/TestApp.hpp"

using engine::LogLevel;

namespace {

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
    app.ReopenStore();
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics(), game);
    // A 32-bit time keeps its exact value through the text.
    PlayerPrefsManager::SetLastGameStatistics(LastGameStatsticsModel(0, 0, 0.1f + 0.2f, 0, 0));
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics().Time(), 0.1f + 0.2f);
}

TEST(PlayerPrefsManager, LifetimeRecordSumsTheGames) {
    test::TestApp app;
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(50, 4, 60.25f, 3, 1));
    EXPECT_EQ(app.store().GetString("life_time_statistics"),
              R"({"score":50,"coins":4,"time":60.25,"correctWords":3,"inCorrectWords":1,"totalGames":1})");
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(30, 2, 10.5f, 1, 5));
    EXPECT_EQ(PlayerPrefsManager::GetLifeTimeStatistics(), LifeTimeStatisticsModel(80, 6, 70.75f, 4, 6, 2));
    const auto both = PlayerPrefsManager::GetVornelStatistics();
    EXPECT_EQ(both.LifeTimeStatistics().TotalGames(), 2);
    EXPECT_EQ(both.LastGameStatsticsData(), LastGameStatsticsModel{});
}

TEST(PlayerPrefsManager, SavedGameRoundTripsAndAnEmptyOneIsValid) {
    test::TestApp app;
    LastSavedGameModel empty;
    PlayerPrefsManager::SaveLastGame(empty);
    EXPECT_EQ(app.store().GetString("last_saved_game"), R"({"id":"save_last_game_id","alphabetList":[]})");
    auto read = PlayerPrefsManager::GetLastSavedGame();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->GetList().empty());
    EXPECT_EQ(read->GetId(), "save_last_game_id");

    engine::Transform* cube = nullptr;
    app.Load([&](engine::Scene& s) {
        cube = s.CreateGameObject("cube")->transform();
        cube->localPosition = {1.25f, -3.5f, 0};
        cube->localScale = {0.9f, 0.9f, 0.9f};
        cube->SetRotation(engine::FromZAngleDegrees(30));
    });
    LastSavedGameModel game;
    AlphabetModel a;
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
    EXPECT_EQ(text.rfind(R"({"id":"save_last_game_id","alphabetList":[{"position":{"x":1.25,"y":-3.5,"z":0.0},"localScale":{"x":0.9,)", 0), 0u)
        << text;
}

struct BadRecord {
    const char* key;
    const char* text;
};
void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.key << " = " << c.text; }

class UnusableRecord : public ::testing::TestWithParam<BadRecord> {};

TEST_P(UnusableRecord, ReadsAsAbsentWithOneWarningAndTheTextStays) {
    test::TestApp app;
    app.store().SetString(GetParam().key, GetParam().text);
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics(), LastGameStatsticsModel{});
    EXPECT_EQ(PlayerPrefsManager::GetLifeTimeStatistics(), LifeTimeStatisticsModel{});
    EXPECT_FALSE(PlayerPrefsManager::GetLastSavedGame().has_value());
    EXPECT_EQ(app.log().Count(LogLevel::Warning), 1);
    EXPECT_TRUE(app.log().Contains(LogLevel::Warning, std::string("\"") + GetParam().key + "\" is not usable"));
    EXPECT_EQ(app.store().GetString(GetParam().key), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableRecord,
    ::testing::Values(BadRecord{"last_game_statistics", "{\"score\":12"},
                      BadRecord{"last_game_statistics", "[1,2,3]"},
                      BadRecord{"last_game_statistics", R"({"score":"lots"})"},
                      BadRecord{"life_time_statistics", R"({"totalGames":4294967296})"},
                      BadRecord{"life_time_statistics", "not json"},
                      BadRecord{"last_saved_game", R"({"id":"save_last_game_id","alphabetList":5})"},
                      BadRecord{"last_saved_game", R"({"alphabetList":[{"alphabetChar":70000}]})"},
                      BadRecord{"last_saved_game", R"({"alphabetList":[{"position":{"x":"left"}}]})"}));

TEST(PlayerPrefsManager, AnUnusableLifetimeRecordIsReplacedByTheNextGame) {
    test::TestApp app;
    app.store().SetString("life_time_statistics", "{broken");
    PlayerPrefsManager::SetLifeTimeStatistics(LastGameStatsticsModel(10, 0, 1, 0, 0));
    EXPECT_EQ(PlayerPrefsManager::GetLifeTimeStatistics(), LifeTimeStatisticsModel(10, 0, 1, 0, 0, 1));
}

TEST(PlayerPrefsManager, MissingMembersReadAsZeroAndAnEmptyTextAsAbsent) {
    test::TestApp app;
    app.store().SetString("last_game_statistics", R"({"coins":3})");
    app.store().SetString("last_saved_game", "");
    EXPECT_EQ(PlayerPrefsManager::GetLastGameStatistics(), LastGameStatsticsModel(0, 3, 0, 0, 0));
    EXPECT_FALSE(PlayerPrefsManager::GetLastSavedGame().has_value());
    EXPECT_EQ(app.log().Count(LogLevel::Warning), 0);
}

TEST(PlayerPrefsManager, InstanceIsTheScenesOwn) {
    test::TestApp app;
    PlayerPrefsManager* placed = nullptr;
    app.Load([&](engine::Scene& s) { placed = s.CreateGameObject("prefs")->AddComponent<PlayerPrefsManager>(); });
    EXPECT_EQ(PlayerPrefsManager::Instance(), placed);
}

}  // namespace
