#include "app/Program.hpp"
#include "persistence/AccessOptions.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <random>

#include "engine/app/App.hpp"
#include "engine/app/MainLoop.hpp"
#include "engine/app/WebPage.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/LogFile.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/device/Device.hpp"
#include "settings/Language.hpp"
#include "settings/Settings.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/app/SdlPlatform.hpp"
#include "engine/render/TextMetrics.hpp"
#include "app/AssetPaths.hpp"
#include "app/Autoplay.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/PileBuilder.hpp"
#include "app/GameSummary.hpp"
#include "gameplay/WordLanguage.hpp"
#include "app/Replay.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/LanguagePrefs.hpp"
#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "scenes/BuildList.hpp"

using namespace engine;

namespace {
std::vector<Program::SummaryWriter>& Writers() {
    static std::vector<Program::SummaryWriter> w;
    return w;
}

// --- checks of option values (each returns an error text, empty when the value is good) ---

// A decimal whole number of T, at least `min`; rewritten without leading zeros, so no octal reading follows.
template <class T>
CLI::Validator WholeNumber(T min) {
    return CLI::Validator(
        [min](std::string& s) -> std::string {
            T v{};
            // from_chars takes no leading blanks or plus sign, and for an unsigned T no minus
            // either, so a seed of -1 is reported as not a whole number, while -1 for an int
            // parses and then fails the minimum. On overflow it still moves end past the digits,
            // so trailing junk is caught first and a long run of digits gets the "too large" text.
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            if (s.empty() || ec == std::errc::invalid_argument || end != s.data() + s.size())
                return "'" + s + "' is not a whole number";
            if (ec == std::errc::result_out_of_range)
                return fmt::format("'{}' is too large (at most {})", s, std::numeric_limits<T>::max());
            if (v < min) return fmt::format("'{}' must be at least {}", s, min);
            // The validator edits the option's text in place: 007 goes on as 7.
            s = std::to_string(v);
            return {};
        },
        "");
}

// A finite number above 0 (at least `min` when that is above 0) and at most `max`.
CLI::Validator Seconds(double max, double min = 0) {
    return CLI::Validator(
        [max, min](std::string& s) -> std::string {
            char* end = nullptr;
            const double v = s.empty() ? 0 : std::strtod(s.c_str(), &end);
            if (s.empty() || end != s.c_str() + s.size()) return "'" + s + "' is not a number of seconds";
            const std::string low = min > 0 ? fmt::format("at least {}", min) : "above 0";
            if (!std::isfinite(v) || v <= 0 || v < min || v > max)
                return std::isinf(max) ? fmt::format("'{}' must be a number of seconds {}", s, low)
                                       : fmt::format("'{}' must be a number of seconds {} and at most {}", s, low, max);
            return {};
        },
        "");
}

// Shorter frame deltas make a run of any length take more frames than anyone waits for.
constexpr double kMinFrameDelta = 1e-4;
constexpr double kMaxRunFrames = 1e8;

// With a fixed frame delta the length of the run is known before it starts: refused when too many frames.
// Empty when the run is fine.
std::string RunLengthProblem(const AppOptions& a, bool fromRecording) {
    double dt = a.fixedDelta > 0 ? a.fixedDelta : (a.headless ? 1.0 / 60.0 : 0);
    if (dt <= 0) return {};  // the clock's deltas (or recorded ones): a window can be closed
    if (dt < kMinFrameDelta)
        return fmt::format("{} of {} s is below {} s", fromRecording ? "the recording's frame delta" : "--dt", dt,
                           kMinFrameDelta);
    dt = std::min(dt, Time::maximumDeltaTime);  // a frame never advances more
    const double bySeconds = a.maxSeconds >= 0 ? std::ceil(a.maxSeconds / dt) : INFINITY;
    const double byFrames = a.maxFrames >= 0 ? static_cast<double>(a.maxFrames) : INFINITY;
    const double frames = std::min(bySeconds, byFrames);
    if (!std::isfinite(frames) || frames <= kMaxRunFrames) return {};
    if (bySeconds <= byFrames)
        return fmt::format("--seconds {} at a frame delta of {:.4g} s takes {:.5g} frames, more than {:.0f}; give "
                           "fewer seconds or a larger --dt",
                           a.maxSeconds, dt, frames, kMaxRunFrames);
    return fmt::format("--frames {} is more than {:.0f} frames at a fixed frame delta", a.maxFrames, kMaxRunFrames);
}

// A scene of the build list, by name or by index.
std::optional<int> SceneIndexOf(const std::string& arg) {
    const int count = SceneManager::sceneCountInBuildSettings();
    // Text made of digits is taken as an index and is not looked up as a name. With 3 scenes, 2 is
    // good, while 3 or a number too big for int gives nothing.
    if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
        int index = -1;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), index);
        if (ec != std::errc() || index >= count) return std::nullopt;
        return index;
    }
    const int index = SceneManager::BuildIndexOf(arg);
    if (index < 0) return std::nullopt;
    return index;
}

