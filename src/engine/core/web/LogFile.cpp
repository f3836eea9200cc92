// The browser's LogFile: no file and no thread. Standard error already reaches the browser's console
// (warnings and errors, every line with --verbose); the header goes there once, at the console's
// verbose level, so the version, seed and command line of a session can still be read.
#include "engine/core/LogFile.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

EM_JS(void, vornel_console_debug, (const char* text), { console.debug(UTF8ToString(text)); });

namespace engine {
namespace fs = std::filesystem;

fs::path LogFile::DefaultPath(std::string_view app) {
    const std::string name = std::string(app) + ".log";
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state && fs::path(state).is_absolute())
        return fs::path(state) / app / name;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "state" / app / name;
    return {};
}

std::unique_ptr<LogFile> LogFile::Open(Options options, std::string*) {
    return std::unique_ptr<LogFile>(new LogFile(std::move(options), nullptr));
}

LogFile::LogFile(Options options, std::FILE* file) : options_(std::move(options)), file_(file) {
    if (!options_.header.empty()) vornel_console_debug(options_.header.c_str());
}

LogFile::~LogFile() = default;

fs::path LogFile::previousPath() const {
    fs::path p = options_.path;
    p += ".1";
    return p;
}

uint64_t LogFile::droppedLines() const { return 0; }

void LogFile::Write(LogLevel, std::string_view) {}

void LogFile::Flush() {}

}  // namespace engine
