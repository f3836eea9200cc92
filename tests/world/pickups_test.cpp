/*
 * Checks the pickups and effects by stepping a small scene and comparing it with times and values
 * worked out by hand: the coin's rest, flight and payment, the explosion and the timed removal,
 * the particle multiplier and the spinner. Objects that remove themselves are held through Ref,
 * which tests false once they are gone, so a test can ask whether they still exist. Where a frame
 * boundary decides the result, the app runs at 0.125 s a frame, a value binary floating point
 * holds exactly, so sums of frames carry no rounding error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/TestApp.hpp"
#include "world/AutoDestroy.hpp"
#include "world/Coin.hpp"
#include "world/Explosion.hpp"
#include "world/RotateAround.hpp"
#include "support/GameSceneFixture.hpp"
#include "world/kParticleSystemMultiplier.hpp"

using namespace engine;

namespace {
// A game scene reduced to what a coin needs: the camera and the controller it pays.
GameManagerVornel* BuildPayee(Scene& s) {
    worldtest::AddCamera(s);
    auto* game = s.CreateGameObject("GameManager")->AddComponent<GameManagerVornel>();
    // Given while the scene is being built, so the controller has its words before the first step.
    game->textResource_Dictionary = std::make_shared<const std::string>("CAT\nDOG\n");
    return game;
}
}  // namespace

// The distance sets the expected flight time: {0, -5} is 5 units and {-3, -8} is about 8.54, which
// at the ten units a second of the test's name take 0.5 s and about 0.85 s. A zero offset leaves
// only the rest.
struct CoinCase {
    const char* name;
    glm::vec2 offset;  // start, relative to the destination
};
void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class CoinFlight : public ::testing::TestWithParam<CoinCase> {};

TEST_P(CoinFlight, RestsASecondThenFliesAtTenUnitsASecondAndPaysTwoOnArrival) {
    test::TestApp app;
    GameManagerVornel* game = nullptr;
    app.Load([&](Scene& s) { game = BuildPayee(s); });
    app.Step(1);
    const glm::vec3 corner = game->GetScreenSize();
    // Halfway from the centre to the right edge and level with the top, worked out here
    // independently of the coin, whose own destination must equal it.
    const glm::vec3 dest{0.5f * corner.x, corner.y, 0};
    const glm::vec3 start = dest + glm::vec3(GetParam().offset, 0);
    const int coinsBefore = game->curGameCoin;

    // The coin removes itself during the test, so it is held by Ref; a raw pointer would dangle at
    // the later checks.
    Ref<GameObject> coin = Instantiate(MakeCoinTemplate(), start);
    EXPECT_EQ(coin->GetComponent<Coin>()->destination, dest);
    const double t0 = Time::time;
    // Stops just short of the one second rest, so the coin must still be exactly where it started.
    app.RunFor(0.9);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->transform()->position(), start);  // resting, not yet spinning
    EXPECT_FALSE(coin->GetComponent<RotateAround>()->enabled());
    EXPECT_EQ(game->curGameCoin, coinsBefore);

    ASSERT_TRUE(app.RunUntil([&] { return game->curGameCoin != coinsBefore; }, 600));
    // Payment marks the arrival, so the time since creation less the rest is the flight itself.
    const double flight = Time::time - t0 - Coin::kRestTime;
    const double expected = glm::length(GetParam().offset) / Coin::kFlightSpeed;
    // Two frames of slack at 60 a second, about 0.033 s, since rest and arrival can each be
    // noticed only on a frame.
    EXPECT_NEAR(flight, expected, 2.0 / 60.0);
    EXPECT_EQ(game->curGameCoin, coinsBefore + 2);
    app.Step(1);
    EXPECT_FALSE(coin);  // gone once paid
    // Runs on after the coin has gone, to catch a second payment.
    app.RunFor(1.0);
    EXPECT_EQ(game->curGameCoin, coinsBefore + 2);  // paid once
}

INSTANTIATE_TEST_SUITE_P(Starts, CoinFlight,
                         ::testing::Values(CoinCase{"AtItsDestination", {0, 0}}, CoinCase{"FiveBelow", {0, -5}},
                                           CoinCase{"FarDownLeft", {-3, -8}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Coin, SeveralCoinsPayTwoEach) {
    test::TestApp app;
    GameManagerVornel* game = nullptr;
    app.Load([&](Scene& s) { game = BuildPayee(s); });
    const Template coin = MakeCoinTemplate();
    for (int i = 0; i < 5; ++i) Instantiate(coin, {-2.0f + i, -3.0f, 0});
    app.RunFor(3.0);
    // An absolute total: five coins at two each make 10, with the new controller starting from
    // zero.
    EXPECT_EQ(game->curGameCoin, 10);
    EXPECT_TRUE(app.scene().FindObjectsOfType<Coin>().empty());
}

TEST(Explosion, GoesOnTheFirstFramePastItsTimeWithItsSoundAtAVariedPitch) {
    test::TestApp app(7, 0.125);  // exact steps: 12 frames make 1.5 s
    app.Load([](Scene& s) { worldtest::AddCamera(s); });
    Ref<GameObject> ex = Instantiate(MakeExplosionTemplate(), {0, 0, 0});
    app.Step(1);
    auto* src = ex->GetComponent<Explosion>()->audioSource.Get();
    ASSERT_NE(src, nullptr);
    ASSERT_NE(src->clip(), nullptr);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_GE(src->pitch(), 0.9f);
    EXPECT_LE(src->pitch(), 1.1f);
    app.Step(12);  // 13 frames: 1.5 s counted before the last, not more
    ASSERT_TRUE(ex);
    // 13 frames of 0.125 s. The thirteenth found 1.5 s on the clock, which is not past the limit,
    // and then added its own 0.125; the next frame finds 1.625 and removes the object.
    EXPECT_DOUBLE_EQ(ex->GetComponent<Explosion>()->time, 1.625);
    app.Step(1);
    EXPECT_FALSE(ex);
}

TEST(AutoDestroy, RemovesItsObjectAfterItsTime) {
    test::TestApp app;
    Ref<GameObject> go;
    app.Load([&](Scene& s) {
        go = s.CreateGameObject("Effect");
        go->AddComponent<AutoDestroy>()->destroyTime = 0.5f;
    });
    // The two runs bracket the 0.5 s limit: still there at 0.45, gone by 0.55.
    app.RunFor(0.45);
    EXPECT_TRUE(go);
    app.RunFor(0.1);
    EXPECT_FALSE(go);
}

// Size and speed scale by m, but lifetime by the midpoint of m and 1: (2 + 1) / 2 = 1.5 and (0.5 +
// 1) / 2 = 0.75. A multiplier of 1 changes nothing.
struct MultiplierCase {
    float m, lifeFactor;
};
void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << "multiplier " << c.m; }

class ParticleMultiplier : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(ParticleMultiplier, ScalesSizeAndSpeedAndLifetimeByTheMidpoint) {
    test::TestApp app;
    ParticleSystem *own = nullptr, *child = nullptr, *off = nullptr;
    app.Load([&](Scene& s) {
        GameObject* root = s.CreateGameObject("Effect");
        own = root->AddComponent<ParticleSystem>();
        child = s.CreateGameObject("Child", root->transform())->AddComponent<ParticleSystem>();
        GameObject* hidden = s.CreateGameObject("Hidden", root->transform());
        off = hidden->AddComponent<ParticleSystem>();
        // Switched off before the multiplier is added, so it is already inactive when the
        // multiplier looks for systems to scale.
        hidden->SetActive(false);
        root->AddComponent<kParticleSystemMultiplier>()->multiplier = GetParam().m;
    });
    app.Step(1);
    // An untouched system supplies the unscaled values, so the test keeps working if the defaults
    // change.
    const ParticleSystem ref;
    for (ParticleSystem* ps : {own, child}) {
        EXPECT_FLOAT_EQ(ps->startSizeMax, ref.startSizeMax * GetParam().m);
        EXPECT_FLOAT_EQ(ps->startSpeedMin, ref.startSpeedMin * GetParam().m);
        EXPECT_FLOAT_EQ(ps->startLifetimeMax, ref.startLifetimeMax * GetParam().lifeFactor);
        EXPECT_TRUE(ps->isPlaying());
    }
    EXPECT_FLOAT_EQ(off->startSizeMax, ref.startSizeMax);  // inactive systems are left alone
}

INSTANTIATE_TEST_SUITE_P(Values, ParticleMultiplier,
                         ::testing::Values(MultiplierCase{2.0f, 1.5f}, MultiplierCase{0.5f, 0.75f},
                                           MultiplierCase{1.0f, 1.0f}));

// The speed is 40 degrees a second, so one second gives 40, negative for Anticlockwise. With x and
// y both chosen the axis is normalised, giving 40 degrees about the diagonal and not 40 about
// each. With no axis chosen nothing turns; the axis in that row is a filler, since a zero angle is
// no rotation about any axis.
struct SpinCase {
    bool x, y, z;
    RotateAround::Direction dir;
    glm::vec3 axis;  // expected, normalised
    float degrees;   // expected after one second
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << "axes " << (c.x ? "x" : "") << (c.y ? "y" : "") << (c.z ? "z" : "") << " direction " << static_cast<int>(c.dir); }

class Spin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(Spin, TurnsAboutItsChosenLocalAxesAtItsSpeed) {
    test::TestApp app(1, 0.125);
    RotateAround* r = nullptr;
    app.Load([&](Scene& s) {
        GameObject* go = s.CreateGameObject("Spinner");
        go->transform()->SetLocalRotation(FromZAngleDegrees(30.0f));  // local axes differ from world ones
        r = go->AddComponent<RotateAround>();
        r->rotateX = GetParam().x;
        r->rotateY = GetParam().y;
        r->rotateZ = GetParam().z;
        r->rotationDir = GetParam().dir;
        r->speed = 40.0f;
    });
    app.Step(8);  // one second
    // Multiplying the spin on the right applies it in the object's own axes, after the starting 30
    // degrees. On the left it would turn about the parent's axes.
    const glm::quat expected =
        FromZAngleDegrees(30.0f) * glm::angleAxis(glm::radians(GetParam().degrees), GetParam().axis);
    const glm::quat got = r->transform()->localRotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; a magnitude of 1 means the rotations match.
    EXPECT_NEAR(std::abs(glm::dot(got, expected)), 1.0f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, Spin,
    ::testing::Values(SpinCase{false, true, false, RotateAround::Direction::Clockwise, {0, 1, 0}, 40.0f},
                      SpinCase{false, false, true, RotateAround::Direction::Anticlockwise, {0, 0, 1}, -40.0f},
                      SpinCase{true, true, false, RotateAround::Direction::Clockwise,
                               glm::normalize(glm::vec3(1, 1, 0)), 40.0f},
                      SpinCase{false, false, false, RotateAround::Direction::Clockwise, {0, 0, 1}, 0.0f}));