CLI::Validator KnownScene() {
    return CLI::Validator(
        [](std::string& s) -> std::string {
            if (SceneIndexOf(s)) return {};
            std::string names;
            for (const auto& e : SceneManager::BuildList()) names += (names.empty() ? "" : ", ") + e.name;
            return fmt::format("no scene '{}' in the build list (a name of {}, or an index 0 to {})", s, names,
                               SceneManager::sceneCountInBuildSettings() - 1);
        },
        "");
}

// Splits at the first colon, so the file name may hold more of them: 2.5:a:b.png gives 2.5 and
// a:b.png. Time 0 is allowed. On failure out may already hold the time, so use it only after a
// true result.
bool ParseShot(const std::string& arg, AppOptions::Shot& out, std::string& error) {
    auto colon = arg.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= arg.size()) {
        error = "wants T:PATH (seconds, a colon, a file), got '" + arg + "'";
        return false;
    }
    char* end = nullptr;
    const std::string time = arg.substr(0, colon);
    out.at = std::strtod(time.c_str(), &end);
    if (end != time.c_str() + time.size() || !std::isfinite(out.at) || out.at < 0) {
        error = "'" + time + "' is not a time in seconds";
        return false;
    }
    out.file = arg.substr(colon + 1);
    return true;
}

CLI::Validator Shot() {
    // Checks the text and drops the result; ParseCommandLine splits the unchanged text again once
    // parsing has succeeded.
    return CLI::Validator(
        [](std::string& s) -> std::string {
            AppOptions::Shot shot;
            std::string error;
            return ParseShot(s, shot, error) ? std::string() : error;
        },
        "");
}

