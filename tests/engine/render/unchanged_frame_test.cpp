#include <gtest/gtest.h>

#include <functional>

#include "RenderHarness.hpp"
#include "engine/app/FramePacer.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/DrawRecording.hpp"
#include "engine/render/ShapeRenderer.hpp"

using namespace engine;

namespace {
using Calls = std::function<void(RenderContext&)>;

// One of each drawing call.
void EveryCall(RenderContext& c) {
    c.FillRect({1, 2, 3, 4}, Color(0.1f, 0.2f, 0.3f), 2, 15);
    c.StrokeRect({5, 6, 7, 8}, Color::White(), 1.5f, 3, 0);
    c.FillCircle({9, 10}, 11, Color::Black());
    c.StrokeCircle({12, 13}, 14, Color(1, 0, 0), 2);
    c.VerticalGradient({0, 0, 50, 60}, Color(0, 0, 1), Color(0, 1, 0));
    c.FillRectGradient({1, 1, 20, 20}, Color(0, 0, 1), Color(1, 1, 0), 4, 30);
    c.DrawPicture("ui/star.png", {3, 3, 16, 16}, Color(1, 1, 1, 0.5f), 45);
    c.PushClip({0, 0, 100, 40});
    c.DrawText("Play", "bold", 24, {50, 20}, TextAnchor::MiddleCenter, Color::White(), 5);
    c.DrawTextGlow("Play", "bold", 24, {50, 20}, TextAnchor::MiddleCenter, Color(1, 1, 0), 6);
    c.PrepareText("Next", "regular", 18);
    c.PopClip();
    RenderContext::BoxLook look;
    look.size = {40, 40};
    look.radius = 6;
    look.bottom = Color(0.5f, 0.5f, 0.5f);
    look.top = Color(0.7f, 0.7f, 0.7f);
    look.gradient = true;
    look.outline = Color::Black();
    look.border = 2;
    c.DrawBox(look, {70, 70}, 12);
}

DrawRecording Recorded(const Calls& calls) {
    DrawRecording r;
    r.Begin(nullptr);
    calls(r);
    return r;
}

// Fills the screen with a colour that a test changes.
class Backdrop : public Drawable {
public:
    Color color = Color(0.2f, 0.4f, 0.6f);
    bool IsOverlay() const override { return true; }
    void Draw(RenderContext& ctx, const Camera&) override { ctx.FillRect({0, 0, 64, 64}, color); }
};
}  // namespace

TEST(DrawRecording, ReplaysEveryCallAsRecorded) {
    const DrawRecording original = Recorded(EveryCall);
    EXPECT_EQ(original.calls(), 12);
    DrawRecording copy;
    copy.Begin(nullptr);
    original.Replay(copy);
    EXPECT_TRUE(copy == original);
}

TEST(DrawRecording, AnyDifferenceInAFrameIsSeen) {
    const DrawRecording base = Recorded(EveryCall);
    const struct {
        const char* name;
        Calls calls;
    } cases[] = {
        {"a call more", [](RenderContext& c) { EveryCall(c), c.PopClip(); }},
        {"a rectangle moved", [](RenderContext& c) { EveryCall(c), c.FillRect({1, 2, 3, 4}, Color(0.1f, 0.2f, 0.3f), 2, 15); }},
        {"a text changed", [](RenderContext& c) {
             c.DrawText("Pla", "bold", 24, {50, 20}, TextAnchor::MiddleCenter, Color::White(), 5);
         }},
        {"a note", [](RenderContext& c) {
             EveryCall(c);
             static_cast<DrawRecording&>(c).Note(glm::ivec2(3, 4));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Recorded(c.calls) == base);
    }
    // The same calls in two recordings, one reused: equal.
    DrawRecording reused = Recorded([](RenderContext& c) { c.FillCircle({1, 1}, 3, Color::White()); });
    reused.Begin(nullptr);
    EveryCall(reused);
    EXPECT_TRUE(reused == base);
    DrawRecording noted = Recorded(EveryCall), notedAgain = Recorded(EveryCall);
    noted.Note(glm::ivec2(3, 4));
    notedAgain.Note(glm::ivec2(3, 5));
    EXPECT_FALSE(noted == notedAgain);
}

TEST(UnchangedFrame, IsNotDrawnAgainUntilSomethingChanges) {
    Backdrop* backdrop = nullptr;
    RenderHarness h([&backdrop](Scene& s) {
        AddCamera(s);
        backdrop = s.CreateGameObject("Backdrop")->AddComponent<Backdrop>();
    });
    h.Frames(2);
    SdlPlatform& p = h.platform();
    const struct {
        const char* name;
        std::function<void()> change;
        uint64_t presents;  // over the next three frames
    } cases[] = {
        {"nothing", [] {}, 0},
        {"a colour", [&] { backdrop->color = Color(1, 0, 0); }, 1},
        {"the camera's background", [&] { Camera::main()->SetBackgroundColor({0.3f, 0.1f, 0.1f, 1}); }, 1},
        {"the window shown again", [&] {
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             bool quit = false;
             p.HandleEvent(e, quit);
         }, 1},
        {"unused pictures to drop", [&] { p.ReleaseUnusedAssets(); }, 1},
        {"a screenshot drawn in between", [&] { h.app().RequestScreenshot(::testing::TempDir() + "unchanged_frame.png"); }, 1},
        {"the drawable disabled", [&] { backdrop->SetEnabled(false); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = p.presents();
        c.change();
        h.Frames(3);
        EXPECT_EQ(p.presents() - before, c.presents);
    }
    std::filesystem::remove(::testing::TempDir() + "unchanged_frame.png");
}

TEST(FramePacer, WaitsOutThePeriodUnlessTheDisplayHeldTheFrame) {
    const struct {
        const char* name;
        bool presentedWithVsync;
        double begun, now, wait;
    } cases[] = {
        {"nothing presented, early", false, 1.0, 1.004, 0.010},
        {"nothing presented, just in time", false, 1.0, 1.014, 0.0},
        {"nothing presented, late", false, 1.0, 1.030, 0.0},
        {"held by vsync", true, 1.0, 1.0135, 0.0},
        {"present returned at once", true, 1.0, 1.002, 0.011},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(0.014);
        EXPECT_EQ(pacer.WaitBefore(c.now), 0.0) << "the first frame waits for nothing";
        pacer.Begin(c.begun);
        pacer.FrameDone(c.presentedWithVsync);
        EXPECT_NEAR(pacer.WaitBefore(c.now), c.wait, 1e-9);
    }
}
