#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/app/FramePacer.hpp"
#include "engine/app/Platform.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/DrawRecording.hpp"
#include "engine/render/Letterbox.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderContext;
class SdlWindow;
class SdlEventPump;
class Camera;

struct SdlPlatformOptions {
    // Offscreen: SDL's offscreen video driver and the software renderer, for screenshots without a
    // display. No events are read then.
    bool offscreen = false;
    int fieldWidth = 540;  // the play field's size; its aspect is kept
    int fieldHeight = 960;
    int windowWidth = 0;  // 0: the field's size, shrunk to fit the display
    int windowHeight = 0;
    bool vsync = true;
    // Offscreen: draw every frame (false: only screenshots draw, which is all a headless run needs).
    bool renderEveryFrame = true;
    // Offscreen: try SDL's accelerated renderer (EGL) before the software one.
    bool acceleratedOffscreen = false;
    // Draw and present every rendered frame, also one like the frame shown (benchmarks of drawing).
    bool presentUnchanged = false;
    // The window's title and icon (a PNG; empty or unreadable: the desktop's default icon).
    std::string title;
    std::filesystem::path icon;
};

// An SDL2 window (or an offscreen one) with a 2D renderer: events become Input, scenes are drawn
// letterboxed, screenshots are PNG files. The constructor throws std::runtime_error with a readable
// message when SDL, the window or the renderer cannot be started.
// A frame whose drawing calls are those of the frame shown last is not drawn or presented again (unless
// the window lost its pixels); a window's loop then sleeps until the display's next refresh or an event.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(SdlPlatformOptions options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollEvents(bool& quit) override;
    void Render(Scene* scene) override;
    bool SaveScreenshot(const std::filesystem::path& file) override;
    double NowSeconds() override;
    bool headless() const override { return options_.offscreen; }
    std::string Describe() const override;
    long TextRasterCount() const override;
    void ReleaseUnusedAssets() override;
    void PressBack() override;

    // Reads the window's size and sets Screen to the letterboxed game screen. Done by every PollEvents
    // and Render; call it after anything that resets Screen (the App does on construction).
    void ApplyLayout();
    // One SDL event into Input (public so tests can feed real SDL events).
    void HandleEvent(const SDL_Event& e, bool& quit);
    void ToggleFullscreen();

    const Letterbox& layout() const;
    SdlRenderContext& context() { return *ctx_; }
    SDL_Renderer* renderer() const;
    SDL_Window* window() const;
    const DrawList& drawList() const { return drawList_; }
    // Frames drawn and presented by Render (a frame like the one shown is not).
    uint64_t presents() const { return presents_; }

private:
    Camera& CameraFor(Scene* scene);
    // The scene's drawing calls of this frame, into `out`; Draw draws the one recorded last.
    void Record(Scene* scene, DrawRecording& out);
    void Draw(const DrawRecording& frame);

    SdlPlatformOptions options_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlRenderContext> ctx_;
    std::unique_ptr<SdlEventPump> pump_;
    std::unique_ptr<Scene> fallbackScene_;  // holds a camera for scenes that have none
    Camera* fallbackCamera_ = nullptr;
    DrawList drawList_;
    DrawRecording frame_, shown_;  // this frame's calls; those of the frame on screen
    glm::vec4 background_{0};  // the camera's, at the last Record
    bool shownValid_ = false;
    uint64_t presents_ = 0;
    FramePacer pacer_;
    uint64_t startCounter_ = 0;
};

}  // namespace engine
