/*
 * Runs sensor components in small simulated scenes and checks how they react to contacts, blocked
 * rays, physics ticks and a stored setting. The tests build their scenes in the callback given to
 * Load, keeping raw pointers to the components they want to watch. Time is then advanced by frames
 * with Step or by seconds with RunFor, and public fields, log lines or the game state are read;
 * the camera test reads its results as soon as Load returns. Bodies added after Load have an
 * effect only once the app runs on.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "support/TestApp.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "world/CameraFxMgr.hpp"
#include "world/ContactRelay.hpp"
#include "world/RayCaster.hpp"
#include "world/Rotate_GridProjection.hpp"
#include "world/TopWall.hpp"
#include "support/GameSceneFixture.hpp"

using namespace engine;

namespace {
// A body that stays where it is put (no gravity), overlapping whatever is there.
GameObject* FloatingBody(Scene& s, const char* name, const char* tag, glm::vec2 at) {
    GameObject* go = s.CreateGameObject(name);
    go->SetTag(tag);
    go->transform()->SetLocalPosition({at, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetGravityScale(0);
    go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f});
    return go;
}

// The strip is 0.5 high and centred on y = 5, so it covers 4.75 to 5.25 and a body placed at y = 5
// overlaps it. The pointer is null until Build has run.
struct TopWallScene {
    TopWall* wall = nullptr;
    void Build(Scene& s) {
        GameObject* go = s.CreateGameObject("WallTop");
        go->transform()->SetLocalPosition({0, 5, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({6, 0.5f});
        box->SetTrigger(true);
        wall = go->AddComponent<TopWall>();
    }
};

constexpr const char* kRestLine = "rested against the top wall";
}  // namespace

TEST(TopWall, NotesABodyOnceWhenItHasRestedMoreThanEightSeconds) {
    test::TestApp app;
    TopWallScene w;
    Scene& s = app.Load([&](Scene& sc) { w.Build(sc); });
    FloatingBody(s, "Alphabate_A", "alphabet", {0, 5});
    app.RunFor(7.9);
    EXPECT_EQ(app.log().Count(LogLevel::Info, kRestLine), 0);
    app.RunFor(2.1);  // 10 s of contact: about 100 steps past the limit, one line
    EXPECT_EQ(app.log().Count(LogLevel::Info, kRestLine), 1);
}

TEST(TopWall, IgnoresUntaggedBodiesButAnyNewContactRestartsTheTimer) {
    test::TestApp app;
    TopWallScene w;
    Scene& s = app.Load([&](Scene& sc) { w.Build(sc); });
    FloatingBody(s, "Powerup", "powerup", {-1.5f, 5});
    app.RunFor(8.5);
    ASSERT_GT(app.log().Count(LogLevel::Info, kRestLine), 0);
    const double before = w.wall->m_Time;
    FloatingBody(s, "Rock", "Untagged", {1.5f, 5});
    app.Step(2);
    EXPECT_LT(w.wall->m_Time, 0.1);  // restarted, and the rock adds nothing
    EXPECT_GT(before, 8.0);
    app.log().Clear();
    // The timer stands below 0.1 here, so 7.5 s more leaves it under 7.6 and silent; the next 1.0
    // s carries it past 8.
    app.RunFor(7.5);
    EXPECT_EQ(app.log().Count(LogLevel::Info, kRestLine), 0);
    app.RunFor(1.0);
    EXPECT_GT(app.log().Count(LogLevel::Info, kRestLine), 0);
}

TEST(ContactRelay, CallsItsHookWithTheOtherColliderWhenAContactBegins) {
    test::TestApp app;
    ContactRelay* relay = nullptr;
    Scene& s = app.Load([&](Scene& sc) {
        GameObject* go = sc.CreateGameObject("Sensor");
        go->AddComponent<BoxCollider>()->SetTrigger(true);
        relay = go->AddComponent<ContactRelay>();
    });
    app.Step(1);  // no hook: nothing happens
    std::vector<std::string> seen;
    relay->OnContactAction = [&](Collider* c) { seen.push_back(c->gameObject()->name()); };
    FloatingBody(s, "Visitor", "Untagged", {0, 0});
    app.RunFor(0.5);
    // The overlap lasts for many steps, so a hook called on each step instead of once at the start
    // would add further names and fail this comparison.
    EXPECT_EQ(seen, std::vector<std::string>{"Visitor"});
}

namespace {
// A still block (no rigid body) in the sensor's path.
GameObject* Block(Scene& s, const char* name, const char* tag, glm::vec2 at, Transform* parent = nullptr) {
    GameObject* go = s.CreateGameObject(name, parent);
    go->SetTag(tag);
    // World position, not local, so a block given a parent still lands on the ray's line.
    go->transform()->SetPosition({at, 0});
    go->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f});
    return go;
}

// The scene needs a camera because the sensor's expected place is measured from Camera::main.
struct RayScene {
    GameManagerVornel* game = nullptr;
    RayCaster* ray = nullptr;
    void Build(Scene& s) {
        worldtest::AddCamera(s);
        game = s.CreateGameObject("GameManager")->AddComponent<GameManagerVornel>();
        game->textResource_Dictionary = std::make_shared<const std::string>("CAT\n");
        ray = s.CreateGameObject("RayCaster")->AddComponent<RayCaster>();
    }
};
}  // namespace

TEST(RayCaster, SitsJustInsideTheTopLeftCornerAndEndsTheGameOnTheFirstFramePastEightSeconds) {
    test::TestApp app(1, 0.125);  // exact steps: 64 frames make 8 s
    RayScene r;
    Scene& s = app.Load([&](Scene& sc) { r.Build(sc); });
    const glm::vec3 corner = Camera::main()->ScreenToWorldPoint({0, static_cast<float>(Screen::height), 0});
    EXPECT_FLOAT_EQ(r.ray->transform()->position().x, corner.x + 0.1f);
    EXPECT_FLOAT_EQ(r.ray->transform()->position().y, corner.y - 1.0f);

    Block(s, "Alphabate_E", "alphabet", {1.0f, corner.y - 1.0f});
    app.Step(65);  // blocked for 8.0 s counted before this frame: not more than 8
    EXPECT_DOUBLE_EQ(r.ray->time, 65 * 0.125);
    EXPECT_EQ(r.game->GetCurrentGameState(), GameState::PLAY);
    // Frame 66 finds 65 x 0.125 = 8.125 s already counted, which is past the limit.
    app.Step(1);
    EXPECT_EQ(r.game->GetCurrentGameState(), GameState::LOSS);
}

TEST(RayCaster, AClearFrameStartsTheCountAgain) {
    test::TestApp app(1, 0.125);
    RayScene r;
    Scene& s = app.Load([&](Scene& sc) { r.Build(sc); });
    // Left of the middle: the game's own two sensor rays (7 s, both blocked) stay out of this count.
    Ref<GameObject> letter = Block(s, "Alphabate_E", "alphabet", {-1.0f, r.ray->transform()->position().y});
    app.Step(40);
    EXPECT_GT(r.ray->time, 4.0);
    Destroy(letter.Get());
    // Two frames give the destroyed block time to leave the scene and the ray a clear frame, which
    // puts the count back to exactly 0.
    app.Step(2);
    EXPECT_EQ(r.ray->time, 0.0);
    Block(s, "Alphabate_F", "alphabet", {-1.0f, r.ray->transform()->position().y});
    // 60 frames are 7.5 s, still under 8. Had the 5 s of the first 40 frames been kept, the total
    // of 12.5 s would have lost the game.
    app.Step(60);
    EXPECT_EQ(r.game->GetCurrentGameState(), GameState::PLAY);
}

// The name does double duty: the test body compares it to choose what to build, and it becomes the
// suffix of the test's name, where GoogleTest accepts only letters, digits and underscores. A name
// that matches no comparison leaves the path empty, as "Nothing" does.
struct BlockCase {
    const char* name;
    bool blocks;
};
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class RayBlocking : public ::testing::TestWithParam<BlockCase> {};

TEST_P(RayBlocking, OnlyTheFirstColliderCountsAndOnlyIfItsRootIsALetter) {
    test::TestApp app;
    RayScene r;
    Scene& s = app.Load([&](Scene& sc) { r.Build(sc); });
    const float y = r.ray->transform()->position().y;
    const std::string c = GetParam().name;
    if (c == "LetterAtTheRoot") Block(s, "A", "alphabet", {0, y});
    // The container is given no letter tag, and it is the root of the block inside, so the hit
    // does not count.
    if (c == "LetterInAContainer") {
        GameObject* container = s.CreateGameObject("AlphabetContainer");
        Block(s, "A", "alphabet", {0, y}, container->transform());
    }
    if (c == "PowerupInFront") {
        // Nearer than the letter to the left edge, where the ray starts, so it is hit first and
        // hides the letter.
        Block(s, "P", "powerup", {-1.5f, y});
        Block(s, "A", "alphabet", {0, y});
    }
    app.Step(1);
    EXPECT_EQ(r.ray->IsBlocked(), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, RayBlocking,
                         ::testing::Values(BlockCase{"LetterAtTheRoot", true}, BlockCase{"LetterInAContainer", false},
                                           BlockCase{"PowerupInFront", false}, BlockCase{"Nothing", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Rotate_GridProjection, TurnsAboutZEveryPhysicsTickUntilStoppedForGood) {
    test::TestApp app(1, 0.02);  // one physics tick per frame
    Rotate_GridProjection* grid = nullptr;
    app.Load([&](Scene& s) {
        GameObject* go = s.CreateGameObject("Grid");
        go->transform()->SetLocalPosition({1, 2, 0});
        grid = go->AddComponent<Rotate_GridProjection>();
    });
    app.Step(10);
    // Ten ticks for 5 degrees is 0.5 a tick, or 25 degrees a second at 0.02 s.
    EXPECT_NEAR(ZAngleDegrees(grid->transform()->rotation()), 5.0f, 1e-3);
    EXPECT_EQ(grid->transform()->position(), glm::vec3(1, 2, 0));
    grid->StopRotation();
    app.Step(10);
    EXPECT_NEAR(ZAngleDegrees(grid->transform()->rotation()), 5.0f, 1e-3);
}

struct BlurCase {
    const char* stored;  // null: no key
    bool setting;
};
// Streaming a null char pointer is undefined behaviour, so the case without a key prints words
// instead.
void PrintTo(const BlurCase& c, std::ostream* os) { *os << (c.stored ? c.stored : "nothing stored"); }

class CameraFx : public ::testing::TestWithParam<BlurCase> {};

TEST_P(CameraFx, ReadsTheSettingButAlwaysSwitchesTheBlurOff) {
    struct Blur : Component {};
    test::TestApp app;
    // Stored before Load, since no frame is stepped afterwards and the component has read it by
    // the time Load returns.
    if (GetParam().stored) app.store().SetString("KEY_IsMotionBlurEnabled", GetParam().stored);
    CameraFxMgr* fx = nullptr;
    Blur* blur = nullptr;
    app.Load([&](Scene& s) {
        Camera* cam = worldtest::AddCamera(s);
        blur = cam->gameObject()->AddComponent<Blur>();
        fx = cam->gameObject()->AddComponent<CameraFxMgr>();
        fx->motionBlur = blur;
    });
    // Of the four cases only "True" counts as true; "maybe" and a missing key both end up false.
    EXPECT_EQ(fx->enableMotionBlur, GetParam().setting);
    EXPECT_FALSE(blur->enabled());
}

INSTANTIATE_TEST_SUITE_P(Stored, CameraFx,
                         ::testing::Values(BlurCase{"True", true}, BlurCase{"false", false}, BlurCase{nullptr, false},
                                           BlurCase{"maybe", false}));
