#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The program: command line, start-up, the frame loop, the summary line.
class Program {
public:
    // argv-style arguments without the program name. Returns the exit code.
    static int Main(int argc, const char* const* argv);

    // Fields added to the --summary line at exit.
    using SummaryWriter = std::function<void(nlohmann::ordered_json&)>;
    static void AddSummaryWriter(SummaryWriter w);
};
