#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Platform.hpp"
#include "engine/render/Letterbox.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Drawable;
class SdlRenderContext;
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
    // The window's title and icon (a PNG; empty or unreadable: the desktop's default icon).
    std::string title;
    std::filesystem::path icon;
};

// An SDL2 window (or an offscreen one) with a 2D renderer: events become Input, scenes are drawn
// letterboxed, screenshots are PNG files. The constructor throws std::runtime_error with a readable
// message when SDL, the window or the renderer cannot be started.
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

    // Reads the window's size and sets Screen to the letterboxed game screen. Done by every PollEvents
    // and Render; call it after anything that resets Screen (the App does on construction).
    void ApplyLayout();
    // One SDL event into Input (public so tests can feed real SDL events).
    void HandleEvent(const SDL_Event& e, bool& quit);
    void ToggleFullscreen();

    const Letterbox& layout() const { return layout_; }
    SdlRenderContext& context() { return *ctx_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }

private:
    struct Item {
        Drawable* drawable;
        int layer, order;
        uint32_t seq;
    };
    void DrawScene(Scene* scene);
    void Collect(Scene* scene);
    void DrawItems(bool overlay, const Camera& camera);
    int FingerIndex(int64_t sdlFinger, bool create);
    void ReleaseFinger(int64_t sdlFinger);

    SdlPlatformOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderContext> ctx_;
    std::unique_ptr<Scene> fallbackScene_;  // holds a camera for scenes that have none
    Camera* fallbackCamera_ = nullptr;
    Letterbox layout_;
    std::vector<Item> items_;
    std::string rendererName_;
    uint64_t startCounter_ = 0;
    bool videoStarted_ = false;
    struct Finger {
        int64_t sdlId;
        int index;
    };
    std::vector<Finger> fingers_;
    int64_t pointerFinger_ = -1;  // the first finger also moves the pointer
    bool pointerFingerActive_ = false;
    // Game controllers, opened as they are connected; their buttons become Input's pad buttons.
    std::vector<_SDL_GameController*> controllers_;
    bool controllersStarted_ = false;
};

}  // namespace engine
