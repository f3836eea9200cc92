// Game over: the two sensor rays below the top edge, blocked for more than 7 s of game time.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/GameSceneFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

using engine::Time;
using play::PlayTest;

namespace {

// The rays run 1 unit below the top edge (y 4 of the field of half height 5).
constexpr float kRayY = 4.0f;

class GameOver : public PlayTest {
protected:
    // A cube in each ray.
    void BlockBothRays() {
        left = Place(u'O', {-1.2f, kRayY});
        right = Place(u'O', {1.2f, kRayY});
    }
    // Frames until the controller asks for the loss (or `limit` frames); returns how many it took.
    int FramesUntilLoss(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (game->GetCurrentGameState() == GameState::LOSS) return i;
        }
        return -1;
    }
    size_t InterstitialRequests() {
        size_t n = 0;
        for (const auto& l : app.log().Lines()) n += l.text == "ShowInterstitial";
        return n;
    }

    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
};

TEST_F(GameOver, TheMarkersSitJustInsideTheWallsOneUnitBelowTheTop) {
    GameManagerVornel& g = Load();
    ASSERT_TRUE(g.m_RaycasterPositionLeftGO);
    ASSERT_TRUE(g.m_RaycasterPositionRightGO);
    EXPECT_EQ(g.m_RaycasterPositionLeftGO->name(), "RaycasterLeft");
    EXPECT_EQ(g.m_RaycasterPositionRightGO->name(), "RaycasterRight");
    const glm::vec3 l = g.m_RaycasterPositionLeftGO->transform()->position();
    const glm::vec3 r = g.m_RaycasterPositionRightGO->transform()->position();
    EXPECT_FLOAT_EQ(l.x, 0.2f - 2.8125f);
    EXPECT_FLOAT_EQ(r.x, 2.8125f - 0.2f);
    EXPECT_FLOAT_EQ(l.y, kRayY);
    EXPECT_FLOAT_EQ(r.y, kRayY);
    EXPECT_FALSE(g.m_RaycasterPositionLeftGO->GetComponent<engine::BoxCollider>()->enabled());
    // An empty field keeps both rays clear.
    Frames(30);
    EXPECT_EQ(g.m_Time, 0.0);
    EXPECT_FALSE(g.m_LeftHit);
}

TEST_F(GameOver, SevenSecondsExactlyIsNoLossTheFirstCheckPastThemIs) {
    GameManagerVornel& g = Load();
    BlockBothRays();
    // 420 checks at 1/60 s count exactly 7 s.
    Frames(420);
    EXPECT_NEAR(g.m_Time, 7.0, 1e-9);
    EXPECT_EQ(g.GetCurrentGameState(), GameState::PLAY);
    const size_t requests = InterstitialRequests();
    Frames(1);  // this check sees 7 s counted: not more than 7
    EXPECT_EQ(g.GetCurrentGameState(), GameState::PLAY);
    Frames(1);  // this one sees 7 s and a frame
    EXPECT_EQ(g.GetCurrentGameState(), GameState::LOSS);
    EXPECT_EQ(g.m_LeftHit.collider->gameObject(), left);
    EXPECT_EQ(g.m_RightHit.collider->gameObject(), right);
    EXPECT_EQ(InterstitialRequests(), requests + 1) << "the advert is asked for with the state change";
    Frames(1);
    EXPECT_EQ(g.GetCurrentGameState(), GameState::IDLE);
    EXPECT_EQ(InterstitialRequests(), requests + 2) << "and again by the loss itself";
    EXPECT_FALSE(g.m_Task_InstCurWordAlphabets->Running()) << "no more drops";
}

