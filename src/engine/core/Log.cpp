/*
 * Prints each line to standard error if that is enabled and the level is high enough, then hands
 * it to the registered sinks whatever its level. Settings and sink list share one process-wide
 * state behind a mutex, which Write releases before it calls the sinks. LogCapture is such a sink,
 * registered from construction to destruction.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    // Replaced, never changed in place: a line takes the current list without copying the sinks.
    std::shared_ptr<const std::vector<std::pair<int, Log::Sink>>> sinks =
        std::make_shared<std::vector<std::pair<int, Log::Sink>>>();
    int nextToken = 1;
    bool stderrEnabled = true;
    LogLevel minStderr = LogLevel::Warning;
};
LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    std::shared_ptr<const std::vector<std::pair<int, Sink>>> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.stderrEnabled && level >= s.minStderr) {
            // The length is passed because a string_view need not end in a zero byte.
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
        }
        // Holding the pointer keeps this list alive if it is replaced meanwhile; with the mutex
        // released, a sink can itself log or change the sinks without deadlock.
        sinks = s.sinks;
    }
    for (auto& [token, sink] : *sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens count up from 1 and are not reused, so an old token does not remove a newer sink.
    int t = s.nextToken++;
    auto next = std::make_shared<std::vector<std::pair<int, Sink>>>(*s.sinks);
    next->emplace_back(t, std::move(sink));
    s.sinks = std::move(next);
    return t;
}

// An unknown token leaves the same sinks registered.
void Log::RemoveSink(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto next = std::make_shared<std::vector<std::pair<int, Sink>>>(*s.sinks);
    std::erase_if(*next, [token](auto& p) { return p.first == token; });
    s.sinks = std::move(next);
}

void Log::SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

void Log::SetMinimumStderrLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minStderr = level;
}

LogCapture::LogCapture() {
    // The text is copied because the view may not outlive the call. The sink holds this object's
    // address, so the object must not be copied or moved.
    token_ = Log::AddSink([this](LogLevel l, std::string_view t) { lines_.push_back({l, std::string(t)}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(token_); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}
int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_) n += (l.level == level && l.text.find(fragment) != std::string::npos);
    return n;
}

}  // namespace engine
