// The program run as a process: its command line, its seed and its log file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/Json.hpp"
#include "support/TempDir.hpp"

namespace {
namespace fs = std::filesystem;

// exitCode stays -1 when the shell could not be run or was ended by a signal, so no expected code,
// 0 or 2, can match by accident.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that is missing or cannot be opened reads as an empty string. A test that compares two
// files therefore needs a check that the first one has content.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The newline at the end of the text adds no empty line: "a\nb\n" gives two lines and empty text
// gives none. A blank line in the middle still counts, so the size checks below also catch stray
// blank output.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Runs the program with `args` in a private folder: its own data, config and state folders.
class ProgramRun : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and each parameter, so no log or setting leaks
    // between tests. Several runs inside one test share the folder, which the log test needs to
    // see the earlier launch's file.
    test::TempDir dir{"vornel-program"};
    fs::path stateDir() const { return dir.path / "state"; }
    fs::path logFile() const { return stateDir() / "vornel" / "vornel.log"; }

    // Blocks until the program ends. `args` goes into the shell command unquoted so that the shell
    // splits it into separate arguments, while the paths are in single quotes. Each run overwrites
    // out.txt and err.txt, so their text is read into the Result before returning. A non-empty
    // `stateHome` replaces only the state folder.
    Result Run(const std::string& args, const std::string& stateHome = "") {
        const fs::path out = dir.path / "out.txt", err = dir.path / "err.txt";
        const std::string cmd = "XDG_DATA_HOME='" + (dir.path / "data").string() + "' XDG_CONFIG_HOME='" +
                                (dir.path / "config").string() + "' XDG_STATE_HOME='" +
                                (stateHome.empty() ? stateDir().string() : stateHome) + "' '" + VORNEL_TEST_BIN +
                                "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        Result r;
        if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    // A short headless game with the summary line, parsed.
    nlohmann::ordered_json Game(const std::string& extra = "") {
        Result r = Run("--headless --scene Scene1 --seconds 3 --summary " + extra);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        auto j = engine::ParseJson(r.out);
        EXPECT_TRUE(j.has_value()) << r.out;
        // Output that does not parse has already failed the check above. The empty object lets the
        // caller go on to its own `contains` and `value` calls instead of reading an empty
        // optional.
        return j.value_or(nlohmann::ordered_json::object());
    }
};

struct BadArgument {
    const char* args;
    const char* option;  // the one line names it
};
void PrintTo(const BadArgument& c, std::ostream* os) { *os << c.args; }

class BadCommandLine : public ProgramRun, public ::testing::WithParamInterface<BadArgument> {};

TEST_P(BadCommandLine, ExitsTwoWithOneLineNamingTheOption) {
    Result r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind("vornel: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().option), std::string::npos) << lines[0];
    // Each parameter has its own empty folder, so a log file here could only come from this run.
    // Its absence shows that the arguments are refused before the log is opened.
    EXPECT_FALSE(fs::exists(logFile())) << "nothing started";
}

// The long numbers test overflow as well as syntax: 99999999999 does not fit in 32 bits and
// 99999999999999999999 does not fit in 64. "nan" and "inf" are texts that the standard number
// parsers accept, so they need a refusal of their own.
INSTANTIATE_TEST_SUITE_P(
    Values, BadCommandLine,
    ::testing::Values(BadArgument{"--scene 99999999999", "--scene"}, BadArgument{"--scene Nowhere", "--scene"},
                      BadArgument{"--seconds -1", "--seconds"}, BadArgument{"--seconds nan", "--seconds"},
                      BadArgument{"--seconds inf", "--seconds"}, BadArgument{"--dt 0", "--dt"},
                      BadArgument{"--dt 2", "--dt"}, BadArgument{"--frames abc", "--frames"},
                      BadArgument{"--frames 0", "--frames"}, BadArgument{"--frames 99999999999999999999", "--frames"},
                      BadArgument{"--seed -1", "--seed"}, BadArgument{"--seed 12x", "--seed"},
                      BadArgument{"--screenshot 1.png", "--screenshot"},
                      BadArgument{"--config /nonexistent/settings.json", "--config"},
                      BadArgument{"--no-such-option", "--no-such-option"}));

TEST_F(ProgramRun, VersionAndHelpNameTheProgram) {
    Result v = Run("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.out, std::string("vornel ") + VORNEL_VERSION + "\n");
    Result h = Run("--help");
    EXPECT_EQ(h.exitCode, 0);
    EXPECT_NE(h.out.find("Usage: vornel "), std::string::npos) << h.out;
    for (const char* option : {"--verbose", "--version", "--seed", "--scene"})
        EXPECT_NE(h.out.find(option), std::string::npos) << option;
}

TEST_F(ProgramRun, ALaunchWithoutASeedDealsAFreshGameAndTheSeedReplaysIt) {
    const nlohmann::ordered_json a = Game(), b = Game();
    ASSERT_TRUE(a.contains("seed") && b.contains("seed"));
    EXPECT_NE(a.at("seed"), b.at("seed"));
    ASSERT_EQ(a.value("letters", "").size(), 4u) << a.dump();
    EXPECT_NE(a.value("letters", ""), b.value("letters", "")) << "two fresh games deal different letters";

    // dump() writes the seed as JSON text, which for a number is just its digits and can go
    // straight onto the command line.
    const std::string replay = "--seed " + a.at("seed").dump();
    const nlohmann::ordered_json c = Game(replay), d = Game(replay);
    EXPECT_EQ(c.at("seed"), a.at("seed"));
    // The two sides fall back to different texts, "?" and "", so a summary without letters fails
    // here instead of comparing equal.
    EXPECT_EQ(c.value("letters", "?"), a.value("letters", "")) << "the seed of the summary replays the game";
    EXPECT_EQ(d.value("letters", "?"), a.value("letters", ""));
}

TEST_F(ProgramRun, InformationGoesToTheLogFileAndToTheConsoleOnlyWhenVerbose) {
    Result quiet = Run("--headless --scene Scene1 --frames 30 --seed 77");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
    // Read before the second launch, which moves this file aside and starts a new one. The seeds
    // 77 and 78 tell the two logs apart.
    const std::string first = ReadFile(logFile());
    const auto lines = Lines(first);
    ASSERT_GE(lines.size(), 3u) << first;
    EXPECT_NE(lines[0].find("seed 77"), std::string::npos) << "the first line carries the seed: " << lines[0];
    EXPECT_NE(first.find("[info] m_ScreenHalfSize = "), std::string::npos) << first;

    Result verbose = Run("--headless --scene Scene1 --frames 30 --seed 78 --verbose");
    EXPECT_EQ(verbose.exitCode, 0);
    EXPECT_NE(verbose.err.find("[info] m_ScreenHalfSize = "), std::string::npos) << verbose.err;
    // The previous launch's file is kept beside the new one.
    EXPECT_NE(ReadFile(logFile()).find("seed 78"), std::string::npos);
    // += appends to the file name and gives vornel.log.1, where /= would look for a file inside a
    // folder called vornel.log. The whole text is compared, so the old log must be kept unchanged.
    EXPECT_EQ(ReadFile(fs::path(logFile()) += ".1"), first);
}

TEST_F(ProgramRun, AnUnwritableStateFolderGivesOneWarningAndNoFile) {
    // A regular file stands where the state folder should be. Creating a folder below it fails for
    // every user, while removed write permission would not stop root.
    const fs::path blocker = dir.path / "not-a-folder";
    std::ofstream(blocker) << "x";
    Result r = Run("--headless --frames 5", blocker.string());
    EXPECT_EQ(r.exitCode, 0);
    const auto lines = Lines(r.err);
    // The warning must be the only line on the error stream, and the run still ends with code 0:
    // losing the log does not stop the game.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("[warning] log:"), std::string::npos) << lines[0];
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

}  // namespace