// One line, whatever the parser's message holds.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// 53 bits, so the seed survives any JSON reader that holds numbers as doubles.
uint64_t FreshSeed() {
    uint64_t seed = 0;
    try {
        std::random_device device;
        // Each call gives 32 bits, so the first fills the upper half; the mask below then keeps
        // the lower 21 of those.
        seed = (uint64_t{device()} << 32) ^ device();
    } catch (const std::exception&) {
        // No random source: the clock still differs between launches.
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    return seed & ((uint64_t{1} << 53) - 1);
}

// The first game's deal: a replay's recorded deal, --daily's date, --code's deal, else the seed's endless deal. An error text for a
// date or code that cannot be played.
std::string ChooseFirstDeal(Program::Options& o, const std::optional<Deal>& replayed) {
    if (replayed) {
        o.firstDeal = *replayed;
        o.dealGiven = true;
        return {};
    }
    if (o.daily && !o.code.empty()) return "--daily and --code name two deals; give one";
    std::string why;
    if (o.daily) {
        const auto date = o.daily->empty() ? std::optional<CivilDate>(DailyDate::Today())
                                           : DailyDate::ParsePlayable(*o.daily, &why);
        if (!date) return "--daily: " + why;
        o.firstDeal = Deal::Daily(*date);
    } else if (!o.code.empty()) {
        auto deal = DealCode::Decode(o.code, &why);
        if (!deal) return "--code: " + why;
        o.firstDeal = *deal;
    } else {
        o.firstDeal = Deal::Endless(o.app.seed);
    }
    return {};
}

std::string StartHeader(const Program::Options& o, int argc, const char* const* argv) {
    char when[96] = "";  // room for a long zone name (a browser may say "Coordinated Universal Time")
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    if (std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %Z", &tm) == 0) when[0] = '\0';
    std::string args;
    for (int i = 0; i < argc; ++i) args += std::string(" ") + argv[i];
    return fmt::format("vornel {} started {}; seed {} (replay with --seed {})\ncommand line: vornel{}", VORNEL_VERSION,
                       when, o.app.seed, o.app.seed, args);
}

// Every line also goes to the log file under the user's state folder, written off the frame loop.
class LogFileSink {
public:
    LogFileSink(const Program::Options& o, int argc, const char* const* argv) {
        LogFile::Options lo;
        lo.path = LogFile::DefaultPath("vornel");
        lo.header = StartHeader(o, argc, argv);
        std::string error;
        file_ = LogFile::Open(std::move(lo), &error);
        if (!file_) {
            Log::Warningf("log: {}; the log goes to the console only", error);
            return;
        }
        // The sink holds a bare pointer to the file, so it has to go before the file does: the
        // destructor removes it in its body, ahead of the members. token_ stays 0 when the file
        // could not be opened.
        token_ = Log::AddSink([f = file_.get()](LogLevel level, std::string_view line) { f->Write(level, line); });
    }
    ~LogFileSink() {
        if (token_) Log::RemoveSink(token_);
    }
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;

private:
    std::unique_ptr<LogFile> file_;
    int token_ = 0;
};

// The settings file: the default one may be missing (built-in defaults), one named by --config must exist.
std::optional<int> LoadSettings(const Program::Options& o) {
    std::string err;
    auto file = o.configPath.empty() ? Settings::DefaultPath() : std::filesystem::path(o.configPath);
    if (!Settings::I().LoadFile(file, &err)) {
        std::fprintf(stderr, "vornel: %s\n", OneLine(err).c_str());
        return 2;
    }
    return std::nullopt;
}

// A window unless headless; headless screenshots need the offscreen renderer, else nothing is drawn.
// Null when none is wanted; throws when one cannot be made.
std::unique_ptr<SdlPlatform> MakePlatform(const Program::Options& o, const std::filesystem::path& assetRoot) {
    if (o.app.headless && o.app.screenshots.empty()) return nullptr;
    SdlPlatformOptions po;
    po.offscreen = o.app.headless;
    po.renderEveryFrame = !o.app.headless;  // headless, only the screenshots are drawn
    po.fieldWidth = o.app.screenWidth;
    po.fieldHeight = o.app.screenHeight;
    po.title = "Vornel";
    po.icon = AssetPaths::WindowIcon(assetRoot);
    return std::make_unique<SdlPlatform>(po);
}

// A headless run in a browser does its fixed-delta frames for this long in each animation frame (of
// about 16.7 ms), so a minute of play takes seconds and the page still answers.
constexpr double kHeadlessTickBudget = 0.010;
}  // namespace

void Program::AddSummaryWriter(SummaryWriter w) { Writers().push_back(std::move(w)); }

void Program::RegisterOptions(CLI::App& cli, Options& o) {
    cli.set_version_flag("--version", std::string("vornel ") + VORNEL_VERSION, "Print the program's name and version");
    cli.add_flag("--headless", o.app.headless, "No window and no sound device; a fixed frame delta");
    cli.add_option("--seconds", o.app.maxSeconds, "Run this many seconds (unscaled), then quit cleanly")
        ->type_name("S")
        ->check(Seconds(INFINITY));
    cli.add_option("--frames", o.app.maxFrames, "Run this many frames, then quit cleanly")
        ->type_name("N")
        ->check(WholeNumber<int64_t>(1));
    cli.add_option_function<uint64_t>(
           "--seed", [&o](const uint64_t& v) { o.seed = v; },
           "Seed of the game's random numbers (default: a fresh one, written to the log and the summary)")
        ->type_name("N")
        ->check(WholeNumber<uint64_t>(0));
    cli.add_option("--dt", o.app.fixedDelta,
                   fmt::format("Fixed frame delta in seconds, {} to 1 (headless default 1/60)", kMinFrameDelta))
        ->type_name("S")
        ->check(Seconds(1.0, kMinFrameDelta));
    cli.add_option("--scene", o.scene, "First scene, by name or build index")
        ->type_name("NAME|INDEX")
        ->check(KnownScene());
    cli.add_option("--screenshot", o.screenshots, "T:PATH: save a PNG of the screen at unscaled time T (repeatable)")
        ->type_name("T:PATH")
        ->check(Shot());
    cli.add_flag("--summary", o.summary, "Print one JSON line at exit");
    cli.add_flag("--autoplay", o.autoplay, "A bot plays the game through the player's input path (starts Scene1)");
    cli.add_option("--autoplay-lose", o.autoplayLose, "N: the bot plays N words, then lets the pile grow; quits once lost")
        ->type_name("N")
        ->check(WholeNumber<int>(0));
    cli.add_option("--autoplay-save", o.autoplaySave, "T: the bot saves the game at game time T (play stops)")
        ->type_name("T")
        ->check(Seconds(INFINITY));
    cli.add_flag("--relaxed", o.relaxed, "Relaxed games this run: the pile never loses, drops come slower (nothing is stored)");
    cli.add_flag("--load", o.load, "Resume the saved game (sets the load flag, starts Scene1 unless --scene is given)");
    cli.add_flag("--dev", o.dev, "Developer keys: M queues a test line on the ticker, S saves a screenshot");
    cli.add_option("--pile", o.pile,
                   "N: the game drops N of its letters into a pile whose top is out of reach, then plays on (frame figures)")
        ->type_name("N")
        ->check(WholeNumber<int>(1));
    cli.add_flag("--mute", o.mute, "No sound (the game runs the same on a silent backend)");
    cli.add_flag("--verbose", o.verbose, "Information lines on the console too (they always go to the log file)");
    cli.add_option("--config", o.configPath, "Settings file (default: under the user's config folder)")
        ->type_name("PATH")
        ->check(CLI::ExistingFile);
    cli.add_option("--daily", o.daily, "Play the daily deal of a date (YYYY-MM-DD; today's without one)")
        ->expected(0, 1)
        ->type_name("[YYYY-MM-DD]");
    cli.add_option("--code", o.code, "Play the deal of a game's code (from a result card or a shared line)")
        ->type_name("CODE");
    cli.add_option("--words", o.words, "Word language of this run: en, fr, de or es (default: the one chosen in the settings)")
        ->type_name("CODE")
        ->check([](const std::string& code) {
            return WordLanguage::IsKnown(code) ? std::string() : "unknown word language \"" + code + "\" (choose en, fr, de or es)";
        });
    cli.add_option("--language", o.language,
                   "The interface's language for this run: en, fr, de or es (default: the one chosen in the "
                   "settings, else the system's)")
        ->type_name("CODE")
        ->check(CLI::IsMember(Language::Codes()));
    cli.add_option("--prefs", o.prefsPath, "Preference store file (default: under the user's data folder)")
        ->type_name("PATH");
    Replay::AddOptions(cli);
}

std::optional<int> Program::ParseCommandLine(int argc, const char* const* argv, Options& o) {
    CLI::App cli{"A physics word game", "vornel"};
    RegisterOptions(cli, o);
    std::vector<std::string> args;
    for (int i = argc - 1; i >= 0; --i) args.emplace_back(argv[i]);
    try {
        cli.parse(args);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "vornel: %s (see vornel --help)\n", OneLine(e.what()).c_str());
        return 2;
    }
    for (auto& s : o.screenshots) {
        AppOptions::Shot shot;
        std::string err;
        ParseShot(s, shot, err);  // checked while parsing
        o.app.screenshots.push_back(shot);
    }
    o.app.seed = o.seed ? *o.seed : FreshSeed();
    o.autoplay = o.autoplay || o.autoplayLose >= 0 || o.autoplaySave >= 0;
    o.dealGiven = o.daily.has_value() || !o.code.empty();
    // A replay's header wins over the command line (with a note for each option it overrides).
    Replay::StartFlags flags{o.scene, o.autoplay, o.load, o.dev};
    if (std::string err; !Replay::Prepare(cli, o.app, flags, err)) {
        std::fprintf(stderr, "vornel: %s\n", OneLine(err).c_str());
        return 2;
    }
    o.scene = flags.scene, o.autoplay = flags.autoplay, o.load = flags.load, o.dev = flags.dev;
    // After the replay's header, whose seed deals its game.
    if (std::string err = ChooseFirstDeal(o, flags.deal); !err.empty()) {
        std::fprintf(stderr, "vornel: %s\n", err.c_str());
        return 2;
    }
    if (std::string err = RunLengthProblem(o.app, cli.count("--replay") > 0); !err.empty()) {
        std::fprintf(stderr, "vornel: %s\n", err.c_str());
        return 2;
    }
    return std::nullopt;
}

