#pragma once
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "support/NetworkSandbox.hpp"

namespace test {

// Boots the engine headless: fixed delta, a seed, a private temporary folder, log capture, no network
// (NetworkSandbox). Scenes are built from a builder or from a build list; frames are stepped by hand.
// The global values a game changes (gravity, time scale, the letters' shared drag) and the settings
// are put back as they were when it ends.
class TestApp {
public:
    explicit TestApp(uint64_t seed = 1, double dt = 1.0 / 60.0);
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    // One scene named `name` built by `builder`, loaded now.
    engine::Scene& Load(std::function<void(engine::Scene&)> builder, std::string name = "Test");
    // A whole build list; loads `index` now.
    engine::Scene& LoadBuildList(std::vector<engine::SceneManager::Entry> list, int index);
    engine::Scene& scene() { return *engine::SceneManager::GetActiveScene(); }

    void Step(int frames = 1);
    // Steps until game time has advanced by `seconds` (or a frame cap is hit under time scale 0).
    void RunFor(double seconds);
    void RunForUnscaled(double seconds);
    // Steps until pred() holds or maxFrames pass; returns whether it held.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 100000);

    // Input through the same path a player's takes, applied in the next frame.
    void TapScreen(glm::vec2 screen);
    void TapWorld(glm::vec2 world);
    void PressScreen(glm::vec2 screen);
    void ReleaseScreen(glm::vec2 screen);
    void PressKey(engine::KeyCode key);
    void Type(const std::string& text);

    engine::App& app() { return *app_; }
    // A store in the private folder, current while the app lives; committed at every end of frame.
    engine::PreferenceStore& store() { return *store_; }
    std::filesystem::path storePath() const { return dir_ / "prefs.sqlite3"; }
    // Closes and reopens the store file (what a restart of the program sees).
    void ReopenStore();
    engine::LogCapture& log() { return log_; }
    const std::filesystem::path& dir() const { return dir_; }
    int64_t frame() const { return engine::Time::frameCount; }

private:
    NetworkSandbox network_;
    glm::vec2 gravity_;
    double timeScale_;
    float letterDrag_;
    std::filesystem::path dir_;
    engine::LogCapture log_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::App> app_;
};

}  // namespace test
