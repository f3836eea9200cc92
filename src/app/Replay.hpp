#pragma once
#include <optional>
#include <string>

#include "gameplay/Deal.hpp"

namespace CLI {
class App;
}
namespace engine {
class App;
struct AppOptions;
}  // namespace engine

// The glue of --record FILE and --replay FILE: the recording's header holds what a run starts from (seed,
// first scene, frame delta, the start flags, a daily's or a code's deal), and a replay takes it from the file, overriding the command
// line with a note on stderr.
class Replay {
public:
    struct StartFlags {
        std::string scene;  // the --scene argument
        bool autoplay = false;
        bool load = false;
        bool dev = false;
        // The first game's deal when --daily or --code chose it (the header's "deal", as its code); none:
        // the seed's endless deal.
        std::optional<Deal> deal;
    };
    static void AddOptions(CLI::App& cli);
    // After parsing, before anything starts: reads the replay file and makes its header win. False with a
    // one-line message (a bad file: "line N: what").
    static bool Prepare(const CLI::App& cli, engine::AppOptions& options, StartFlags& flags, std::string& error);
    // Once the app exists, before the first scene loads: starts recording and feeding the replay. (Prepare
    // found the recording writable; should it fail now, an error is logged and the run goes on.)
    static void Start(engine::App& app, int firstScene, const StartFlags& flags);
    // After the last frame: writes the recording's end line; input is live again.
    static void Finish();

private:
    static bool LoadReplay(const CLI::App& cli, engine::AppOptions& options, StartFlags& flags, std::string& error);
};
