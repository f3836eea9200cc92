// Saving the letter cubes of a game and resuming them, on the real game scene and the real store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Label.hpp"
#include "notify/Toast.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "support/GameSceneFixture.hpp"

using engine::GameObject;
using engine::Transform;

namespace {

constexpr const char* kSaveKey = "last_saved_game";

std::vector<std::string> Toasts(engine::Scene& s) {
    std::vector<std::string> out;
    for (Toast* t : s.FindObjectsOfType<Toast>())
        if (t->m_Message) out.push_back(t->m_Message->text);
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
    cubes[2]->transform()->localScale = {1.6f, 1.6f, 1.0f};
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
        EXPECT_EQ(t->localScale, templateScale);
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
    const glm::vec2 cubeSize = glm::vec2(first->localScale) * first->GetComponent<engine::BoxCollider>()->size();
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

}  // namespace
