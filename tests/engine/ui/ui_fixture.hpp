/*
 * Gives each test a fresh app, drives it one frame at a time with scripted pointer events, and
 * turns drawing into a list that can be checked. A test builds widgets under root() after SetUp,
 * sends input through the pointer helpers, and then reads the widgets or calls Draw. The helpers
 * stamp an event for the coming frame and run that frame themselves, so its effect can be checked
 * on return. Draw runs no frame; it shows the widgets as they stand.
 */
#pragma once
// Headless app with one empty scene, widgets built into it, and a render context that records draw calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/TextMetrics.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UIFactory.hpp"

namespace uitest {

using namespace engine;

// Records what widgets draw; nothing is rasterised.
class RecordingContext : public RenderContext {
public:
    // The overrides fill this by position, so the order of the fields matters: a new one belongs
    // at the end. Fields that a kind of call does not set keep their defaults.
    struct Call {
        std::string kind;  // "rect", "text", "picture", "circle", "clip", "unclip", ...
        ScreenRect rect;
        Color color;
        std::string text;
        std::string font;
        int size = 0;
        // Set for filled circles (the centre) and for text (where it is placed); other kinds leave
        // it at zero.
        glm::vec2 point{0};
    };
    std::vector<Call> calls;

    void FillRect(const ScreenRect& r, Color c, float, float) override { calls.push_back({"rect", r, c}); }
    void StrokeRect(const ScreenRect& r, Color c, float, float, float) override { calls.push_back({"stroke", r, c}); }
    void FillCircle(glm::vec2 centre, float, Color c) override {
        calls.push_back({"circle", {}, c, {}, {}, 0, centre});
    }
    void StrokeCircle(glm::vec2, float, Color c, float) override { calls.push_back({"strokecircle", {}, c}); }
    // Only the bottom colour is kept; the top one is dropped.
    void VerticalGradient(const ScreenRect& r, Color bottom, Color) override { calls.push_back({"gradient", r, bottom}); }
    void DrawPicture(std::string_view picture, const ScreenRect& r, Color tint, float) override {
        // The picture's name is stored in the text field, so tests read it from there.
        calls.push_back({"picture", r, tint, std::string(picture)});
    }
    void DrawText(std::string_view text, std::string_view font, int px, glm::vec2 at, TextAnchor, Color c,
                  float) override {
        calls.push_back({"text", {}, c, std::string(text), std::string(font), px, at});
    }
    glm::vec2 MeasureText(std::string_view text, std::string_view font, int px) override {
        // Measuring adds no call to the list and gives the sizes of TextMetrics, so text layout
        // does not depend on this recorder.
        return TextMetrics::Measure(text, font, px);
    }
    // Clips go into the same list as the drawing, so the order shows what was drawn between a clip
    // and its unclip.
    void PushClip(const ScreenRect& r) override { calls.push_back({"clip", r}); }
    void PopClip() override { calls.push_back({"unclip"}); }

    // Returns copies in drawing order, so the result stays valid after the context is gone, as in
    // Draw().Of("rect").
    std::vector<Call> Of(const std::string& kind) const {
        std::vector<Call> out;
        for (auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

class UiTest : public ::testing::Test {
protected:
    // The order matters: the scene manager is cleared before the app is made, the build list is
    // set before entry 0 is loaded from it, and the camera and canvas need the loaded scene. A
    // derived fixture calls this first. Tests may also call TearDown and SetUp again to start over
    // within one test.
    void SetUp() override {
        Log::SetStderrEnabled(false);
        SceneManager::Reset();
        AppOptions o;
        o.headless = true;
        o.screenWidth = width_;
        o.screenHeight = height_;
        app = std::make_unique<App>(o);
        SceneManager::SetBuildList({{"UI", [](Scene&) {}}});
        SceneManager::LoadNow(0);
        scene = SceneManager::GetActiveScene();
        camera = scene->CreateGameObject("Main Camera")->AddComponent<Camera>();
        canvas = UIFactory::CreateCanvas(*scene);
    }
    void TearDown() override {
        app.reset();
        SceneManager::Reset();
        Log::SetStderrEnabled(true);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    // Input goes through the app's script, the path a player's input takes.
    void Feed(InputScript::Kind kind, glm::vec2 p) {
        // The event is due in the next frame, so the single Frames() call below is what delivers
        // it.
        app->script().Add({kind, Time::frameCount + 1, -1, p});
        Frames();
    }
    void Down(glm::vec2 p) { Feed(InputScript::Kind::PointerDown, p); }
    void Up(glm::vec2 p) { Feed(InputScript::Kind::PointerUp, p); }
    void MoveTo(glm::vec2 p) { Feed(InputScript::Kind::PointerMove, p); }
    // Press at p in one frame, release at q in the next.
    void Drag(glm::vec2 p, glm::vec2 q) {
        // No move is sent between the two, so the release itself carries the pointer from p to q.
        Down(p);
        Up(q);
    }
    void Tap(glm::vec2 p) { Drag(p, p); }
    RecordingContext Draw() {
        // Each call starts with an empty list, so calls from an earlier Draw never mix in.
        RecordingContext ctx;
        std::vector<Canvas*> list;
        Canvas::InDrawOrder(*scene, list);
        for (Canvas* c : list) c->Draw(ctx, *camera);
        return ctx;
    }
    Transform* root() { return canvas->transform(); }
    // The component must sit on a widget with a RectTransform, because the cast is unchecked. A
    // rect at x 120 with width 300 gives 270.
    static glm::vec2 Centre(Component* c) {
        ScreenRect r = static_cast<RectTransform*>(c->transform())->GetScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    // Read once in SetUp, so a change afterwards does not resize the app. Tests write positions as
    // plain numbers for this size: {270, 480} is the centre.
    int width_ = 540, height_ = 960;
    std::unique_ptr<App> app;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
};

}  // namespace uitest
