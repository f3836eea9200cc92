#include "app/Program.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "engine/core/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/device/Device.hpp"
#include "settings/Settings.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/render/SdlPlatform.hpp"
#include "engine/render/TextMetrics.hpp"
#include "app/Autoplay.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "app/GameSummary.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "scenes/BuildList.hpp"

using namespace engine;

namespace {
std::vector<Program::SummaryWriter>& Writers() {
    static std::vector<Program::SummaryWriter> w;
    return w;
}

// assets/ beside the working directory, else the source tree's (a developer running from build/).
std::filesystem::path FindAssets() {
    std::error_code ec;
    if (std::filesystem::is_directory("assets", ec)) return "assets";
    return VORNEL_SOURCE_ASSETS;
}

bool ParseShot(const std::string& arg, AppOptions::Shot& out, std::string& error) {
    auto colon = arg.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= arg.size()) {
        error = "--screenshot wants T:PATH (seconds, a colon, a file), got '" + arg + "'";
        return false;
    }
    try {
        size_t used = 0;
        out.at = std::stod(arg.substr(0, colon), &used);
        if (used != colon || out.at < 0) throw std::invalid_argument("time");
    } catch (...) {
        error = "--screenshot: '" + arg.substr(0, colon) + "' is not a time in seconds";
        return false;
    }
    out.file = arg.substr(colon + 1);
    return true;
}
}  // namespace

void Program::AddSummaryWriter(SummaryWriter w) { Writers().push_back(std::move(w)); }

