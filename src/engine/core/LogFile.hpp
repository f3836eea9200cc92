#pragma once
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Log.hpp"

namespace engine {

// Every log line, time-stamped, into a file that a background thread writes, so the frame loop never waits on
// the disk. The file is started afresh at open (the previous one is kept as "<name>.1") and again whenever it
// passes the size limit, so at most two files of about the limit exist. Each new file starts with the header.
// In the browser (core/web/LogFile.cpp) there is neither file nor thread: the console is the log.
class LogFile {
public:
    struct Options {
        std::filesystem::path path;
        std::string header;                     // first lines of every file (no trailing newline needed)
        uint64_t maxBytes = 1024 * 1024;        // start a new file past this
        double flushSeconds = 1.0;              // information lines wait at most this long
        size_t maxPendingBytes = 1024 * 1024;   // lines beyond this are dropped (and counted) while the disk lags
    };

    // Opens the file (creating its folder) and starts the writer; null, with the reason in `error`, when it
    // cannot be written.
    static std::unique_ptr<LogFile> Open(Options options, std::string* error = nullptr);
    ~LogFile();  // writes what is pending, then closes
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Queues one line; warnings and errors wake the writer at once.
    void Write(LogLevel level, std::string_view line);
    // Blocks until everything queued so far is on disk (start-up, shutdown and tests; not the frame loop).
    void Flush();

    const std::filesystem::path& path() const { return options_.path; }
    std::filesystem::path previousPath() const;
    uint64_t droppedLines() const;

    // $XDG_STATE_HOME/<app>/<app>.log, else ~/.local/state/<app>/<app>.log; empty when neither is known.
    static std::filesystem::path DefaultPath(std::string_view app);

private:
    LogFile(Options options, std::FILE* file);
    void Run();
    void WriteChunk(const std::string& chunk);
    bool StartNewFile();

    Options options_;
    std::FILE* file_ = nullptr;  // the writer thread's, after construction
    uint64_t fileBytes_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::string pending_;  // swapped with the writer's buffer, so both keep their capacity
    uint64_t queuedLines_ = 0;
    uint64_t writtenLines_ = 0;
    uint64_t dropped_ = 0;
    uint64_t droppedReported_ = 0;
    bool urgent_ = false;
    bool flushWanted_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
