#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/TestApp.hpp"
#include "world/BoundaryWalls.hpp"
#include "world/TopWall.hpp"
#include "support/GameSceneFixture.hpp"

using namespace engine;

struct FloorCase {
    const char* name;
    float barHeight;  // canvas units; < 0: no bar
    float canvasScale;
    float floorPixel;  // the screen row the floor should sit on
};
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class WallFitting : public ::testing::TestWithParam<FloorCase> {};

TEST_P(WallFitting, SidesOnTheScreenEdgesTopOnTheTopAndTheFloorOnTheBar) {
    test::TestApp app;
    BoundaryWalls* walls = nullptr;
    app.Load([&](Scene& s) {
        worldtest::AddCamera(s);
        worldtest::BottomBar bar;
        if (GetParam().barHeight >= 0) bar = worldtest::AddBottomBar(s, GetParam().barHeight, GetParam().canvasScale);
        walls = BuildPlayFieldBounds(s, bar.bar, bar.canvas);
        // Left wall placed off its line; the right one must copy its height and depth.
        walls->wallLeft->SetLocalPosition({-1.0f, 3.0f, 1.0f});
        walls->wallRight->SetLocalPosition({1.0f, 0.0f, 0.0f});
    });
    Camera* cam = Camera::main();
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    EXPECT_FLOAT_EQ(walls->wallBottom->position().y, cam->ScreenToWorldPoint({0, GetParam().floorPixel, 0}).y);
    EXPECT_FLOAT_EQ(walls->m_WallTop->position().y, cam->ScreenToWorldPoint({0, h, 0}).y);
    EXPECT_FLOAT_EQ(walls->m_WallTop->position().x, 0.0f);
    // The sides stand just inside the edges, by the reach of a selected letter's glow.
    EXPECT_GT(walls->m_SideInset, Alphabet::kHaloWidth);
    EXPECT_FLOAT_EQ(walls->wallLeft->position().x, cam->ScreenToWorldPoint({0, 0, 0}).x + walls->m_SideInset);
    EXPECT_FLOAT_EQ(walls->wallRight->position().x, cam->ScreenToWorldPoint({w, 0, 0}).x - walls->m_SideInset);
    EXPECT_EQ(walls->wallLeft->position().y, 3.0f);
    EXPECT_EQ(walls->wallRight->position().y, 3.0f);
    EXPECT_EQ(walls->wallRight->position().z, 1.0f);
    EXPECT_EQ(app.log().Count(LogLevel::Warning, "no bottom bar"), GetParam().barHeight < 0 ? 1 : 0);

    // Fitted once: a later change of the bar moves nothing.
    const float floorY = walls->wallBottom->position().y;
    app.Step(5);
    EXPECT_EQ(walls->wallBottom->position().y, floorY);
}

INSTANTIATE_TEST_SUITE_P(Bars, WallFitting,
                         ::testing::Values(FloorCase{"Bar150Scaled2", 150, 2.0f, 300}, FloorCase{"Bar150Unscaled", 150, 1.0f, 150},
                                           FloorCase{"NoBar", -1, 1.0f, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PlayFieldBounds, TopWallIsATriggerWithItsTimerAndTheOthersAreSolid) {
    test::TestApp app;
    BoundaryWalls* walls = nullptr;
    app.Load([&](Scene& s) {
        worldtest::AddCamera(s);
        walls = BuildPlayFieldBounds(s, nullptr, nullptr);
    });
    EXPECT_TRUE(walls->m_WallTop->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_NE(walls->m_WallTop->GetComponent<TopWall>(), nullptr);
    for (Transform* t : {walls->wallBottom.Get(), walls->wallLeft.Get(), walls->wallRight.Get()})
        EXPECT_FALSE(t->GetComponent<BoxCollider>()->isTrigger()) << t->gameObject()->name();
    // The walls' inner faces are the fitted lines: a ray from the middle stops exactly on each
    // (from the first physics step on).
    app.RunFor(0.1);
    const float left = walls->wallLeft->position().x, right = walls->wallRight->position().x;
    auto hitL = Physics::Raycast({0, 0}, {-1, 0}, 20, false);
    auto hitR = Physics::Raycast({0, 0}, {1, 0}, 20, false);
    auto hitB = Physics::Raycast({0, 0}, {0, -1}, 20, false);
    ASSERT_TRUE(hitL && hitR && hitB);
    EXPECT_NEAR(hitL->point.x, left, 0.02f);
    EXPECT_NEAR(hitR->point.x, right, 0.02f);
    EXPECT_NEAR(hitB->point.y, walls->wallBottom->position().y, 0.02f);
}
