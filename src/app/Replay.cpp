/*
 * Ties the input recorder and the input replay to the command line and the frame loop. AddOptions
 * binds the two file paths, Prepare checks them and lets a recording's header rewrite the parsed
 * options, Start hooks per-frame callbacks onto the app, and Finish closes the recording and
 * resets. They must run in that order, because they share one static state that holds the paths
 * and owns the recorder and the replay. One run may both replay and record, as long as the files
 * differ.
 */
#include "app/Replay.hpp"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputRecorder.hpp"
#include "engine/input/InputReplay.hpp"

namespace {
struct State {
    std::string recordPath, replayPath;
    std::unique_ptr<engine::InputRecorder> recorder;
    std::unique_ptr<engine::InputReplay> replay;
};
// One object at a fixed address: the parser's options refer to its strings, and the frame
// callbacks point at what it owns.
State& S() {
    static State s;
    return s;
}

// A missing key or a value that is not a boolean reads as false, so "load": 1 counts as not set.
bool Flag(const nlohmann::ordered_json& extra, const char* name) {
    auto it = extra.find(name);
    return it != extra.end() && it->is_boolean() && it->get<bool>();
}

void Note(const std::string& what) { std::fprintf(stderr, "vornel: %s\n", what.c_str()); }
}  // namespace

void Replay::AddOptions(CLI::App& cli) {
    // Assigned in place before the options are bound: paths of an earlier run are cleared and the
    // references given to the parser stay valid.
    S() = State{};
    cli.add_option("--record", S().recordPath, "Write every input event of the run to FILE (JSON lines)");
    cli.add_option("--replay", S().replayPath,
                   "Play the input recorded in FILE again (its seed, scene and start flags win)");
}

