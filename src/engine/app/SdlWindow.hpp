#pragma once
#include <cstdint>
#include <string>

#include "engine/render/Letterbox.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct SdlPlatformOptions;

// The SDL window (or an offscreen one) and its 2D renderer, and where the game screen sits in it. The
// constructor throws std::runtime_error with a readable message when SDL video, the window or the
// renderer cannot be started.
class SdlWindow {
public:
    explicit SdlWindow(const SdlPlatformOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Reads the window's size and sets Screen to the letterboxed game screen.
    void ApplyLayout();
    void ToggleFullscreen();
    // The window's pixels were lost or moved (shown again, resized): the next frame must be presented.
    void NoteDamage() { damaged_ = true; }
    bool TakeDamage() {
        const bool d = damaged_;
        damaged_ = false;
        return d;
    }
    // Seconds between refreshes of the window's display (1/60 when it does not say).
    double RefreshPeriod() const;

    const Letterbox& layout() const { return layout_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const std::string& rendererName() const { return rendererName_; }
    bool offscreen() const { return offscreen_; }
    bool vsync() const { return vsync_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    Letterbox layout_;
    int fieldWidth_, fieldHeight_;
    bool offscreen_;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool damaged_ = true;
};

}  // namespace engine
