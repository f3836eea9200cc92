// Saving the letter cubes of a game and resuming them, on the real game scene and the real store.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/prefs/Json.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameHUD2.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "notify/UINotificationMgr.hpp"
#include "notify/Toast.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "support/GameSceneFixture.hpp"
#include "util/kUtility.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

constexpr const char* kSaveKey = "last_saved_game";

std::vector<std::string> Toasts(engine::Scene& s) {
    std::vector<std::string> out;
    for (Toast* t : s.FindObjectsOfType<Toast>())
        if (t->m_Message) out.push_back(t->m_Message->text());
    return out;
}

std::u16string Letters(const std::vector<AlphabetModel>& list) {
    std::u16string out;
    for (const auto& m : list) out += m.alphabetChar;
    return out;
}

std::vector<Transform*> Cubes(GameManagerVornel& game) { return game.m_AlphabetContainer->children(); }

class SaveTest : public ::testing::Test {
protected:
    GameManagerVornel& game() { return *field.game; }
    void Save() {
        game().ChangeGameStateToSave();
        field.app.Step();
    }
    std::vector<AlphabetModel> Stored() {
        auto saved = PlayerPrefsManager::GetLastSavedGame();
        return saved ? saved->GetList() : std::vector<AlphabetModel>{};
    }
    test::PlayField field;
};

TEST_F(SaveTest, AnEmptyFieldSaysNothingToSaveAndKeepsTheEarlierSave) {
    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "with an earlier save" : "with no earlier save");
        field.app.store().DeleteAll();
        if (earlier) {
            LastSavedGameModel old;
            AlphabetModel m;
            m.alphabetChar = u'Q';
            old.GetList().push_back(m);
            PlayerPrefsManager::SaveLastGame(old);
        }
        const std::string before = field.app.store().GetString(kSaveKey, "<absent>");
        field.Load();
        Save();
        EXPECT_EQ(Toasts(field.app.scene()), (std::vector<std::string>{"Nothing to save"}));
        EXPECT_EQ(field.app.store().GetString(kSaveKey, "<absent>"), before);
        EXPECT_EQ(game().GetCurrentGameState(), GameState::IDLE);
    }
}

TEST_F(SaveTest, SavingTwiceKeepsOnlyTheSecondSnapshot) {
    field.Load();
    const auto row = field.PlaceRow(u"ab");
    field.app.Step();
    Save();
    EXPECT_EQ(Letters(Stored()), u"ab");
    engine::Destroy(row[0]);
    field.PlaceLetter(u'z', {1.5f, 0.0f});
    field.app.Step();
    Save();
    EXPECT_EQ(Letters(Stored()), u"bz");
    EXPECT_EQ(Toasts(field.app.scene()), (std::vector<std::string>{"Game Saved", "Game Saved"}));
}

TEST_F(SaveTest, CubesBeingDestroyedAreSavedWhileStillInTheContainer) {
    field.Load();
    const auto row = field.PlaceRow(u"cat");
    field.app.RunFor(1.0);
    // The destroy sequence of an accepted word: the c's destruction is pending at the end of this frame.
    game().DestroyAlphabets({row[0], row[1], row[2]});
    Save();
    EXPECT_EQ(Letters(Stored()), u"cat");
    // The c has gone; the a and the t wait for their turn.
    field.app.RunFor(0.1);
    ASSERT_EQ(Cubes(game()).size(), 2u);
    Save();
    EXPECT_EQ(Letters(Stored()), u"at");
    field.app.RunFor(1.0);
    EXPECT_TRUE(Cubes(game()).empty());
}