struct Program::Session::State {
    Options o;
    // Destroyed in reverse: the app, then the store it commits to, then the log file.
    std::unique_ptr<LogFileSink> logFile;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<App> app;
    bool audioStarted = false;
    bool failed = false;
    bool finished = false;
    bool notKeptSeen = false;

    // The page may find at any time that it cannot keep the store; the store is told once.
    void NoticePersistProblem() {
        if (notKeptSeen || !store) return;
        std::string why = web::PersistProblem();
        if (why.empty()) return;
        notKeptSeen = true;
        store->ReportNotKept(std::move(why));
    }

    // The store, the app and their hooks, up to the first scene.
    void Open(std::unique_ptr<SdlPlatform> sdlPlatform, int firstScene) {
        store = PreferenceStore::Open(o.prefsPath.empty() ? PreferenceStore::DefaultPath()
                                                          : std::filesystem::path(o.prefsPath));
        PreferenceStore::SetCurrent(store.get());
        // In a browser the file reaches lasting storage only when the page copies it there.
        store->SetCommitListener([] { web::Persist(); });
        NoticePersistProblem();
        // Before the first scene is built: its texts are looked up in this language.
        LanguagePrefs::Start(o.language);
        AudioDevice::Init(o.app.headless || o.mute);
        audioStarted = true;
        // The word list of the run: --words, else --language's, else the settings' choice (a missing list falls
        // back to English).
        if (!o.words.empty()) WordLanguage::Set(o.words, nullptr);
        else if (o.language) WordLanguage::Set(*o.language, nullptr);
        else WordLanguage::ApplyStored();
        // The main menu's load button writes this flag; the game controller reads and clears it.
        if (o.load) PlayerPrefsManager::SetLoadButtonClicked(1);
        AccessOptions::SetRelaxedForRun(o.relaxed);

        SdlPlatform* sdl = sdlPlatform.get();
        app = std::make_unique<App>(o.app, std::move(sdlPlatform));
        App& a = *app;
        PreferenceStore* st = store.get();
        // Background work is polled before each frame; the store's writes of a frame are committed after it.
        a.onBeginFrame().Add([] { HttpClient::Instance().Poll(); });
        a.onEndOfFrame().Add([st] { st->Commit(); });
        a.onShutdown().Add([st] { st->CommitFinal(); });
        Device::SetQuitHandler([&a] { a.Quit(); });
        if (sdl) sdl->ApplyLayout();  // the app resets the screen to the field's size; the window may differ
        Log::Infof("platform: {}", a.platform().Describe());
        if (o.autoplay) {
            Autoplay::Enable(o.app.seed, o.autoplayLose, o.autoplaySave);
            Program::AddSummaryWriter(Autoplay::WriteSummary);
        }
        if (o.pile > 0) {
            const int letters = o.pile;
            SceneManager::sceneLoaded().Add([letters](Scene& scene) {
                if (!scene.FindObjectOfType<GameManagerVornel>() || scene.FindObjectOfType<PileBuilder>()) return;
                scene.CreateGameObject("PileBuilder")->AddComponent<PileBuilder>()->letters = letters;
            });
        }
        Deal::SetNext(o.firstDeal);
        Replay::Start(a, firstScene,
                      {o.scene, o.autoplay, o.load, o.dev, o.dealGiven ? std::optional<Deal>(o.firstDeal) : std::nullopt});
        SceneManager::LoadNow(firstScene);
    }

