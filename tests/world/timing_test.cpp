// The world's timers at the frame rates players run: each acts on the frame exact arithmetic gives, not
// a frame early or late through summed frame times or float constants.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/TestApp.hpp"
#include "world/PowerupBomb.hpp"
#include "world/PowerupTimeBase.hpp"
#include "world/RayCaster.hpp"
#include "support/GameSceneFixture.hpp"

using namespace engine;

namespace {

// Runs each test at one whole-number frame rate. Expected frames are worked out in integers, so
// the expectation carries none of the rounding that summed frame times could bring.
class AtFps : public ::testing::TestWithParam<int> {
protected:
    int fps() const { return GetParam(); }
    // Frames (from 1) until a timer of more than num/den seconds fires: the count before its frame passes it.
    int TimerFrame(int num, int den = 1) const { return num * fps() / den + 2; }
    // Frames after a wait of num/den seconds began until it ends: the first frame at or past the limit.
    int WaitFrames(int num, int den = 1) const { return (num * fps() + den - 1) / den; }
};

std::string FpsName(const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; }

// At 30 fps TimerFrame(3, 2) is 90 / 2 + 2 = 47: 45 frames make exactly 1.5 s, which is not yet
// past the limit, one more passes it, and one more again is needed because the timer is compared
// before it counts its own frame.
TEST_P(AtFps, ExplosionGoesOnTheFirstFramePastOneAndAHalfSeconds) {
    test::TestApp app(7, 1.0 / fps());
    app.Load([](Scene& s) { worldtest::AddCamera(s); });
    Ref<GameObject> ex = Instantiate(MakeExplosionTemplate(), {0, 0, 0});
    const int last = TimerFrame(3, 2);
    app.Step(last - 1);
    EXPECT_TRUE(ex) << "frame " << last - 1;
    app.Step(1);
    EXPECT_FALSE(ex) << "frame " << last;
}

// The same strict limit as the explosion: at 60 fps, 8 * 60 + 2 = 482, with the game still in PLAY
// after step 481.
TEST_P(AtFps, SensorRayEndsTheGameOnTheFirstFramePastEightSeconds) {
    test::TestApp app(1, 1.0 / fps());
    GameManagerVornel* game = nullptr;
    RayCaster* ray = nullptr;
    Scene& s = app.Load([&](Scene& sc) {
        worldtest::AddCamera(sc);
        game = sc.CreateGameObject("GameManager")->AddComponent<GameManagerVornel>();
        game->textResource_Dictionary = std::make_shared<const std::string>("CAT\n");
        ray = sc.CreateGameObject("RayCaster")->AddComponent<RayCaster>();
    });
    // Read after Load, once the scene has its camera. Taking the top edge from the camera keeps
    // the block one unit below it whatever the screen size.
    const glm::vec3 corner = Camera::main()->ScreenToWorldPoint({0, static_cast<float>(Screen::height), 0});
    GameObject* block = s.CreateGameObject("Alphabate_E");
    block->SetTag("alphabet");
    block->transform()->SetPosition({1.0f, corner.y - 1.0f, 0});
    block->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f});
    const int last = TimerFrame(8);
    app.Step(last - 1);
    EXPECT_EQ(game->GetCurrentGameState(), GameState::PLAY) << "frame " << last - 1;
    app.Step(1);
    EXPECT_EQ(game->GetCurrentGameState(), GameState::LOSS) << "frame " << last;
}

TEST_P(AtFps, BombBlowsUpOnTheFirstFrameOfItsFuse) {
    test::TestApp app(1, 1.0 / fps());
    app.Load([](Scene& s) { worldtest::AddCamera(s); });
    Ref<GameObject> bomb = Instantiate(MakePowerupTemplate(PowerupKind::Bomb), {0, 0, 0});
    app.Step(3);
    // Called between steps, so the next Step is frame 1 of the wait; the three settling frames
    // above do not count.
    bomb->GetComponent<PowerupBomb>()->ActivatePowerup();
    // 9/20 s is 11.25 frames at 25 fps, which rounds up to 12; at 60 fps it is exactly 27 and
    // stays 27.
    const int frames = WaitFrames(9, 20);  // 0.15 s swell + 0.3 s
    app.Step(frames - 1);
    EXPECT_TRUE(bomb) << frames - 1 << " frames";
    app.Step(1);
    EXPECT_FALSE(bomb) << frames << " frames";
}


// Both kinds get a fresh app, so neither starts with the clock or scene the other left.
TEST_P(AtFps, TimePowerupsGoZeroPointEightSecondsAfterTheirTenRealSeconds) {
    for (PowerupKind kind : {PowerupKind::FastTime, PowerupKind::SlowTime}) {
        SCOPED_TRACE(std::string(PowerupTemplateName(kind)));
        test::TestApp app(1, 1.0 / fps());
        app.Load([](Scene& s) { worldtest::AddCamera(s); });
        Ref<GameObject> go = Instantiate(MakePowerupTemplate(kind), {0, 0, 0});
        app.Step(3);
        auto* p = go->GetComponent<PowerupTimeBase>();
        ASSERT_NE(p, nullptr);
        p->ActivatePowerup();
        // Counted in frames of 1/fps, whatever timeScale is meanwhile: 250 at 25 fps.
        const int restore = WaitFrames(10);
        app.Step(restore - 1);
        EXPECT_TRUE(p->IsEffectRunning());
        app.Step(1);
        EXPECT_FALSE(p->IsEffectRunning());
        EXPECT_DOUBLE_EQ(Time::timeScale, 1.0);
        // This wait starts on the step that restored the time scale, so its frames are counted
        // from there: 0.8 s at 144 fps is 115.2, hence 116.
        const int shrink = WaitFrames(4, 5);
        app.Step(shrink - 1);
        EXPECT_TRUE(go) << shrink - 1 << " frames after the restoring step";
        app.Step(1);
        EXPECT_FALSE(go) << shrink << " frames after the restoring step";
    }
}

// The rates cover waits that end exactly on a frame and waits that end between two, so both sides
// of the rounding are tested.
INSTANTIATE_TEST_SUITE_P(Rates, AtFps, ::testing::Values(25, 30, 60, 144), FpsName);

}  // namespace
