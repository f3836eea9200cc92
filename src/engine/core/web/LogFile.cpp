// The browser's LogFile: no file and no thread. Standard error already reaches the browser's console
// (warnings and errors, every line with --verbose); the header goes there once, at the console's
// verbose level, so the version, seed and command line of a session can still be read.
#include "engine/core/LogFile.hpp"

#include <emscripten/emscripten.h>

EM_JS(void, vornel_console_debug, (const char* text), { console.debug(UTF8ToString(text)); });

namespace engine {

std::unique_ptr<LogFile> LogFile::Open(Options options, std::string*) {
    return std::unique_ptr<LogFile>(new LogFile(std::move(options), nullptr));
}

LogFile::LogFile(Options options, std::FILE* file) : options_(std::move(options)), file_(file) {
    if (!options_.header.empty()) vornel_console_debug(options_.header.c_str());
}

LogFile::~LogFile() = default;

uint64_t LogFile::droppedLines() const { return 0; }

void LogFile::Write(LogLevel, std::string_view) {}

void LogFile::Flush() {}

}  // namespace engine
