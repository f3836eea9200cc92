// The player's options for reduced motion, the relaxed game and sound captions, as a game meets them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "persistence/kPrefs.hpp"
#include "world/CameraFxMgr.hpp"
#include "notify/ScrollingTextEffect.hpp"
#include "persistence/AccessOptions.hpp"
#include "support/GameSceneFixture.hpp"

using play::PlayTest;

namespace {

const std::string kWords = "CAT\nACT\nTAC\n";

// VORNEL_REDUCED_MOTION for one test, put back after it.
struct SystemAsks {
    explicit SystemAsks(bool on) {
        if (const char* v = std::getenv("VORNEL_REDUCED_MOTION")) old = v;
        if (on) setenv("VORNEL_REDUCED_MOTION", "1", 1);
        else unsetenv("VORNEL_REDUCED_MOTION");
    }
    ~SystemAsks() {
        if (old) setenv("VORNEL_REDUCED_MOTION", old->c_str(), 1);
        else unsetenv("VORNEL_REDUCED_MOTION");
    }
    std::optional<std::string> old;
};

struct MotionCase {
    const char* name;
    const char* stored;  // null: never set
    bool systemAsks;
    bool reduced;
};

class ReducedMotion : public PlayTest, public ::testing::WithParamInterface<MotionCase> {};

// A word spelled and entered punches each cube as it is selected and shakes the camera as each goes.
TEST_P(ReducedMotion, NoShakeAndNoPunchWhileReduced) {
    const MotionCase& c = GetParam();
    SystemAsks system(c.systemAsks);
    if (c.stored) app.store().SetString(AccessOptions::ReducedMotionKey, c.stored);
    Load(kWords);
    EXPECT_EQ(AccessOptions::ReducedMotion(), c.reduced);
    auto cubes = PlaceHeldRow(u"CAT");
    engine::Camera* cam = engine::Camera::main();
    const glm::vec3 rest = cam->transform()->position();
    std::vector<engine::Ref<engine::GameObject>> faces;
    for (auto* cube : cubes) faces.emplace_back(cube->GetComponent<Alphabet>()->alphabetChild.Get());
    const float restScale = faces[0]->transform()->localScale().x;
    float furthest = 0, punched = 0;
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            furthest = std::max(furthest, glm::length(cam->transform()->position() - rest));
            for (auto& face : faces)
                if (engine::GameObject* child = face.Get())
                    punched = std::max(punched, std::abs(child->transform()->localScale().x - restScale));
        }
    };
    for (auto* cube : cubes) {
        app.TapWorld(glm::vec2(KeyboardSelection::CubeCentre(cube)));
        watch(2);
    }
    watch(10);
    ASSERT_EQ(Word(), "CAT");
    PressEnter();
    watch(90);
    ASSERT_EQ(game->curGameCorrectWords, 1);
    if (c.reduced) {
        EXPECT_EQ(furthest, 0.0f);
        EXPECT_EQ(punched, 0.0f);
    } else {
        EXPECT_GT(furthest, 0.0f);
        EXPECT_GT(punched, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, ReducedMotion,
                         ::testing::Values(MotionCase{"Off", "False", false, false},
                                           MotionCase{"On", "True", false, true},
                                           MotionCase{"OnAnyCase", " true ", false, true},
                                           MotionCase{"NeverSetFollowsTheSystem", nullptr, true, true},
                                           MotionCase{"NeverSetNoRequest", nullptr, false, false},
                                           MotionCase{"ThePlayersOffBeatsTheSystem", "False", true, false},
                                           MotionCase{"BadValueRefusedFollowsTheSystem", "maybe", false, false},
                                           MotionCase{"BadValueRefusedSystemAsks", "sometimes", true, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PlayTest, ReducedMotionSetDuringAShakePutsTheCameraBackAtOnce) {
    SystemAsks system(false);
    Load(kWords);
    engine::Camera* cam = engine::Camera::main();
    const glm::vec3 rest = cam->transform()->position();
    CameraFxMgr* fx = CameraFxMgr::ForMainCamera();
    ASSERT_NE(fx, nullptr);
    fx->Shake(0.3f, 1.0f);
    Frames(3);
    ASSERT_NE(cam->transform()->position(), rest);
    kPrefs::SetBoolean(AccessOptions::ReducedMotionKey, true);
    Frames(1);
    EXPECT_EQ(cam->transform()->position(), rest);
    fx->Shake(0.3f, 1.0f);
    Frames(10);
    EXPECT_EQ(cam->transform()->position(), rest);
}

// The marquee's texts take turns standing still, fading in and out, instead of passing by.
TEST(ReducedMotionMarquee, TextsTakeTurnsStandingStill) {
    SystemAsks system(false);
    test::TestApp app;
    engine::Label* label = nullptr;
    ScrollingTextEffect* marquee = nullptr;
    app.Load([&](engine::Scene& s) {
        auto* canvas = engine::UIFactory::CreateCanvas(s);
        label = engine::UIFactory::CreateLabel(s, canvas->transform(), "Tips", "", 24, engine::Color::White(), {400, 40});
        marquee = label->gameObject()->AddComponent<ScrollingTextEffect>();
        marquee->maxDisplayText = 30;
        marquee->TextsToScroll = {"one tip", "another tip"};
        marquee->uiLabel_Output = engine::Ref<engine::Label>(label);
    });
    // Scrolling: the text moves from step to step.
    app.Step(3);
    const float before = label->textOffsetX();
    app.Step(12);
    EXPECT_NE(label->textOffsetX(), before);
    // Applied from the next step: the first tip's turn ends, the next stands still.
    app.store().SetString(AccessOptions::ReducedMotionKey, "True");
    app.Step(8);
    EXPECT_EQ(marquee->textIndex(), 1u);
    const float still = label->textOffsetX();
    float lowest = 1, highest = 0;
    const int turnFrames = static_cast<int>(marquee->holdSeconds * 60) - 12;
    for (int i = 0; i < turnFrames; ++i) {
        app.Step(1);
        EXPECT_EQ(label->textOffsetX(), still);
        lowest = std::min(lowest, label->color().a);
        highest = std::max(highest, label->color().a);
    }
    EXPECT_EQ(marquee->textIndex(), 1u);
    EXPECT_LT(lowest, 0.5f) << "it fades in";
    EXPECT_EQ(highest, 1.0f) << "and stands at full strength";
    app.Step(30);
    EXPECT_EQ(marquee->textIndex(), 0u) << "then the next takes its turn";
}

}  // namespace