    void Stopped(const char* what) {
        Log::Errorf("vornel stopped: {}", what);
        failed = true;
    }
};

Program::Session::Session() : s_(std::make_unique<State>()) {}

Program::Session::~Session() {
    // A run that failed (or never finished) ends here: the app's shutdown commits the store.
    const bool opened = s_->store != nullptr;
    s_->app.reset();
    Device::SetQuitHandler(nullptr);
    if (s_->audioStarted && !s_->finished) AudioDevice::Shutdown();
    s_->store.reset();
    if (opened) web::Persist();  // the files as closed
    s_->logFile.reset();
}

std::optional<int> Program::Session::Start(int argc, const char* const* argv) {
    Options& o = s_->o;
    // The build list first: --scene is checked against it while parsing.
    SceneManager::SetBuildList(MakeBuildList());
    if (auto exit = ParseCommandLine(argc, argv, o)) return exit;
    // A logout or Ctrl+C ends the game as the window's close does: counted, stored, exit 0.
    App::QuitOnTerminationSignals();
    Log::SetMinimumStderrLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
    s_->logFile = std::make_unique<LogFileSink>(o, argc, argv);
    try {
        if (auto exit = LoadSettings(o)) return exit;
        D::DeveloperKeys = o.dev;
        UINotificationMgr::devKeys = o.dev;
        static bool summaryWired = false;
        if (!summaryWired) {
            summaryWired = true;
            AddSummaryWriter(WriteGameSummary);
        }
        std::string scene = o.scene;
        if ((o.autoplay || o.load || o.dealGiven || o.pile > 0) && scene.empty()) scene = "Scene1";
        const int first = scene.empty() ? 0 : SceneIndexOf(scene).value_or(0);

        const AssetLookup assets = AssetPaths::Find(AssetPaths::ForThisProgram());
        if (!assets.ok()) {
            std::fprintf(stderr, "vornel: %s\n", assets.error.c_str());
            return 1;
        }
        TextMetrics::SetAssetRoot(assets.root);
        // The interface's catalogues: locale/ of the data folder (a source tree's run reads po/).
        const std::filesystem::path locale = assets.root / "locale";
#ifdef VORNEL_SOURCE_PO
        if (std::error_code ec; std::filesystem::is_directory(locale, ec)) Language::SetCatalogueDir(locale);
#else
        Language::SetCatalogueDir(locale);
#endif
        std::unique_ptr<SdlPlatform> platform;
        try {
            platform = MakePlatform(o, assets.root);
        } catch (const std::exception& e) {
            if (o.app.headless)
                std::fprintf(stderr, "vornel: %s; the screenshots cannot be taken\n", e.what());
            else
                std::fprintf(stderr, "vornel: %s; to run without a display use --headless\n", e.what());
            return 1;
        }
        s_->Open(std::move(platform), first);
        return std::nullopt;
    } catch (const std::exception& e) {
        Log::Errorf("vornel stopped: {}", e.what());
        return 1;
    }
}