TEST_F(SaveTest, TwelveCubesComeBackWhereTheyWereBesideTheRestartedSpawner) {
    field.Load();
    std::vector<GameObject*> cubes = field.PlaceRow(u"vornel", -1.0f);
    // The second row half a cube off the first, so the pile tumbles.
    float x = -1.525f;
    for (char16_t c : std::u16string(u"wxgame")) {
        cubes.push_back(field.PlaceLetter(c, {x, 1.0f}));
        x += 0.75f;
    }
    // Turned cubes, so that the rotations are put to the test.
    for (size_t i = 0; i < cubes.size(); ++i)
        cubes[i]->transform()->SetRotation(engine::FromZAngleDegrees(10.0f + 25.0f * static_cast<float>(i)));
    cubes[6]->GetComponent<engine::Rigidbody>()->SetFreezeRotation(true);  // the w, as the spawner drops it
    cubes[2]->transform()->SetLocalScale({1.6f, 1.6f, 1.0f});
    field.app.RunFor(1.0);  // they fall and pile up
    const double savedTime = game().curGameplayTime;
    Save();

    const std::vector<AlphabetModel> saved = Stored();
    ASSERT_EQ(saved.size(), 12u);
    EXPECT_EQ(Letters(saved), u"vornelwxgame");
    bool someTurned = false;
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].position, cubes[i]->transform()->position()) << i;
        someTurned = someTurned || std::abs(engine::ZAngleDegrees(saved[i].rotation)) > 1.0f;
    }
    EXPECT_TRUE(someTurned) << "the pile should hold turned cubes, or rotations are not put to the test";
    EXPECT_FLOAT_EQ(saved[2].localScale.x, 1.6f) << "the scale is written";

    // The main menu's load button, then the game scene again.
    PlayerPrefsManager::SetLoadButtonClicked(1);
    field.Load(false);
    EXPECT_EQ(PlayerPrefsManager::IsLoadButtonClicked(), 0);
    EXPECT_EQ(game().GetCurrentGameState(), GameState::PLAY);

    // The spawner's first letter came with the start; the restored cubes follow it in their saved order.
    std::vector<Transform*> now = Cubes(game());
    ASSERT_EQ(now.size(), 13u);
    const glm::vec3 templateScale{1.0f};  // the letter template's own
    for (size_t i = 0; i < saved.size(); ++i) {
        Transform* t = now[i + 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(t->GetComponent<Alphabet>()->GetChar(), saved[i].alphabetChar);
        EXPECT_NEAR(t->position().x, saved[i].position.x, 1e-4f);
        EXPECT_NEAR(t->position().y, saved[i].position.y, 1e-4f);
        EXPECT_NEAR(engine::ZAngleDegrees(t->rotation()), engine::ZAngleDegrees(saved[i].rotation), 0.01f);
        EXPECT_EQ(t->localScale(), templateScale);
        EXPECT_FALSE(t->GetComponent<engine::Rigidbody>()->freezeRotation()) << "every restored cube can turn";
        EXPECT_FALSE(t->GetComponent<Alphabet>()->IsGlowing());
    }
    EXPECT_EQ(game().curGameScore, 0);
    EXPECT_EQ(game().curGameCoin, 0);
    EXPECT_EQ(game().curGameCorrectWords, 0);
    EXPECT_EQ(game().curGameIncorrectWords, 0);
    EXPECT_NEAR(game().curGameplayTime, savedTime, 0.1) << "the play time goes on from the save";

    field.app.RunFor(3.0);
    EXPECT_GT(Cubes(game()).size(), 13u) << "the spawner drops beside the restored cubes";
    EXPECT_EQ(Stored(), saved) << "resuming keeps the saved game";
}

TEST_F(SaveTest, LoadWithNoSavedGameStartsANewGame) {
    PlayerPrefsManager::SetLoadButtonClicked(1);
    field.Load(false);
    EXPECT_EQ(PlayerPrefsManager::IsLoadButtonClicked(), 0);
    EXPECT_EQ(game().GetCurrentGameState(), GameState::PLAY);
    EXPECT_EQ(Cubes(game()).size(), 1u) << "only the spawner's first letter";
    EXPECT_TRUE(field.app.log().Contains("LOAD"));
    field.app.RunFor(1.0);
    EXPECT_EQ(Cubes(game()).size(), 2u) << "the spawner goes on as in a new game";
}

