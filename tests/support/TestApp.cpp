/*
 * Boots a headless engine for one test, drives it frame by frame and puts the process-wide state
 * back at the end. The constructor copies the global values before anything can change them, and
 * opens the preference store before the app. All the stepping methods advance time through
 * App::Frame, and the input methods only queue script events for frame() + 1, so a tap has no
 * effect until a test steps again.
 */
#include "support/TestApp.hpp"

#include "settings/Language.hpp"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/TextMetrics.hpp"
#include "scenes/Theme.hpp"
#include "world/Alphabet.hpp"

namespace test {
namespace {
// The process id keeps test programs running side by side apart, and the counter does the same for
// several apps within one process: -0, then -1. The remove_all clears what an earlier process with
// the same id may have left.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("vornel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

TestApp::TestApp(uint64_t seed, double dt)
    : gravity_(engine::Physics::gravity()),
      timeScale_(engine::Time::timeScale),
      letterDrag_(Alphabet::rigidBodyDrag),
      dir_(MakeTempDir()) {
    engine::Log::SetMinimumStderrLevel(engine::LogLevel::Warning);
    // Nothing of the user's: data and config folders point into the private folder.
    ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    engine::SceneManager::Reset();
    engine::TextMetrics::SetAssetRoot(VORNEL_SOURCE_ASSETS);
    // Tests that want the real OpenAL device open it themselves.
    if (!engine::AudioDevice::initialized()) engine::AudioDevice::Init(true);
    engine::AppOptions o;
    o.headless = true;
    o.fixedDelta = dt;
    o.seed = seed;
    store_ = engine::PreferenceStore::Open(storePath());
    engine::PreferenceStore::SetCurrent(store_.get());
    app_ = std::make_unique<engine::App>(o);
    app_->onBeginFrame().Add([] { engine::HttpClient::Instance().Poll(); });
    // Reads store_ afresh at each end of frame, so the callback still commits to the right store
    // after ReopenStore has swapped it.
    app_->onEndOfFrame().Add([this] { store_->Commit(); });
    log_.Clear();  // the harness's own start-up lines are not the test's
}

void TestApp::ReopenStore() {
    store_->Commit();
    // The current pointer is cleared before the store dies, and the old store is closed before its
    // file is opened again. References obtained from store() earlier are dangling after this.
    engine::PreferenceStore::SetCurrent(nullptr);
    store_.reset();
    store_ = engine::PreferenceStore::Open(storePath());
    engine::PreferenceStore::SetCurrent(store_.get());
}

TestApp::~TestApp() {
    // The app goes first, while the store is still open and current, so the Commit below also
    // covers what is written during shutdown.
    app_->Shutdown();
    app_.reset();
    store_->Commit();
    engine::PreferenceStore::SetCurrent(nullptr);
    store_.reset();
    engine::SceneManager::Reset();
    engine::Physics::SetGravity(gravity_);
    engine::Time::timeScale = timeScale_;
    Alphabet::SetDrag(letterDrag_);
    Language::Set("en");  // a test that switched the interface's language leaves English behind
    // The look a test chose goes with it (no scene is left to re-colour).
    Theme::SetPalette(0);
    Theme::SetTextScale(1.0f);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

engine::Scene& TestApp::Load(std::function<void(engine::Scene&)> builder, std::string name) {
    return LoadBuildList({{std::move(name), std::move(builder)}}, 0);
}

engine::Scene& TestApp::LoadBuildList(std::vector<engine::SceneManager::Entry> list, int index) {
    engine::SceneManager::SetBuildList(std::move(list));
    engine::SceneManager::LoadNow(index);
    return scene();
}

void TestApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Frame();
}

void TestApp::RunFor(double seconds) {
    const double end = engine::Time::time + seconds;
    int guard = 0;
    // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost one frame
    // too many. Under a time scale of 0 the end is never reached, so the loop gives up after
    // 100000 frames.
    while (engine::Time::time + 1e-9 < end && guard++ < 10000000) {
        app_->Frame();
        if (engine::Time::timeScale <= 0 && guard > 100000) break;
    }
}

void TestApp::RunForUnscaled(double seconds) {
    const double end = engine::Time::unscaledTime + seconds;
    while (engine::Time::unscaledTime + 1e-9 < end) app_->Frame();
}

// The predicate is tested before each frame and once more after the last, so one that already
// holds steps no frame.
bool TestApp::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        app_->Frame();
    }
    return pred();
}

void TestApp::TapScreen(glm::vec2 screen) { app_->script().TapScreen(screen, frame() + 1); }
void TestApp::TapWorld(glm::vec2 world) { app_->script().TapWorld(world, frame() + 1); }
void TestApp::PressScreen(glm::vec2 screen) {
    app_->script().Add({engine::InputScript::Kind::PointerDown, frame() + 1, -1, screen, false});
}
void TestApp::ReleaseScreen(glm::vec2 screen) {
    app_->script().Add({engine::InputScript::Kind::PointerUp, frame() + 1, -1, screen, false});
}
void TestApp::PressKey(engine::KeyCode key) { app_->script().PressKey(key, frame() + 1); }
void TestApp::Type(const std::string& text) { app_->script().TypeText(text, frame() + 1); }

}  // namespace test
