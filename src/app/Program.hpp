#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "gameplay/Deal.hpp"

namespace CLI {
class App;
}

// The program: command line, start-up, the frame loop, the summary line.
class Program {
public:
    // What the command line asks for.
    struct Options {
        engine::AppOptions app;        // app.seed is set once the seed is known
        std::optional<uint64_t> seed;  // none: a fresh seed from a random source
        std::string scene;             // a name or a build index, checked while parsing
        std::vector<std::string> screenshots;
        std::string prefsPath;
        std::string configPath;
        bool summary = false;
        bool mute = false;
        bool dev = false;
        bool autoplay = false;
        int autoplayLose = -1;     // the bot plays this many words, then lets the pile grow
        double autoplaySave = -1;  // the bot saves at this game time
        int pile = 0;              // --pile: letters dropped into a pile that cannot lose (frame figures)
        bool load = false;
        bool relaxed = false;  // --relaxed
        bool verbose = false;
        std::optional<std::string> daily;  // --daily: a date, or empty for today's
        std::string code;                  // --code
        std::string words;                 // --words: the word language of this run (none: the stored one)
        std::optional<std::string> language;  // --language: the interface's for this run (not kept)
        Deal firstDeal;                    // what the first game deals: the daily, the code's or the seed's
        bool dealGiven = false;            // --daily or --code: the game starts at once
    };

    // One run: start-up, the frames one at a time, the end. Frames may come from a loop or from a host
    // that calls back (a browser's animation frame), so everything a run holds lives here.
    class Session {
    public:
        Session();
        ~Session();
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

        // argv-style arguments without the program name: the command line, the settings, the store, the
        // app and the first scene. An exit code when the program stops here, else nothing.
        std::optional<int> Start(int argc, const char* const* argv);
        // One frame; false once the run is over (the app quit or failed): then Finish.
        bool Frame();
        // The summary line and the store's last commit; the exit code. Once, after Start gave nothing.
        int Finish();
        // Seconds of frames a host's tick runs: a headless run does as many as fit, a window one a tick.
        double tickBudget() const;

    private:
        struct State;
        std::unique_ptr<State> s_;
    };

    // argv-style arguments without the program name. Returns the exit code: 0 clean, 1 failure while running,
    // 2 a bad command line or settings file. In a browser it does not return once the frames have begun
    // (their end tells the page the code).
    static int Main(int argc, const char* const* argv);

    // Every option of the command line, written into `o`; a new option is added here.
    static void RegisterOptions(CLI::App& cli, Options& o);
    // Parses and checks the command line. An exit code when the program stops here (0 after --help or
    // --version, 2 on a bad value, with one line on standard error), else nothing.
    static std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& o);

    // Fields added to the --summary line at exit.
    using SummaryWriter = std::function<void(nlohmann::ordered_json&)>;
    static void AddSummaryWriter(SummaryWriter w);
};
