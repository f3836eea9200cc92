#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Event.hpp"

namespace engine {

class Scene;

// What the app needs of a window system: events, rendering, screenshots, a clock.
class Platform {
public:
    virtual ~Platform() = default;
    // Feeds this frame's events into Input; sets quit when the user closes the app.
    virtual void PollEvents(bool& quit) = 0;
    virtual void Render(Scene* scene) = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    virtual double NowSeconds() = 0;
    virtual bool headless() const = 0;
    virtual std::string Describe() const = 0;
    // Number of text rasterisations done so far (a steady frame adds none).
    virtual long TextRasterCount() const { return 0; }
    // Asks the renderer to drop the cached text and pictures that the next rendered frame does not
    // draw (what no live object uses); nothing without a renderer.
    virtual void ReleaseUnusedAssets() {}
    // The device's back key (a browser's Back): pressed in the next frame's events, released in the one
    // after, as a real key is. Nothing where no events are read.
    virtual void PressBack() {}

    // Raised with true when the window is minimised, false when it is restored; a mere loss of focus
    // raises nothing. Static, so listeners need no platform at hand.
    static Event<bool>& Minimised() {
        static Event<bool> event;
        return event;
    }
};

// No window and no drawing; the screen keeps its configured size.
class NullPlatform : public Platform {
public:
    void PollEvents(bool& quit) override { (void)quit; }
    void Render(Scene*) override {}
    bool SaveScreenshot(const std::filesystem::path& file) override;
    double NowSeconds() override;
    bool headless() const override { return true; }
    std::string Describe() const override { return "null"; }
};

}  // namespace engine