bool Program::Session::Frame() {
    if (!s_->app || s_->failed || s_->finished) return false;
    try {
        // A question to the page costs a call out of the program: twice a second of frames is soon enough.
        if (Time::frameCount % 30 == 0) s_->NoticePersistProblem();
        return s_->app->Frame();
    } catch (const std::exception& e) {
        s_->Stopped(e.what());
    } catch (...) {
        s_->Stopped("an unknown error");
    }
    return false;
}

int Program::Session::Finish() {
    State& s = *s_;
    if (s.finished || !s.app) return 1;
    if (s.failed) return 1;  // the destructor ends the run
    try {
        const Options& o = s.o;
        if (const int sig = App::TerminationSignal()) Log::Infof("quitting on signal {} ({})", sig, strsignal(sig));
        Replay::Finish();
        std::string sceneName = SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : "";
        nlohmann::ordered_json j;
        j["frames"] = Time::frameCount;
        j["game_seconds"] = Time::time;
        j["unscaled_seconds"] = Time::unscaledTime;
        j["scene"] = sceneName;
        j["seed"] = o.app.seed;
        j["language"] = Language::Current();
        for (auto& w : Writers()) w(j);
        s.app->Shutdown();
        Device::SetQuitHandler(nullptr);
        AudioDevice::Shutdown();
        s.finished = true;
        PreferenceStore::SetCurrent(nullptr);
        if (o.summary) std::cout << j.dump() << std::endl;
        if (!GameManagerVornel::WordListRefusal().empty()) {
            std::fprintf(stderr, "vornel: %s\n", GameManagerVornel::WordListRefusal().c_str());
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        s.Stopped(e.what());
    } catch (...) {
        s.Stopped("an unknown error");
    }
    return 1;
}

double Program::Session::tickBudget() const { return s_->o.app.headless ? kHeadlessTickBudget : 0; }

int Program::Main(int argc, const char* const* argv) {
    auto session = std::make_unique<Session>();
    if (auto exit = session->Start(argc, argv)) {
        web::NoteExitCode(*exit);
        return *exit;
    }
    MainLoopOptions loop;
    loop.tickBudget = session->tickBudget();
    // The session outlives this call in a browser: the last frame's finish deletes it.
    Session* s = session.release();
    return RunMainLoop([s] { return s->Frame(); },
                       [s] {
                           const int code = s->Finish();
                           delete s;
                           return code;
                       },
                       loop);
}