TEST_F(SaveTest, ACraftedSaveIsCheckedBeforeItIsRebuilt) {
    // Cubes far outside the field (beyond the walls, under the floor, far above), one whose rotation is
    // no rotation at all, a thousand copies at one point, and more cubes than the field can hold.
    field.Load();  // the field's size
    const glm::vec2 half(game().GetScreenSize());
    LastSavedGameModel crafted;
    AlphabetModel cube;
    cube.alphabetChar = u'A';
    for (glm::vec3 p : {glm::vec3(100, 0, 0), glm::vec3(0, -50, 0), glm::vec3(0, 1000, 0)}) {
        cube.position = p;
        crafted.GetList().push_back(cube);
    }
    cube.position = {0.0f, 0.0f, 0.0f};
    cube.rotation = glm::quat(0, 0, 0, 0);
    crafted.GetList().push_back(cube);
    cube.rotation = glm::quat(1, 0, 0, 0);
    for (int i = 0; i < 1000; ++i) crafted.GetList().push_back(cube);
    // A grid a little under half a cube apart, from the bottom to three field heights above the spawn line.
    const float spawn = game().m_PointInstitaiteParent->position().y;
    const float ceiling = spawn + 3.0f * (spawn + half.y);
    size_t grid = 0;
    for (float y = -half.y; y < ceiling; y += 0.4f)
        for (float x = 0.2f - half.x; x < half.x; x += 0.4f, ++grid) {
            cube.position = {x, y, 0.0f};
            crafted.GetList().push_back(cube);
        }
    PlayerPrefsManager::SaveLastGame(crafted);
    PlayerPrefsManager::SetLoadButtonClicked(1);
    field.app.log().Clear();
    field.Load(false);

    const size_t rebuilt = Cubes(game()).size() - 1;  // less the spawner's first letter
    // No more cubes than the region a cube is taken in can hold: a quarter of the field's width beyond
    // each side and below the bottom, up to three field heights above the spawn line.
    const glm::vec2 region(3.0f * half.x, ceiling + half.y + 0.5f * half.x);
    Transform* first = Cubes(game()).back();
    const glm::vec2 cubeSize = glm::vec2(first->localScale()) * first->GetComponent<engine::BoxCollider>()->size();
    const auto capacity = static_cast<size_t>(std::floor(region.x * region.y / (cubeSize.x * cubeSize.y)));
    EXPECT_GT(rebuilt, 100u) << "more than a field of cubes: a pile can tower over the field";
    EXPECT_EQ(rebuilt, capacity);
    const size_t total = crafted.GetList().size();
    EXPECT_EQ(field.app.log().Count(engine::LogLevel::Warning, "saved letters were not rebuilt"), 1);
    EXPECT_TRUE(field.app.log().Contains(
        engine::LogLevel::Warning,
        fmt::format("{} of the {} saved letters were not rebuilt (4 outside the field, 999 on the spot of another, {} "
                    "beyond the {} cubes the field can hold)",
                    total - rebuilt, total, grid + 1 - rebuilt, capacity)))
        << "grid " << grid << " rebuilt " << rebuilt;
    field.app.Step(300);
    for (Transform* t : Cubes(game())) EXPECT_TRUE(std::isfinite(t->position().x));
}

// The figures a player sees and the statistics count: score, coins, play time, accepted and rejected words.
struct Figures {
    int score, coins, correct, incorrect;
};

void SetFigures(GameManagerVornel& g, Figures f) {
    g.curGameScore = f.score;
    g.curGameCoin = f.coins;
    g.curGameCorrectWords = f.correct;
    g.curGameIncorrectWords = f.incorrect;
}

void ExpectFigures(const GameManagerVornel& g, Figures f) {
    EXPECT_EQ(g.curGameScore, f.score);
    EXPECT_EQ(g.curGameCoin, f.coins);
    EXPECT_EQ(g.curGameCorrectWords, f.correct);
    EXPECT_EQ(g.curGameIncorrectWords, f.incorrect);
}

