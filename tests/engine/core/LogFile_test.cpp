// The log file: written by its own thread, started afresh per open, bounded in size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/LogFile.hpp"
#include "support/TempDir.hpp"

namespace {
namespace fs = std::filesystem;
using engine::LogFile;
using engine::LogLevel;

// Binary mode keeps the bytes as they are on disk, so the length of the string is the file size. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFileTest : public ::testing::Test {
protected:
    // A member, so each test gets its own folder. The logs are locals of the test bodies and are
    // closed before the folder object goes.
    test::TempDir dir{"vornel-logfile"};
    LogFile::Options Options() {
        LogFile::Options o;
        // No test creates the "state" folder; Open has to do it.
        o.path = dir.path / "state" / "app.log";
        o.header = "app 1.0; seed 42";
        return o;
    }
};

TEST_F(LogFileTest, WritesTheHeaderThenEveryLineWithItsLevel) {
    std::string error;
    auto log = LogFile::Open(Options(), &error);
    ASSERT_NE(log, nullptr) << error;
    log->Write(LogLevel::Info, "one");
    log->Write(LogLevel::Warning, "two");
    log->Write(LogLevel::Error, "three");
    // Lines are written by another thread, so the file may only be read after Flush has returned.
    log->Flush();
    const std::string text = ReadFile(log->path());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // file begins with the header.
    EXPECT_EQ(text.rfind("app 1.0; seed 42\n", 0), 0u) << text;
    for (const char* line : {"[info] one\n", "[warning] two\n", "[error] three\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_LT(text.find("one"), text.find("three"));
}

TEST_F(LogFileTest, ClosingWritesWhatIsPending) {
    auto o = Options();
    o.flushSeconds = 1000;  // only the close can write the line
    const fs::path path = o.path;
    auto log = LogFile::Open(o);
    ASSERT_NE(log, nullptr);
    log->Write(LogLevel::Info, "last words");
    // Destroys the log, which has to write the pending line before it returns, as the file is read
    // right after.
    log.reset();
    EXPECT_NE(ReadFile(path).find("[info] last words"), std::string::npos);
}

TEST_F(LogFileTest, EachOpenKeepsThePreviousFileAsDotOne) {
    auto o = Options();
    // Each log closes at the end of its pass, so the next Open finds a finished file to move
    // aside. The fourth Open below moves "third" to the previous file, and "second", which was
    // there, is gone.
    for (const char* run : {"first", "second", "third"}) {
        auto log = LogFile::Open(o);
        ASSERT_NE(log, nullptr);
        log->Write(LogLevel::Info, run);
    }
    auto log = LogFile::Open(o);
    ASSERT_NE(log, nullptr);
    log->Flush();
    const std::string previous = ReadFile(log->previousPath());
    EXPECT_NE(previous.find("third"), std::string::npos) << previous;
    EXPECT_EQ(previous.find("second"), std::string::npos);
    EXPECT_EQ(ReadFile(log->path()).find("third"), std::string::npos);
}

TEST_F(LogFileTest, PastTheLimitANewFileStartsWithTheHeaderAndTwoFilesAtMostRemain) {
    auto o = Options();
    o.maxBytes = 4096;
    auto log = LogFile::Open(o);
    ASSERT_NE(log, nullptr);
    // With level and number a line takes about 110 bytes, so 500 lines come to some 55 KB against
    // a limit of 4096 and the file is replaced many times.
    const std::string line(100, 'x');
    for (int i = 0; i < 500; ++i) {
        log->Write(LogLevel::Info, line + std::to_string(i));
        if (i % 10 == 9) log->Flush();  // chunks of about 1.2 KiB
    }
    log->Flush();
    const std::string current = ReadFile(log->path()), previous = ReadFile(log->previousPath());
    EXPECT_LE(current.size(), o.maxBytes);
    EXPECT_LE(previous.size(), o.maxBytes);
    EXPECT_EQ(current.rfind("app 1.0; seed 42\n", 0), 0u);
    EXPECT_EQ(previous.rfind("app 1.0; seed 42\n", 0), 0u);
    EXPECT_NE(current.find(line + "499\n"), std::string::npos) << "the newest line is in the current file";
    size_t files = 0;
    // Adds 1 for each regular file, so a leftover from an earlier replacement would raise the
    // count above 2.
    for (auto& e : fs::directory_iterator(o.path.parent_path())) files += e.is_regular_file();
    EXPECT_EQ(files, 2u);
}

TEST_F(LogFileTest, LinesBeyondThePendingLimitAreDroppedAndCounted) {
    auto o = Options();
    o.flushSeconds = 1000;  // the writer sleeps: information lines pile up
    o.maxPendingBytes = 1000;
    auto log = LogFile::Open(o);
    ASSERT_NE(log, nullptr);
    // The text alone has 27 characters, so 1000 bytes hold at most 37 lines and 63 or more of the
    // 100 are dropped; the check for more than 50 leaves room.
    for (int i = 0; i < 100; ++i) log->Write(LogLevel::Info, "a line of about forty bytes");
    EXPECT_GT(log->droppedLines(), 50u);
    log->Flush();
    // The counter is read after the flush and must still match the number in the file, so writing
    // the note may not reset it.
    EXPECT_NE(ReadFile(log->path()).find(std::to_string(log->droppedLines()) + " lines dropped"), std::string::npos);
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeGivesTheReasonAndNoFile) {
    // A regular file stands where a folder is needed, so creating the path fails whatever rights
    // the user running the test has.
    const fs::path blocker = dir.path / "file";
    std::ofstream(blocker) << "x";
    auto o = Options();
    o.path = blocker / "app" / "app.log";
    std::string error;
    EXPECT_EQ(LogFile::Open(o, &error), nullptr);
    EXPECT_NE(error.find(blocker.string()), std::string::npos) << error;
}

TEST(LogFileDefaultPath, FollowsTheStateFolderElseHome) {
    {
        // The inner scope ends this setting before the next case sets the same variable.
        test::ScopedEnv state("XDG_STATE_HOME", "/s");
        EXPECT_EQ(LogFile::DefaultPath("vornel"), fs::path("/s/vornel/vornel.log"));
    }
    test::ScopedEnv state("XDG_STATE_HOME", nullptr);
    test::ScopedEnv home("HOME", "/h");
    EXPECT_EQ(LogFile::DefaultPath("vornel"), fs::path("/h/.local/state/vornel/vornel.log"));
    // A relative XDG_STATE_HOME counts as unset, so the path under HOME is expected again. The
    // guards are destroyed in reverse order, which unwinds the two settings of this variable one
    // after the other.
    test::ScopedEnv relative("XDG_STATE_HOME", "relative");
    EXPECT_EQ(LogFile::DefaultPath("vornel"), fs::path("/h/.local/state/vornel/vornel.log"));
}

}  // namespace