int Program::Main(int argc, const char* const* argv) {
    CLI::App cli{"vornel: a physics word game"};
    AppOptions opt;
    bool summary = false;
    double seconds = -1;
    int64_t frames = -1;
    double dt = 0;
    std::string sceneArg;
    std::vector<std::string> shots;
    std::string prefsPath;
    std::string configPath;
    bool mute = false;
    bool dev = false;
    bool autoplay = false;
    int autoplayLose = -1;
    double autoplaySave = -1;
    bool load = false;
    cli.add_flag("--headless", opt.headless, "No window and no sound device; a fixed frame delta");
    cli.add_option("--seconds", seconds, "Run this many seconds (unscaled), then quit cleanly");
    cli.add_option("--frames", frames, "Run this many frames, then quit cleanly");
    cli.add_option("--seed", opt.seed, "Seed of the game's random numbers");
    cli.add_option("--dt", dt, "Fixed frame delta in seconds (headless default 1/60)");
    cli.add_option("--scene", sceneArg, "First scene, by name or build index");
    cli.add_option("--screenshot", shots, "T:PATH: save a PNG of the screen at unscaled time T (repeatable)");
    cli.add_flag("--summary", summary, "Print one JSON line at exit");
    cli.add_flag("--autoplay", autoplay, "A bot plays the game through the player's input path (starts Scene1)");
    cli.add_option("--autoplay-lose", autoplayLose, "N: the bot plays N words, then lets the pile grow; quits once lost");
    cli.add_option("--autoplay-save", autoplaySave, "T: the bot saves the game at game time T (play stops)");
    cli.add_flag("--load", load, "Resume the saved game (sets the load flag, starts Scene1 unless --scene is given)");
    cli.add_flag("--dev", dev, "Developer keys: M queues a test line on the ticker, S saves a screenshot");
    cli.add_flag("--mute", mute, "No sound (the game runs the same on a silent backend)");
    cli.add_option("--config", configPath, "Settings file (default: under the user's config folder)");
    cli.add_option("--prefs", prefsPath, "Preference store file (default: under the user's data folder)");
    std::vector<std::string> args;
    for (int i = argc - 1; i >= 0; --i) args.emplace_back(argv[i]);
    try {
        cli.parse(args);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (dt < 0 || dt > 1) {
        std::fprintf(stderr, "vornel: --dt must be between 0 and 1 second\n");
        return 2;
    }
    for (auto& s : shots) {
        AppOptions::Shot shot;
        std::string err;
        if (!ParseShot(s, shot, err)) {
            std::fprintf(stderr, "vornel: %s\n", err.c_str());
            return 2;
        }
        opt.screenshots.push_back(shot);
    }
    opt.fixedDelta = dt;
    opt.maxSeconds = seconds;
    opt.maxFrames = frames;

    {
        std::string err;
        auto file = configPath.empty() ? Settings::DefaultPath() : std::filesystem::path(configPath);
        if (!configPath.empty() && !std::filesystem::exists(file)) {
            std::fprintf(stderr, "vornel: settings file %s does not exist\n", file.string().c_str());
            return 2;
        }
        if (!Settings::I().LoadFile(file, &err)) {
            std::fprintf(stderr, "vornel: %s\n", err.c_str());
            return 2;
        }
    }

    D::DeveloperKeys = dev;
    UINotificationMgr::devKeys = dev;

    SceneManager::SetBuildList(MakeBuildList());
    static bool summaryWired = false;
    if (!summaryWired) {
        summaryWired = true;
        AddSummaryWriter(WriteGameSummary);
    }
    int first = 0;
    autoplay = autoplay || autoplayLose >= 0 || autoplaySave >= 0;
    if ((autoplay || load) && sceneArg.empty()) sceneArg = "Scene1";
    if (!sceneArg.empty()) {
        bool numeric = sceneArg.find_first_not_of("0123456789") == std::string::npos;
        first = numeric ? std::stoi(sceneArg) : SceneManager::BuildIndexOf(sceneArg);
        if (first < 0 || first >= SceneManager::sceneCountInBuildSettings()) {
            std::fprintf(stderr, "vornel: no scene '%s' in the build list\n", sceneArg.c_str());
            return 2;
        }
    }

    TextMetrics::SetAssetRoot(FindAssets());
    // A window unless headless; headless screenshots need the offscreen renderer, else nothing is drawn.
    std::unique_ptr<Platform> platform;
    SdlPlatform* sdl = nullptr;
    if (!opt.headless || !opt.screenshots.empty()) {
        SdlPlatformOptions po;
        po.offscreen = opt.headless;
        po.renderEveryFrame = !opt.headless;  // headless, only the screenshots are drawn
        po.fieldWidth = opt.screenWidth;
        po.fieldHeight = opt.screenHeight;
        try {
            auto p = std::make_unique<SdlPlatform>(po);
            sdl = p.get();
            platform = std::move(p);
        } catch (const std::exception& e) {
            if (opt.headless)
                std::fprintf(stderr, "vornel: %s; the screenshots cannot be taken\n", e.what());
            else
                std::fprintf(stderr, "vornel: %s; to run without a display use --headless\n", e.what());
            return 1;
        }
    }

    auto store = PreferenceStore::Open(prefsPath.empty() ? PreferenceStore::DefaultPath() : std::filesystem::path(prefsPath));
    PreferenceStore::SetCurrent(store.get());
    AudioDevice::Init(opt.headless || mute);
    // The main menu's load button writes this flag; the game controller reads and clears it.
    if (load) PlayerPrefsManager::SetLoadButtonClicked(1);

    App app(opt, std::move(platform));
    // Background work is polled before each frame; the store's writes of a frame are committed after it.
    app.onBeginFrame().Add([] { HttpClient::Instance().Poll(); });
    app.onEndOfFrame().Add([&store] { store->Commit(); });
    app.onShutdown().Add([&store] { store->CommitFinal(); });
    Device::SetQuitHandler([&app] { app.Quit(); });
    if (sdl) sdl->ApplyLayout();  // the app resets the screen to the field's size; the window may differ
    Log::Infof("platform: {}", app.platform().Describe());
    if (autoplay) {
        Autoplay::Enable(opt.seed, autoplayLose, autoplaySave);
        AddSummaryWriter(Autoplay::WriteSummary);
    }
    SceneManager::LoadNow(first);
    while (app.Frame()) {
    }
    std::string sceneName = SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : "";
    nlohmann::ordered_json j;
    j["frames"] = Time::frameCount;
    j["game_seconds"] = Time::time;
    j["unscaled_seconds"] = Time::unscaledTime;
    j["scene"] = sceneName;
    for (auto& w : Writers()) w(j);
    app.Shutdown();
    Device::SetQuitHandler(nullptr);
    AudioDevice::Shutdown();
    PreferenceStore::SetCurrent(nullptr);
    if (summary) std::cout << j.dump() << std::endl;
    if (!GameManagerVornel::WordListRefusal().empty()) {
        std::fprintf(stderr, "vornel: %s\n", GameManagerVornel::WordListRefusal().c_str());
        return 1;
    }
    return 0;
}