void ExpectRecord(const LastGameStatsticsModel& r, Figures f, double time) {
    EXPECT_EQ(r.Score(), f.score);
    EXPECT_EQ(r.Coins(), f.coins);
    EXPECT_EQ(r.CorrectWords(), f.correct);
    EXPECT_EQ(r.InCorrectWords(), f.incorrect);
    EXPECT_NEAR(r.Time(), time, 0.05);
}

TEST_F(SaveTest, ResumeBringsBackScoreCoinsTimeWordsAndLevelWithoutAnnouncingIt) {
    field.Load();
    field.PlaceRow(u"cat");
    field.app.RunFor(0.5);
    SetFigures(game(), {232, 14, 9, 3});
    game().curGameplayTime = 95.5;
    Save();
    const auto saved = PlayerPrefsManager::GetLastSavedGame();
    ASSERT_TRUE(saved && saved->Figures());
    ExpectRecord(*saved->Figures(), {232, 14, 9, 3}, 95.5);
    // The best score follows the game's score when it ends.
    field.app.store().SetInt("KEY_LevelHighestScore", 232);

    PlayerPrefsManager::SetLoadButtonClicked(1);
    field.Load(false);
    ExpectFigures(game(), {232, 14, 9, 3});
    EXPECT_NEAR(game().curGameplayTime, 95.5, 0.05);
    EXPECT_EQ(game().curLevel, 2);
    ASSERT_EQ(game().wordsDroppedList.size(), 1u);
    EXPECT_EQ(game().wordsDroppedList[0].size(), 4u) << "the spawner drops words of the restored level";
    field.app.RunFor(1.0);
    EXPECT_EQ(UINotificationMgr::I()->floatingMsgH.task_ShowFloatingMsgH, nullptr) << "no level banner";
    for (const auto& m : UINotificationMgr::I()->scrollingMsg.scrollMsgQueue)
        EXPECT_EQ(m.msg.find("letter words"), std::string::npos) << m.msg;
    GameHUD2& hud = *game().m_GameHUD2;
    EXPECT_EQ(hud.m_Score->text(), "232");
    EXPECT_EQ(hud.m_Coins->text(), "14");
    EXPECT_EQ(hud.m_TimeText->text(), kUtility::FromSecondsToHHMMSS(96.5f));

    // The game that reached 232 from a best of 0 set the best, though its score was stored before the resume.
    game().ChangeGameStateToLoss();
    field.app.Step();
    auto* result = game().m_MenuManager->m_ResultMenu->GetComponent<InGameResultMenuManager>();
    EXPECT_EQ(result->m_BestScoreText->text(), "Best 232");
    EXPECT_TRUE(result->m_NewBestText->gameObject()->activeSelf()) << "New best!";
}

