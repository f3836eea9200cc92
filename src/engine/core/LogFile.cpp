/*
 * Writes log lines to a file from one background thread and keeps the previous file beside it.
 * Write formats a line into pending_ under the mutex; Run swaps that buffer out and writes it with
 * the mutex released, so callers wait on memory work, not the disk. Line counters link the two
 * sides: Flush waits until the written count reaches the count it saw queued. The destructor asks
 * Run to stop and joins it before closing the file.
 */
#include "engine/core/LogFile.hpp"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace engine {
namespace fs = std::filesystem;

namespace {
// "HH:MM:SS.mmm" of local time.
void FormatClock(char (&out)[16]) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // The remainder keeps the part below a second: 12345 ms since the epoch gives 345.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    std::snprintf(out, sizeof out, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
}

std::string WithNewline(std::string s) {
    if (!s.empty() && s.back() != '\n') s += '\n';
    return s;
}
}  // namespace

std::unique_ptr<LogFile> LogFile::Open(Options options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<LogFile> {
        if (error) *error = why;
        return nullptr;
    };
    if (options.path.empty()) return fail("no folder for the log file (neither XDG_STATE_HOME nor HOME is set)");
    std::error_code ec;
    if (options.path.has_parent_path()) fs::create_directories(options.path.parent_path(), ec);
    // Checks ec, not the return value, because create_directories also returns false when the
    // folder already exists.
    if (ec) return fail(fmt::format("cannot create {}: {}", options.path.parent_path().string(), ec.message()));
    // The previous run's file is kept beside the new one.
    if (fs::exists(options.path, ec)) {
        fs::path previous = options.path;
        previous += ".1";
        fs::rename(options.path, previous, ec);
    }
    std::FILE* f = std::fopen(options.path.c_str(), "w");
    if (!f) return fail(fmt::format("cannot write {}: {}", options.path.string(), std::strerror(errno)));
    return std::unique_ptr<LogFile>(new LogFile(std::move(options), f));
}

LogFile::LogFile(Options options, std::FILE* file) : options_(std::move(options)), file_(file) {
    options_.header = WithNewline(std::move(options_.header));
    // The header goes out before the thread starts, so file_ and fileBytes_ need no lock.
    WriteChunk(options_.header);
    thread_ = std::thread([this] { Run(); });
}

LogFile::~LogFile() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (file_) std::fclose(file_);
}

uint64_t LogFile::droppedLines() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void LogFile::Write(LogLevel level, std::string_view line) {
    char clock[16];
    FormatClock(clock);
    const char* name = LogLevelName(level);
    // The 5 covers " [", "] " and the newline: a 12-character clock, 4-character name and
    // 10-character line make 31.
    const size_t size = std::strlen(clock) + std::strlen(name) + line.size() + 5;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (pending_.size() + size > options_.maxPendingBytes) {
            // A dropped line never enters queuedLines_, so Flush does not wait for it.
            ++dropped_;
            return;
        }
        pending_ += clock;
        pending_ += " [";
        pending_ += name;
        pending_ += "] ";
        pending_ += line;
        pending_ += '\n';
        ++queuedLines_;
        // Only the first urgent line notifies; later ones join the same pass until Run clears the
        // flag.
        if (level != LogLevel::Info && !urgent_) wake = urgent_ = true;
    }
    if (wake) wake_.notify_one();
}

void LogFile::Flush() {
    std::unique_lock lock(mutex_);
    // Fixing the target here keeps lines queued later by other threads from prolonging the wait.
    const uint64_t target = queuedLines_;
    flushWanted_ = true;
    wake_.notify_one();
    written_.wait(lock, [&] { return writtenLines_ >= target || stop_; });
}

void LogFile::Run() {
    std::string chunk;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, std::chrono::duration<double>(options_.flushSeconds),
                       [&] { return stop_ || urgent_ || flushWanted_; });
        // Taken under the same lock as the swap, so upTo covers exactly the lines in chunk and not
        // those queued during the write.
        const uint64_t upTo = queuedLines_;
        const uint64_t newlyDropped = dropped_ - droppedReported_;
        droppedReported_ = dropped_;
        urgent_ = flushWanted_ = false;
        if (!pending_.empty() || newlyDropped) {
            chunk.clear();
            chunk.swap(pending_);
            lock.unlock();
            if (newlyDropped) chunk += fmt::format("({} lines dropped: the disk was too slow)\n", newlyDropped);
            WriteChunk(chunk);
            lock.lock();
        }
        // Advances even if the file has failed, so Flush still returns.
        writtenLines_ = upTo;
        written_.notify_all();
        // Lines queued while the lock was released get another pass before the thread ends.
        if (stop_ && pending_.empty()) return;
    }
}

bool LogFile::StartNewFile() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    fs::rename(options_.path, previousPath(), ec);
    file_ = std::fopen(options_.path.c_str(), "w");
    // Must be zero before the header is written: WriteChunk then sees 0 bytes and cannot start yet
    // another file.
    fileBytes_ = 0;
    if (!file_) {
        std::fprintf(stderr, "[warning] log: cannot start a new %s (%s); the log file stops here\n",
                     options_.path.c_str(), std::strerror(errno));
        return false;
    }
    WriteChunk(options_.header);
    return true;
}

void LogFile::WriteChunk(const std::string& chunk) {
    if (!file_ || chunk.empty()) return;
    // With a 100-byte header and a limit of 1000, 950 bytes plus a chunk of 80 starts a new file.
    // A file holding only its header takes a chunk of any size, so an oversized one is still
    // written whole.
    if (fileBytes_ > options_.header.size() && fileBytes_ + chunk.size() > options_.maxBytes && !StartNewFile())
        return;
    const bool ok = std::fwrite(chunk.data(), 1, chunk.size(), file_) == chunk.size() && std::fflush(file_) == 0;
    if (!ok) {
        std::fprintf(stderr, "[warning] log: writing %s failed (%s); the log file stops here\n",
                     options_.path.c_str(), std::strerror(errno));
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    fileBytes_ += chunk.size();
}

}  // namespace engine
