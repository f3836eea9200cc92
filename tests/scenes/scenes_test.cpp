// The build list and the scenes built from it, headless; a game scene run end to end, twice on one store.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSummary.hpp"
#include "audio/AudioMgr.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Json.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/render/Camera.hpp"
#include "engine/core/Template.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/PowerupMgr.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "scenes/BuildList.hpp"
#include "support/TestApp.hpp"

using engine::SceneManager;

namespace {

// Scenes are loaded by index throughout these tests, so the order of this list is part of the
// contract: inserting a scene in the middle shifts every number after it.
TEST(BuildList, HoldsTheGameScenesByIndexThenTheDemo) {
    const std::vector<std::string> names = {"MainMenu", "Scene1", "ClassicMainMenu", "Tutorial", "LoadingScene", "Demo"};
    auto list = MakeBuildList();
    // After them the ten classic levels.
    ASSERT_EQ(list.size(), names.size() + 10);
    for (size_t i = 0; i < list.size(); ++i) {
        // With six names the list has 16 entries: index 6 gives "Level1" and index 15 gives
        // "Level10".
        EXPECT_EQ(list[i].name, i < names.size() ? names[i] : "Level" + std::to_string(i - names.size() + 1));
        // An entry with an empty build function could be listed but not loaded.
        EXPECT_TRUE(list[i].build) << list[i].name;
    }
}

class EveryGameScene : public ::testing::TestWithParam<int> {};

// Loads each scene as the first one of a fresh app, so none can lean on objects or keys that an
// earlier scene left behind.
TEST_P(EveryGameScene, CarriesACameraAndThePreferenceObjects) {
    test::TestApp app;
    engine::Scene& scene = app.LoadBuildList(MakeBuildList(), GetParam());
    app.Step();
    engine::Camera* cam = engine::Camera::main();
    // Stops here on null, since the checks below read the camera.
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->tag(), "MainCamera");
    EXPECT_FLOAT_EQ(cam->transform()->position().z, -10.0f);
    // The view keeps the portrait shape of 540 by 960, a ratio of 0.5625.
    EXPECT_FLOAT_EQ(cam->viewWidth() / cam->viewHeight(), 540.0f / 960.0f);
    EXPECT_NE(scene.FindObjectOfType<D>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<PlayerPrefsManager>(), nullptr);
    EXPECT_TRUE(app.store().HasKey("KEY_TotalGamePlayed")) << "the keys are initialised in any first scene";
    EXPECT_EQ(app.log().Count(engine::LogLevel::Error), 0) << scene.name();
}

// The end of Range is exclusive: indexes 0 to 4 run, which is MainMenu to LoadingScene.
INSTANTIATE_TEST_SUITE_P(Indexes, EveryGameScene, ::testing::Range(0, 5));

// A clip that fails to load would otherwise only be noticed as silence, so each field is checked
// on its own. The sizes of the two lists are asserted before anything indexes or walks them.
TEST(GameScene, AssignsEveryClipAndStartsTheGameMusic) {
    test::TestApp app;
    app.LoadBuildList(MakeBuildList(), 1);
    AudioMgr* audio = AudioMgr::I();
    ASSERT_NE(audio, nullptr);
    for (const auto& clip : {audio->aud_ButtonClick, audio->aud_MainMenuBg, audio->aud_InGameMenuBg, audio->aud_CorrectWord,
                             audio->aud_IncorrectWord, audio->aud_AlphabetSelect, audio->aud_WordsHint, audio->aud_ErrorMsg,
                             audio->aud_CoinPicked, audio->aud_PowerupBombInflate, audio->aud_PowerupBombExplode,
                             audio->aud_Explosion})
        EXPECT_NE(clip, nullptr);
    ASSERT_EQ(audio->aud_ExplosionEchoing.size(), 3u);
    for (const auto& clip : audio->aud_ExplosionEchoing) EXPECT_NE(clip, nullptr);
    ASSERT_EQ(audio->musicList.size(), 2u);
    ASSERT_NE(audio->GetMusicSource(), nullptr);
    // The music source must already hold the first track of the list once the scene is loaded,
    // without any call from the test.
    EXPECT_EQ(audio->GetMusicSource()->clip(), audio->musicList[0]);
    EXPECT_NE(audio->musicList[0]->name().find("game_1"), std::string::npos);
    ASSERT_NE(GameManagerVornel::I(), nullptr);
    EXPECT_EQ(app.log().Count(engine::LogLevel::Error), 0);
}