TEST_F(SaveTest, ASavedGameCountsOnceInTheStatisticsAndTheLastGameIsTheOneLastPlayed) {
    auto& store = field.app.store();
    auto lifetime = [&](Figures f, double time, int games) {
        SCOPED_TRACE(fmt::format("lifetime score {}, {} games", f.score, games));
        const LifeTimeStatisticsModel life = PlayerPrefsManager::GetLifeTimeStatistics();
        ExpectRecord(life, f, time);
        EXPECT_EQ(life.TotalGames(), games);
        EXPECT_EQ(store.GetInt("KEY_LifetimeScore", -1), f.score);
        EXPECT_EQ(store.GetInt("KEY_LifetimeCoin", -1), f.coins);
        EXPECT_EQ(store.GetInt("KEY_LifetimeGameplayTime", -1), static_cast<int>(time));
        EXPECT_EQ(store.GetInt("KEY_TotalGamePlayed", -1), games);
    };
    field.Load();
    field.PlaceRow(u"dog");
    SetFigures(game(), {100, 6, 4, 1});
    game().curGameplayTime = 40.25;
    Save();
    // Counted with the save, so a game killed after it loses nothing.
    lifetime({100, 6, 4, 1}, 40.25, 1);

    // The game goes on after the save, unpaused, and is left: the part after the save is added.
    game().ChangeGameStateToResume();
    field.app.Step();
    SetFigures(game(), {150, 8, 6, 1});
    game().curGameplayTime = 70.5;
    PlayerPrefsManager::SetLoadButtonClicked(1);
    field.Load(false);
    lifetime({150, 8, 6, 1}, 70.5, 1);
    ExpectRecord(PlayerPrefsManager::GetLastGameStatistics(), {150, 8, 6, 1}, 70.5);
    EXPECT_EQ(store.GetInt("KEY_LastGameScore", -1), 150);

    // The saved game resumed, played on and left: only what it played after the save is added, and it
    // is no new game.
    ExpectFigures(game(), {100, 6, 4, 1});
    SetFigures(game(), {130, 7, 5, 2});
    game().curGameplayTime = 52.0;
    // Next, a save of an older store, without figures.
    store.SetString("last_saved_game", R"({"id":"save_last_game_id","alphabetList":[]})");
    PlayerPrefsManager::SetLoadButtonClicked(1);
    field.Load(false);
    lifetime({180, 9, 7, 2}, 70.5 + (52.0 - 40.25), 1);
    ExpectRecord(PlayerPrefsManager::GetLastGameStatistics(), {130, 7, 5, 2}, 52.0);

    // It resumes at zero as a new game and counts in whole.
    ExpectFigures(game(), {0, 0, 0, 0});
    SetFigures(game(), {20, 2, 1, 0});
    game().curGameplayTime = 10.0;
    game().ChangeGameStateToLoss();
    field.app.Step();
    lifetime({200, 11, 8, 2}, 70.5 + (52.0 - 40.25) + 10.0 + 1.0 / 60.0, 2);
}

// Saves written by real games, resumed: every letter comes back where it was.
struct RealSave {
    const char* file;
    const char* what;
};
void PrintTo(const RealSave& c, std::ostream* os) { *os << c.file; }

class RealSaves : public SaveTest, public ::testing::WithParamInterface<RealSave> {};

TEST_P(RealSaves, RebuildEveryLetter) {
    const std::filesystem::path path =
        std::filesystem::path(VORNEL_SOURCE_DIR) / "tests/gameplay/fixtures" / GetParam().file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::ParseJson(text.str());
    ASSERT_TRUE(json) << path;
    auto saved = LastSavedGameModel::FromJson(*json);
    ASSERT_TRUE(saved) << path;
    const std::vector<AlphabetModel>& list = saved->GetList();
    field.Load();
    const float spawn = game().m_PointInstitaiteParent->position().y;
    size_t above = 0;
    for (const AlphabetModel& m : list) above += m.position.y > spawn + 1.0f;
    if (std::string(GetParam().what) == "high") EXPECT_GE(list.size(), 48u) << "a pile higher than a grid of cubes";
    else EXPECT_GE(above, 1u) << "letters caught falling above the field";

    PlayerPrefsManager::SaveLastGame(*saved);
    PlayerPrefsManager::SetLoadButtonClicked(1);
    field.app.log().Clear();
    field.Load(false);
    EXPECT_FALSE(field.app.log().Contains("not rebuilt"));
    const std::vector<Transform*> now = Cubes(game());
    ASSERT_EQ(now.size(), list.size() + 1) << "every saved letter and the spawner's first";
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(now[i + 1]->GetComponent<Alphabet>()->GetChar(), list[i].alphabetChar);
        EXPECT_NEAR(now[i + 1]->position().y, list[i].position.y, 1e-4f);
    }
    // A save from before the figures were kept resumes at zero.
    ExpectFigures(game(), {0, 0, 0, 0});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealSaves,
                         ::testing::Values(RealSave{"high_pile.json", "high"},
                                           RealSave{"over_the_top.json", "above"}));

}  // namespace