// With nothing moving and no press, a frame of play asks the physics nothing: the sensor rays keep their
// answer, and the loss still comes at its time.
TEST_F(GameOver, AStillPileCastsNoRaysAndStillLosesOnTime) {
    GameManagerVornel& g = Load();
    BlockBothRays();
    const engine::PhysicsWorld& physics = app.scene().physics();
    ASSERT_TRUE(app.RunUntil([&] { return physics.listedAwakeBodies() == 0; }, 300)) << "never slept";
    const double counted = g.m_Time;
    const uint64_t asked = physics.queriesMade();
    Frames(60);
    EXPECT_EQ(physics.queriesMade(), asked);
    EXPECT_NEAR(g.m_Time, counted + 1.0, 1e-9);
    EXPECT_EQ(g.m_LeftHit.collider->gameObject(), left);
    EXPECT_EQ(g.m_RightHit.collider->gameObject(), right);
    // A body that moves is looked at again: the left cube slides out of its ray.
    left->GetComponent<engine::Rigidbody>()->SetVelocity({0, -20});
    Frames(10);
    EXPECT_GT(physics.queriesMade(), asked);
    EXPECT_EQ(g.m_Time, 0.0);
    EXPECT_EQ(g.GetCurrentGameState(), GameState::PLAY);
}

TEST_F(GameOver, OneClearFrameStartsTheCountAgain) {
    GameManagerVornel& g = Load();
    BlockBothRays();
    Frames(300);  // 5 s
    right->SetActive(false);
    Frames(1);
    EXPECT_EQ(g.m_Time, 0.0);
    right->SetActive(true);
    // 7 s more from here, not 2.
    EXPECT_EQ(FramesUntilLoss(1000), 422);
}

TEST_F(GameOver, APowerupFirstInARayKeepsItClear) {
    GameManagerVornel& g = Load();
    BlockBothRays();
    engine::GameObject* bomb = engine::Instantiate(MakePowerupTemplate(PowerupKind::Bomb), {-2.0f, kRayY, 0.0f});
    bomb->GetComponent<engine::Rigidbody>()->SetKinematic(true);
    Frames(600);  // 10 s
    EXPECT_EQ(g.GetCurrentGameState(), GameState::PLAY);
    EXPECT_EQ(g.m_Time, 0.0);
    EXPECT_EQ(g.m_LeftHit.collider->gameObject(), bomb);
}

TEST_F(GameOver, NothingCountsWhilePausedTheCountGoesOnAfter) {
    GameManagerVornel& g = Load();
    BlockBothRays();
    Frames(180);  // 3 s
    g.ChangeGameStateToPause();
    Frames(1);
    const double counted = g.m_Time;
    EXPECT_NEAR(counted, 3.0, 1e-9);
    app.RunForUnscaled(10.0);
    EXPECT_EQ(g.m_Time, counted);
    EXPECT_EQ(g.GetCurrentGameState(), GameState::IDLE);
    g.ChangeGameStateToResume();
    Frames(1);  // resumes; the check runs from the next frame
    // 4 s are left, and the check that sees more than 7 s.
    EXPECT_EQ(FramesUntilLoss(1000), 242);
}

struct ScaleCase {
    const char* name;
    double timeScale;
    double realSeconds;  // from the first blocked check to the loss
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class GameOverTime : public GameOver, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GameOverTime, SevenGameSecondsTakeTheirRealTimeUnderTheTimeScale) {
    Load();
    Time::timeScale = GetParam().timeScale;
    BlockBothRays();
    const double start = Time::unscaledTime;
    ASSERT_GT(FramesUntilLoss(2000), 0);
    // The loss comes at the first check past 7 s: within two frames of the exact time.
    EXPECT_NEAR(Time::unscaledTime - start, GetParam().realSeconds, 2.5 * kFrame);
    Time::timeScale = 1;
}

INSTANTIATE_TEST_SUITE_P(Scales, GameOverTime,
                         ::testing::Values(ScaleCase{"Normal", 1.0, 7.0}, ScaleCase{"FastTime", 1.5, 7.0 / 1.5},
                                           ScaleCase{"SlowTime", 0.8, 8.75}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