TEST(MainMenuScene, PlaysTheMenuTrackFirst) {
    test::TestApp app;
    app.LoadBuildList(MakeBuildList(), 0);
    AudioMgr* audio = AudioMgr::I();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->GetMusicSource(), nullptr);
    ASSERT_NE(audio->GetMusicSource()->clip(), nullptr);
    EXPECT_EQ(audio->GetMusicSource()->clip(), audio->aud_MainMenuBg);
    EXPECT_NE(audio->aud_MainMenuBg->name().find("menu"), std::string::npos);
    // The menu has no game manager, and callers may take a null instance to mean that no game is
    // on.
    EXPECT_EQ(GameManagerVornel::I(), nullptr);
}

// The game scene's own parts: templates, spawn points, walls, the letter container, notices and HUD bar.
TEST(GameScene, WiresTheSpawnerTheFieldAndTheNotices) {
    // Checks the wiring first, then lets the game run for twelve seconds to see that the wired
    // parts work together.
    test::TestApp app;
    engine::Scene& scene = app.LoadBuildList(MakeBuildList(), 1);
    GameManagerVornel* game = GameManagerVornel::I();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(UINotificationMgr::I()->scrollingMsg.scrollMsgLabel.Get(), nullptr) << "the presenter has its widgets";
    PowerupMgr* powerups = game->powerupMgr.Get();
    ASSERT_NE(powerups, nullptr);
    ASSERT_NE(game->m_AlphabetContainer.Get(), nullptr);
    ASSERT_NE(game->m_AchieveMsgParent.Get(), nullptr);
    EXPECT_EQ(game->m_InstatiatePointsBackup.size(), 7u);

    // Each template builds what the game expects of it.
    struct Made {
        // Points into the game and powerup managers, which stay alive for the whole loop. An empty
        // tag means that the tag of this template is not checked.
        const engine::Template* t;
        const char* tag;
    };
    for (const Made& m : {Made{&game->template_Alphabet, "alphabet"}, Made{&powerups->powerup_Bomb, "powerup"},
                          Made{&powerups->powerup_WordHint, "powerup"}, Made{&powerups->powerup_FastTime, "powerup"},
                          Made{&powerups->powerup_SlowTime, "powerup"}, Made{&game->template_Coin, ""},
                          Made{&game->template_Explosion, ""}, Made{&game->template_Point, ""},
                          Made{&game->template_AchieveMsg, "achieveMsg"}}) {
        ASSERT_TRUE(m.t->valid()) << m.t->name();
        // Instantiated high up and without a parent, just to look at the result.
        engine::GameObject* go = engine::Instantiate(*m.t, {0.0f, 20.0f, 0.0f});
        ASSERT_NE(go, nullptr) << m.t->name();
        if (*m.tag) {
            EXPECT_EQ(go->tag(), m.tag) << m.t->name();
        }
        // A letter left over from here would carry the "alphabet" tag, be found by the search
        // below and fail the parent check, as it was never put into the container.
        engine::Destroy(go);
    }
    EXPECT_NE(scene.Find("WallBottom"), nullptr);
    EXPECT_NE(scene.Find("WallLeft"), nullptr);
    EXPECT_NE(scene.Find("WallRight"), nullptr);
    EXPECT_NE(scene.Find("WallTop"), nullptr);
    EXPECT_NE(scene.Find("BottomBar"), nullptr);

    // Letters drop into the container and come to rest on the floor, between the walls.
    app.RunFor(12);
    const auto letters = scene.FindGameObjectsWithTag("alphabet");
    // A lower bound, not an exact count: by the drop times noted in the run test, twelve letters
    // are out after 8.8 s, and more may follow before the twelve seconds are up.
    ASSERT_GE(letters.size(), 12u);
    // The walls' own positions serve as limits, so the test keeps working if the field is moved or
    // resized.
    const float floor = scene.Find("WallBottom")->transform()->position().y;
    const float left = scene.Find("WallLeft")->transform()->position().x;
    const float right = scene.Find("WallRight")->transform()->position().x;
    for (engine::GameObject* l : letters) {
        EXPECT_EQ(l->transform()->parent(), game->m_AlphabetContainer.Get());
        const glm::vec3 p = l->transform()->position();
        // Holds for each letter, even one still falling; only the first has surely had time to
        // land.
        EXPECT_GT(p.y, floor);
        EXPECT_GT(p.x, left);
        EXPECT_LT(p.x, right);
    }
    // Less than one unit above the position of the floor object counts as lying on it, which
    // leaves room for the letter's own extent.
    EXPECT_LT(letters.front()->transform()->position().y, floor + 1.0f) << "the first letter lies on the floor";
    EXPECT_EQ(app.log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(app.log().Count(engine::LogLevel::Warning), 0);
}

// Every key the key initialisation writes, with its initial value as text.
std::vector<std::pair<std::string, std::string>> InitialKeys() {
    // Sixteen single keys, then three numbered families of 10, 23 and 15, 64 in all.
    // KEY_TotalGamePlayed is left out because it grows with each run; ExpectStoreAfterRuns checks
    // it by number.
    std::vector<std::pair<std::string, std::string>> k = {
        {"KEY_IsMotionBlurEnabled", "True"},    {"KEY_IsShadowsEnabled", "True"},
        {"KEY_IsAntialiasingEnabled", "True"},  {"KEY_IsHDREnabled", "False"},
        {"KEY_IsSunShaftEnabled", "False"},     {"KEY_IsVibrationEnabled", "True"},
        {"KEY_GameBgTextureIndex", "0"},        {"KEY_LastGameScore", "0"},
        {"KEY_LastGameplayTime", "0"},          {"KEY_LastGameCoin", "0"},
        {"KEY_LastGameCorrectWordsCount", "0"}, {"KEY_LastGameIncorrectWordsCount", "0"},
        {"KEY_LifetimeScore", "0"},             {"KEY_LifetimeCoin", "0"},
        {"KEY_LifetimeCorrectWordsCount", "0"}, {"KEY_LifetimeIncorrectWordsCount", "0"},
    };
    // Level statuses count from 1, and only the first level starts with "1".
    for (int n = 1; n <= 10; ++n) k.emplace_back("KEY_LevelFinishStatus" + std::to_string(n), n == 1 ? "1" : "0");
    // Achievements count from 0 and include 22, unlike the two families around them, which start
    // at 1.
    for (int n = 0; n <= 22; ++n) k.emplace_back("KEY_LevelAchievement" + std::to_string(n), "False");
    for (int n = 1; n <= 15; ++n) k.emplace_back("KEY_DistinctLengthWordsCount" + std::to_string(n), "0");
    return k;
}

// Brings a value of any stored type to text, so one table can cover them all. The key must exist,
// because the type is dereferenced without a check; the caller asserts HasKey first. A float would
// come out with six decimals, "10.000000", so a key expected as "10" must not be stored as one.
std::string ValueText(const engine::PreferenceStore& s, const std::string& key) {
    switch (*s.TypeOf(key)) {
        case engine::PreferenceStore::Type::Int: return std::to_string(s.GetInt(key));
        case engine::PreferenceStore::Type::String: return s.GetString(key);
        case engine::PreferenceStore::Type::Float: return std::to_string(s.GetFloat(key));
    }
    return "";
}

// What a store holds after `games` runs of ten seconds of an untouched game.
void ExpectStoreAfterRuns(const engine::PreferenceStore& s, int games) {
    // Nobody plays, so every key keeps its initial value after any number of runs, except the last
    // game's time.
    for (auto& [key, value] : InitialKeys()) {
        ASSERT_TRUE(s.HasKey(key)) << key;
        // The last game is stored when a game ends: ten seconds of it.
        EXPECT_EQ(ValueText(s, key), key == "KEY_LastGameplayTime" ? "10" : value) << key;
    }
    // The same game is also kept as JSON, with its time as a fraction; the tolerance allows for
    // summed frame times.
    auto last = engine::ParseJson(s.GetString("last_game_statistics"));
    ASSERT_TRUE(last.has_value());
    EXPECT_NEAR(last->value("time", -1.0), 10.0, 0.01);
    // The fallback of -1 makes a missing key fail instead of passing for a zero.
    EXPECT_EQ(s.GetInt("KEY_TotalGamePlayed", -1), games);
    // Totals add up where the last game is replaced: after two runs this is 20, while
    // KEY_LastGameplayTime is still 10.
    EXPECT_EQ(s.GetInt("KEY_LifetimeGameplayTime", -1), 10 * games);
    auto life = engine::ParseJson(s.GetString("life_time_statistics"));
    ASSERT_TRUE(life.has_value());
    // The JSON totals must agree with the single keys above; both are written for each game.
    EXPECT_EQ(life->value("totalGames", -1), games);
    EXPECT_EQ(life->value("score", -1), 0);
    EXPECT_NEAR(life->value("time", -1.0), 10.0 * games, 0.01);
}

// Both runs share one app and one store, so the second proves that the totals are added to and not
// started afresh.
TEST(GameSceneRun, TenSecondsThenShutDownCountsOneGameEachRun) {
    test::TestApp app;
    for (int run = 1; run <= 2; ++run) {
        app.LoadBuildList(MakeBuildList(), 1);
        app.RunFor(10);
        ASSERT_NE(GameManagerVornel::I(), nullptr);
        nlohmann::ordered_json j;
        // Must be taken while the scene is still loaded, as the summary is empty outside a game.
        WriteGameSummary(j);
        EXPECT_EQ(j.value("state", ""), "PLAY");
        EXPECT_EQ(j.value("score", -1), 0);
        EXPECT_EQ(j.value("coins", -1), 0);
        EXPECT_EQ(j.value("correct_words", -1), 0);
        EXPECT_EQ(j.value("incorrect_words", -1), 0);
        EXPECT_NEAR(j.value("play_time", -1.0), 10.0, 1e-6);
        // Drops at 0, 0.8 ... 8.0 and 8.8 s: twelve letters of four three-letter words, and the first powerup.
        EXPECT_EQ(j.value("level", -1), 1);
        // Four words of three letters give these twelve; no letter leaves play, since none is
        // picked.
        EXPECT_EQ(j.value("letters_in_play", -1), 12);
        EXPECT_EQ(j.value("powerups_in_play", -1), 1);
        EXPECT_EQ(j.value("words_dropped", -1), 4);
        // Unloading ends the game, and that is what stores it. The store is reopened only
        // afterwards, so the checks read what was really kept and not values still held in memory.
        SceneManager::UnloadActive();
        app.ReopenStore();
        SCOPED_TRACE("run " + std::to_string(run));
        ExpectStoreAfterRuns(app.store(), run);
    }
}

// Index 0 is the main menu, which has no game manager; the summary must then leave the caller's
// object as it was.
TEST(GameSummary, AddsNothingOutsideAGame) {
    test::TestApp app;
    app.LoadBuildList(MakeBuildList(), 0);
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    WriteGameSummary(j);
    EXPECT_TRUE(j.empty());
}

// The program itself: two headless runs on one new store file.
TEST(Program, TwoTenSecondRunsOfTheGameSceneOnANewStore) {
    // The process id keeps test processes that run side by side out of each other's folder. A
    // folder left by an earlier process with the same id is removed first, or its store would
    // spoil the counts.
    const auto dir = std::filesystem::temp_directory_path() / ("vornel-scenes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto prefs = dir / "P.sqlite3";
    // The XDG folders point into the test's own directory, so the run neither reads nor changes
    // the user's files. Error output is dropped, leaving the summary as the only text to parse,
    // and the quotes keep paths with spaces whole.
    const std::string cmd = "XDG_DATA_HOME='" + (dir / "data").string() + "' XDG_CONFIG_HOME='" +
                            (dir / "config").string() + "' XDG_STATE_HOME='" + (dir / "state").string() + "' '" + VORNEL_TEST_BIN +
                            "' --headless --scene Scene1 --seconds 10 --summary --prefs '" + prefs.string() +
                            "' 2>/dev/null";
    // The command is the same both times, so the second process opens the store that the first one
    // left.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        // The output is read in blocks until fread returns 0, and only then is the pipe closed;
        // the block size does not limit the summary's length.
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        // Waits for the program to finish, so its store is complete before it is opened below.
        const int status = ::pclose(p);
        // The exit code has a meaning only if the process ended by exiting, hence the assert
        // before it is read.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The whole output must be one JSON document; any stray line on standard output makes this
        // fail, and the text is then shown.
        auto summary = engine::ParseJson(out);
        ASSERT_TRUE(summary.has_value()) << out;
        EXPECT_EQ(summary->value("scene", ""), "Scene1");
        EXPECT_EQ(summary->value("level", -1), 1);
        EXPECT_EQ(summary->value("letters_in_play", -1), 12);
        EXPECT_EQ(summary->value("powerups_in_play", -1), 1);
        EXPECT_EQ(summary->value("words_dropped", -1), 4);
        // Opened anew in each round and let go at its end, before the next process needs the file.
        auto store = engine::PreferenceStore::Open(prefs);
        ExpectStoreAfterRuns(*store, run);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
