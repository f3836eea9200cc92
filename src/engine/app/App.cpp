/*
 * Runs the engine frame by frame. Frame reads input, advances the global Time, steps and updates
 * the active scene, renders, saves screenshots, and last applies destroys and scene changes. A
 * closed window, Quit, a limit or a termination signal ends up in one quit flag, which makes Frame
 * return false; Run then calls Shutdown. The constructor resets the process-wide Time, Input,
 * Random and Screen, so building a second App restarts them for the first one too.
 */
#include "engine/app/App.hpp"
#include "engine/app/WebPage.hpp"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <signal.h>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/Screen.hpp"

namespace engine {
namespace {
// The app constructed last; its destructor clears this only if no later app has taken the place.
App* g_current = nullptr;

std::atomic<int> g_termination{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// Only a flag: the frame loop does the quitting. The second signal is not caught again.
extern "C" void OnTerminationSignal(int sig) {
    // The first SIGINT swaps 0 for 2 and is only noted. A SIGTERM after it gets the 2 back, so it
    // restores its own default action and is raised again.
    if (g_termination.exchange(sig) != 0) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);  // delivered as soon as this handler returns
    }
}
}  // namespace

App* App::Current() { return g_current; }

void App::QuitOnTerminationSignals() {
    if (web::kInBrowser) return;  // a page gets no signals: it is closed, and the page keeps the store
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {  // SIGHUP: the terminal was closed
        struct sigaction old {};
        // A null new action only queries the present one. Under nohup, SIGHUP is found ignored and
        // left so.
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        // System calls that the signal interrupts resume where they can instead of failing with
        // EINTR, so the frame in progress can finish its work.
        action.sa_flags = SA_RESTART;
        sigaction(sig, &action, nullptr);
    }
}

int App::TerminationSignal() { return g_termination.load(); }

App::App(AppOptions options, std::unique_ptr<Platform> platform)
    : options_(std::move(options)), platform_(std::move(platform)), script_(std::make_unique<InputScript>()) {
    if (!platform_) platform_ = std::make_unique<NullPlatform>();
    if (options_.headless && options_.fixedDelta <= 0) options_.fixedDelta = 1.0 / 60.0;
    Time::Reset();
    Input::Reset();
    Random::InitState(options_.seed);
    Screen::Set(options_.screenWidth, options_.screenHeight);
    shots_ = options_.screenshots;
    // Earliest first, since TakeScreenshots looks only at the front.
    std::sort(shots_.begin(), shots_.end(), [](auto& a, auto& b) { return a.at < b.at; });
    g_current = this;
}

App::~App() {
    Shutdown();
    if (g_current == this) g_current = nullptr;
}

void App::SetPlatform(std::unique_ptr<Platform> p) { platform_ = std::move(p); }

void App::RequestScreenshot(std::filesystem::path file) { requestedShots_.push_back(std::move(file)); }

void App::AdvanceTime() {
    double dt;
    if (deltaSource_) {
        // The count goes up further down, so the frame now beginning is one past it.
        dt = deltaSource_(Time::frameCount + 1);
    } else if (options_.fixedDelta > 0) {
        dt = options_.fixedDelta;
    } else {
        double now = platform_->NowSeconds();
        // The first reading has nothing to be measured against and counts as one frame of 1/60 s.
        dt = lastNow_ < 0 ? 1.0 / 60.0 : now - lastNow_;
        lastNow_ = now;
    }
    // A clock that steps back gives 0, and a long stall is cut to the maximum, so unscaled time
    // then falls behind the real clock. Recorded and fixed deltas are clamped as well.
    dt = std::clamp(dt, 0.0, Time::maximumDeltaTime);
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;
}

bool App::Frame() {
    if (shutDown_) return false;
    beginFrame_.Invoke();
    // 1. input
    Input::BeginFrame(Time::unscaledTime);
    bool closed = false;
    platform_->PollEvents(closed);
    if (closed) quit_ = true;
    // The script runs before the clock moves, so it gets the number and, with a fixed delta, the
    // time this frame is about to have: 1 and 1/60 in the first frame.
    script_->Apply(Time::frameCount + 1, Time::unscaledTime + (options_.fixedDelta > 0 ? options_.fixedDelta : 0));
    // 2. time
    AdvanceTime();
    Scene* scene = SceneManager::GetActiveScene();
    if (scene) {
        // 3. fixed steps of game time
        const double frameDelta = Time::deltaTime;
        Time::inFixedStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        // Whatever does not fill a step waits for later frames: with a step of 0.02 and a first
        // frame of 0.05, two steps run and 0.01 is left over.
        while (TimeReached(Time::time, Time::fixedTime + Time::fixedDeltaTime)) {
            Time::fixedTime += Time::fixedDeltaTime;
            scene->FixedStep();
        }
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
        // 4 to 8
        scene->RunPendingStarts();
        scene->RunUpdate();
        scene->RunRoutines();
        scene->RunLateUpdate();
        scene->RunOnGUI();
    }
    // 9. render
    platform_->Render(scene);
    TakeScreenshots();
    // 10. end of frame
    if (scene) scene->EndOfFrame();
    // Comes after the last use of `scene`, which a change may unload.
    SceneManager::ApplyPendingChange();
    endOfFrame_.Invoke();

    // Tested after the frame's work, so even a limit of 0 lets one frame run.
    if (options_.maxFrames >= 0 && Time::frameCount >= options_.maxFrames) quit_ = true;
    if (options_.maxSeconds >= 0 && TimeReached(Time::unscaledTime, options_.maxSeconds)) quit_ = true;
    if (TerminationSignal() != 0) quit_ = true;
    return !quit_;
}

void App::TakeScreenshots() {
    for (auto& f : requestedShots_) {
        if (platform_->SaveScreenshot(f)) ++shotsWritten_;
    }
    // A shot that failed is dropped, not tried again; the same goes for the timed ones below.
    requestedShots_.clear();
    while (!shots_.empty() && TimeReached(Time::unscaledTime, shots_.front().at)) {
        if (platform_->SaveScreenshot(shots_.front().file)) {
            ++shotsWritten_;
            Log::Infof("screenshot written: {}", shots_.front().file.string());
        }
        shots_.erase(shots_.begin());
    }
}

int App::Run() {
    while (Frame()) {
    }
    Shutdown();
    return 0;
}

void App::Shutdown() {
    if (shutDown_) return;
    // Set before the hooks run, so a hook that calls Shutdown again returns at once.
    shutDown_ = true;
    SceneManager::UnloadActive();
    shutdown_.Invoke();
}

}  // namespace engine