bool Replay::Prepare(const CLI::App& cli, engine::AppOptions& options, StartFlags& flags, std::string& error) {
    State& s = S();
    if (!s.recordPath.empty() && !s.replayPath.empty()) {
        std::error_code ec;
        // Equal strings match even when no such file exists yet; equivalent also catches two
        // spellings of one file, such as a.jsonl and ./a.jsonl. Passing ec makes a missing file an
        // error code, not an exception.
        if (s.recordPath == s.replayPath || std::filesystem::equivalent(s.recordPath, s.replayPath, ec)) {
            error = "--record and --replay name the same file; the recording would overwrite the replay";
            return false;
        }
    }
    // Loaded before the probe below, so a bad replay stops the run before a recording file is
    // created.
    if (!s.replayPath.empty() && !LoadReplay(cli, options, flags, error)) return false;
    if (!s.recordPath.empty()) {
        // Found out now, before anything starts; Start writes it.
        std::ofstream probe(s.recordPath, std::ios::app);
        // Append mode creates a missing file but leaves the contents of an existing one alone.
        if (!probe) {
            error = "cannot write the recording " + s.recordPath + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool Replay::LoadReplay(const CLI::App& cli, engine::AppOptions& options, StartFlags& flags, std::string& error) {
    State& s = S();
    auto replay = std::make_unique<engine::InputReplay>();
    std::string why;
    if (!replay->Load(s.replayPath, why)) {
        error = "replay " + s.replayPath + ": " + why;
        return false;
    }
    const engine::InputRecordingHeader& h = replay->header();
    // Compared before the overwrite below, so options.seed must already hold the command line's
    // seed. A --seed equal to the recorded one gives no note.
    if (cli.count("--seed") && options.seed != h.seed)
        Note("--seed " + std::to_string(options.seed) + " is ignored: the recording's seed " + std::to_string(h.seed) +
             " is used");
    options.seed = h.seed;
    if (!flags.scene.empty() && flags.scene != h.scene)
        Note("--scene " + flags.scene + " is ignored: the recording starts in " + h.scene);
    flags.scene = h.scene;
    if (cli.count("--dt") && options.fixedDelta != h.fixedDelta) Note("--dt is ignored: the recording's frame deltas are used");
    options.fixedDelta = h.fixedDelta;
    if (flags.autoplay) Note("--autoplay is ignored: a replay plays the recorded input, the bot's taps included");
    flags.autoplay = false;
    const bool load = Flag(h.extra, "load"), dev = Flag(h.extra, "dev");
    if (flags.load != load && cli.count("--load")) Note("--load is ignored: the recording says whether it resumed");
    if (flags.dev != dev && cli.count("--dev")) Note("--dev is ignored: the recording says whether it had them");
    flags.load = load;
    flags.dev = dev;
    // A daily's or a code's deal; a recording without one (an older one too) deals the seed's game.
    if (auto it = h.extra.find("deal"); it != h.extra.end()) {
        std::string reason;
        // A value that is not a string skips the decoder and leaves reason empty, which is why the
        // message below has its own text for that case.
        const auto deal = it->is_string() ? DealCode::Decode(it->get<std::string>(), &reason) : std::nullopt;
        if (!deal) {
            error = "replay " + s.replayPath + ": the recording's deal cannot be played: " +
                    (it->is_string() ? reason : std::string("it is not a code"));
            return false;
        }
        if (cli.count("--daily") || cli.count("--code"))
            Note("--daily and --code are ignored: the recording's deal " + it->get<std::string>() + " is played");
        flags.deal = deal;
    }
    // The recorded length, unless the command line asks for another.
    if (options.maxFrames < 0 && options.maxSeconds < 0) options.maxFrames = replay->endFrame();
    // Stored only on success. A failure above may already have changed options and flags, so the
    // caller has to stop on false.
    s.replay = std::move(replay);
    return true;
}

void Replay::Start(engine::App& app, int firstScene, const StartFlags& flags) {
    State& s = S();
    if (s.replay) {
        engine::InputReplay* replay = s.replay.get();
        engine::Input::BlockLiveInput(true);
        // With the counter at 41 this queues the input of frame 42. The raw pointer holds because
        // the state owns the replay until Finish.
        app.onBeginFrame().Add([replay, &app] { replay->Queue(app.script(), engine::Time::frameCount + 1); });
        // A fixed delta of zero or less means the frame times come from the recording one by one;
        // a positive one was already copied into the options by LoadReplay.
        if (replay->header().fixedDelta <= 0)
            app.SetDeltaSource([replay](int64_t frame) { return replay->DeltaOf(frame); });
    }
    if (!s.recordPath.empty()) {
        engine::InputRecordingHeader h;
        h.seed = app.options().seed;
        // Stored by name, since LoadReplay hands it back as the scene argument.
        h.scene = engine::SceneManager::BuildList().at(static_cast<size_t>(firstScene)).name;
        h.screenWidth = app.options().screenWidth;
        h.screenHeight = app.options().screenHeight;
        // A replay of recorded deltas gives them on, whatever the app's own fixed delta.
        h.fixedDelta = s.replay && s.replay->header().fixedDelta <= 0 ? 0 : app.options().fixedDelta;
        h.extra["autoplay"] = flags.autoplay;
        h.extra["load"] = flags.load;
        h.extra["dev"] = flags.dev;
        if (flags.deal) h.extra["deal"] = DealCode::Encode(*flags.deal, flags.deal->challengerScore);
        auto recorder = std::make_unique<engine::InputRecorder>();
        // On failure nothing has been hooked to the app and s.recorder stays null, so Finish skips
        // it.
        if (std::string error; !recorder->Start(s.recordPath, h, error)) {
            engine::Log::Error("input recording: " + error + "; the run goes on without it");
            return;
        }
        // Taken before the move below; moving the unique_ptr changes the owner, not the object's
        // address.
        engine::InputRecorder* r = recorder.get();
        app.onEndOfFrame().Add([r] { r->EndFrame(engine::Time::frameCount, engine::Time::unscaledDeltaTime); });
        s.recorder = std::move(recorder);
    }
}

void Replay::Finish() {
    State& s = S();
    if (s.recorder) s.recorder->Finish(engine::Time::frameCount);
    engine::Input::BlockLiveInput(false);
    engine::Input::SetObserver(nullptr);
    // Destroys the recorder and the replay that the frame callbacks point to, so the app must not
    // run another frame after this.
    s = State{};
}
