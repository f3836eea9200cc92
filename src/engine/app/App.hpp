#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/app/Platform.hpp"

namespace engine {

class InputScript;

struct AppOptions {
    bool headless = false;
    double fixedDelta = 0;     // > 0: every frame advances by exactly this (headless default 1/60)
    int64_t maxFrames = -1;    // quit after this many frames
    double maxSeconds = -1;    // quit after this much unscaled time
    uint64_t seed = 1;
    int screenWidth = 540;
    int screenHeight = 960;
    struct Shot {
        double at;  // unscaled seconds
        std::filesystem::path file;
    };
    std::vector<Shot> screenshots;
};

// The frame loop.
class App {
public:
    explicit App(AppOptions options, std::unique_ptr<Platform> platform = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    // From now on SIGTERM, SIGINT and SIGHUP are quit requests: the frame in progress finishes and the loop ends as
    // when the window closes. A second one ends the process at once, as the signal does by default. A signal
    // the process was started ignoring stays ignored.
    static void QuitOnTerminationSignals();
    // The signal that asked to quit; 0 while none has.
    static int TerminationSignal();

    // One frame in the engine's order. False once the app is quitting.
    bool Frame();
    // Frames until quit or a limit; then Shutdown. Returns the exit code.
    int Run();
    // Tears the scene down (destroy hooks run) and raises onShutdown once.
    void Shutdown();
    void Quit() { quit_ = true; }
    bool quitting() const { return quit_; }

    Platform& platform() { return *platform_; }
    void SetPlatform(std::unique_ptr<Platform> p);
    const AppOptions& options() const { return options_; }
    InputScript& script() { return *script_; }
    // Gives each frame's delta (by frame number) instead of the clock or the fixed delta: a replay of a
    // run whose deltas were recorded. Empty: the usual delta.
    void SetDeltaSource(std::function<double(int64_t frame)> source) { deltaSource_ = std::move(source); }
    // Requests a PNG of the next rendered frame.
    void RequestScreenshot(std::filesystem::path file);
    int screenshotsWritten() const { return shotsWritten_; }

    Event<>& onBeginFrame() { return beginFrame_; }  // before input: poll background work
    Event<>& onEndOfFrame() { return endOfFrame_; }  // after destroys and scene change: commit stores
    Event<>& onShutdown() { return shutdown_; }

private:
    void AdvanceTime();
    void TakeScreenshots();

    AppOptions options_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<InputScript> script_;
    std::function<double(int64_t)> deltaSource_;
    bool quit_ = false;
    bool shutDown_ = false;
    double lastNow_ = -1;
    std::vector<AppOptions::Shot> shots_;
    std::vector<std::filesystem::path> requestedShots_;
    int shotsWritten_ = 0;
    Event<> beginFrame_, endOfFrame_, shutdown_;
};

}  // namespace engine
