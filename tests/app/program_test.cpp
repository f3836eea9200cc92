// The program run as a process: its command line, its seed and its log file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/Json.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "persistence/AccessOptions.hpp"
#include "persistence/D.hpp"
#include "persistence/DailyRecords.hpp"
#include "support/TempDir.hpp"
#include "util/kUtf.hpp"

// Launches the built program as a child process and judges it from outside: by its exit code, its
// two output streams, its log file and the preference store it leaves behind. The fixture gives a
// test its own temporary folder and points the child's data, config and state folders into it, so
// launches within one test share that state while separate tests do not. Run goes through the
// shell and blocks until the child ends; Start and Wait split this in two so that a signal can be
// sent in between. Game checks parse the JSON summary from standard output and often compare
// several launches.
extern char** environ;

namespace {
namespace fs = std::filesystem;

struct Result {
    // Stays -1 unless the process exited by itself, so an ending without an exit code cannot be
    // mistaken for success.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string and no error. WaitForLog relies on this,
// since it polls a log that may not exist yet.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The last line counts with or without its newline, and empty text gives no lines at all: "a\nb\n"
// and "a\nb" both give two entries. A size of 1 therefore means one line and nothing after it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Runs the program with `args` in a private folder: its own data, config and state folders.
class ProgramRun : public ::testing::Test {
protected:
    // gtest builds a new fixture object for every test, so files found here come from launches of
    // the same test.
    test::TempDir dir{"vornel-program"};
    fs::path stateDir() const { return dir.path / "state"; }
    // Holds for launches that use the default state folder. A Run given its own stateHome is
    // pointed elsewhere, and this path then tells nothing about it.
    fs::path logFile() const { return stateDir() / "vornel" / "vornel.log"; }

    // `args` goes into the shell command as it stands, so the shell splits it into words and a
    // caller must quote a path that may hold spaces. An empty stateHome means the fixture's own
    // state folder.
    Result Run(const std::string& args, const std::string& stateHome = "") {
        const fs::path out = dir.path / "out.txt", err = dir.path / "err.txt";
        // The variables are set as prefixes of the command, so they reach the child without
        // changing the test's own environment. Single quotes keep paths with spaces whole; the
        // paths themselves must hold no single quote. The redirections truncate, so out.txt and
        // err.txt describe the latest launch alone.
        const std::string cmd = "XDG_DATA_HOME='" + (dir.path / "data").string() + "' XDG_CONFIG_HOME='" +
                                (dir.path / "config").string() + "' XDG_STATE_HOME='" +
                                (stateHome.empty() ? stateDir().string() : stateHome) + "' '" + VORNEL_TEST_BIN +
                                "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        // system() returns a wait status, not an exit code: on Linux an exit with 2 arrives as
        // 512, which WEXITSTATUS turns back into 2. The status is the shell's, which passes on the
        // exit code of the program it ran.
        const int status = std::system(cmd.c_str());
        Result r;
        if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    // Starts the program with `args` (split at spaces) in the private folders, its output into out.txt and
    // err.txt; SIGINT and SIGTERM at their defaults. Returns its process id.
    pid_t Start(const std::string& args) {
        // These strings own the characters that argv will point to, so they must stay alive and
        // unchanged until posix_spawn has returned. No shell is involved here: quotes in `args`
        // would reach the program as plain characters, and a path with a space would become two
        // arguments.
        std::vector<std::string> words{VORNEL_TEST_BIN};
        std::istringstream in(args);
        for (std::string w; in >> w;) words.push_back(w);
        // The private folders come first, then the inherited environment without its XDG_
        // variables.
        std::vector<std::string> env{"XDG_DATA_HOME=" + (dir.path / "data").string(),
                                     "XDG_CONFIG_HOME=" + (dir.path / "config").string(),
                                     "XDG_STATE_HOME=" + stateDir().string()};
        // Inherited XDG_ entries are dropped because the child would otherwise get the same name
        // twice, and which of the two it reads would be left to its lookup. The rest is passed on,
        // so the child still finds its display, paths and the like.
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("XDG_", 0) != 0) env.emplace_back(*e);
        // The pointers are taken only after both string vectors are complete. Another push_back
        // could move the strings and leave earlier pointers dangling.
        std::vector<char*> argv, envp;
        for (auto& w : words) argv.push_back(w.data());
        for (auto& e : env) envp.push_back(e.data());
        // Both arrays have to end in a null pointer, as exec finds their length by it.
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The child opens its own files as descriptors 1 and 2 before the program starts. They
        // have the same names as in Run, and O_TRUNC clears what an earlier launch wrote, so Wait
        // can read them the same way.
        posix_spawn_file_actions_addopen(&files, 1, (dir.path / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, (dir.path / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        // An ignored signal stays ignored across exec. A test runner started in the background or
        // under nohup may ignore SIGINT or SIGHUP, and the child would inherit that, so the three
        // signals are put back to their defaults.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGHUP);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        // Without this flag posix_spawn disregards the signal set given above.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = -1;
        // posix_spawn returns the error number itself and does not report through errno; 0 means
        // the child exists. argv[0] is taken as a path, with no search through PATH.
        const int failed = posix_spawn(&pid, argv[0], &files, &attr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        EXPECT_EQ(failed, 0);
        // A caller must check for -1 before using the id: kill(-1, ...) would signal every process
        // the user may reach.
        return failed ? -1 : pid;
    }
    // Waits for the process; its output as Run gives it (exitCode -1 when a signal ended it).
    Result Wait(pid_t pid) {
        // waitpid blocks with no time limit and also reaps the child, so call this once for a
        // process id. The files are read after it returns, when the child can write nothing more.
        int status = 0;
        Result r;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        r.out = ReadFile(dir.path / "out.txt");
        r.err = ReadFile(dir.path / "err.txt");
        return r;
    }
    // True once the log file holds `text` (within a minute).
    bool WaitForLog(const std::string& text) {
        // The steady clock keeps the deadline right even if the system time is changed during the
        // test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            // The whole file is read again on each pass, so a text that was only half written at
            // one look is found at a later one.
            if (ReadFile(logFile()).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // The lifetime record of a store, parsed (an empty object when there is none).
    static nlohmann::ordered_json LifetimeRecord(const fs::path& prefs) {
        auto store = engine::PreferenceStore::Open(prefs);
        // A missing key and a text that does not parse both end as an empty object. Callers then
        // read fields with a default that makes their check fail, instead of meeting an exception.
        return engine::ParseJson(store->GetString("life_time_statistics")).value_or(nlohmann::ordered_json::object());
    }
    // A short headless game with the summary line, parsed.
    nlohmann::ordered_json Game(const std::string& extra = "") {
        // `extra` comes last on the command line, so a caller can add options such as a seed.
        Result r = Run("--headless --scene Scene1 --seconds 3 --summary " + extra);
        // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void. A
        // failed launch is recorded and the test carries on with an empty object.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        auto j = engine::ParseJson(r.out);
        EXPECT_TRUE(j.has_value()) << r.out;
        return j.value_or(nlohmann::ordered_json::object());
    }
};

struct BadArgument {
    const char* args;
    const char* option;  // the one line names it
};
// gtest finds this by argument-dependent lookup and prints the command line in a failure message;
// without it the raw bytes of the struct would be shown.
void PrintTo(const BadArgument& c, std::ostream* os) { *os << c.args; }

class BadCommandLine : public ProgramRun, public ::testing::WithParamInterface<BadArgument> {};

TEST_P(BadCommandLine, ExitsTwoWithOneLineNamingTheOption) {
    Result r = Run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    // The complaint belongs on standard error; standard output stays empty, so a script reading a
    // summary from it gets no stray text.
    EXPECT_EQ(r.out, "");
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(lines[0].rfind("vornel: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().option), std::string::npos) << lines[0];
    // The folder is new for this test, so a log file could come only from this launch. Its absence
    // shows that the arguments are refused before logging begins.
    EXPECT_FALSE(fs::exists(logFile())) << "nothing started";
}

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
                      BadArgument{"--no-such-option", "--no-such-option"},
                      // Runs that would take more frames than anyone waits for.
                      BadArgument{"--dt 1e-300 --seconds 1", "--dt"}, BadArgument{"--dt 0.00009", "--dt"},
                      BadArgument{"--dt nan", "--dt"}, BadArgument{"--dt inf", "--dt"},
                      BadArgument{"--dt -0.01", "--dt"}, BadArgument{"--frames -5", "--frames"},
                      BadArgument{"--frames nan", "--frames"}, BadArgument{"--seconds -inf", "--seconds"},
                      BadArgument{"--headless --seconds 1e300", "--seconds"},
                      BadArgument{"--dt 0.0001 --seconds 10001", "--seconds"},
                      BadArgument{"--headless --frames 100000001", "--frames"}));

TEST_F(ProgramRun, RunsAtTheFrameLimitsStart) {
    // The largest allowed frame count is paired with --seconds 0.05, which ends that run early;
    // the limit is thus accepted without playing a hundred million frames. The other rows take the
    // smallest step, 0.0001, a run of about five frames, and a step of a full second.
    for (const char* args : {"--headless --dt 0.0001 --frames 3", "--headless --frames 100000000 --seconds 0.05",
                             "--headless --dt 0.01 --seconds 0.05", "--headless --dt 1 --frames 2"}) {
        Result r = Run(args);
        EXPECT_EQ(r.exitCode, 0) << args << ": " << r.err;
    }
}

// gtest appends this to the test's name, so it must be unique and hold only letters, digits or
// underscores. Anything but SIGTERM and SIGINT is called SIGHUP; a fourth signal in the list needs
// its own branch, or two tests would share a name.
std::string SignalName(const ::testing::TestParamInfo<int>& p) {
    return p.param == SIGTERM ? "SIGTERM" : p.param == SIGINT ? "SIGINT" : "SIGHUP";
}

class SignalDuringAGame : public ProgramRun, public ::testing::WithParamInterface<int> {};

TEST_P(SignalDuringAGame, EndsItAsTheWindowsCloseDoes) {
    const fs::path prefs = dir.path / "prefs.sqlite3";
    // The run is far longer than the test waits, so a normal end cannot hide a signal that had no
    // effect. Start splits at spaces, hence the path without quotes.
    const pid_t pid = Start("--headless --autoplay --seed 5 --seconds 100000 --summary --prefs " + prefs.string());
    // Guards the kill below: with a failed start the id is -1, which would address far more than
    // the child.
    ASSERT_GT(pid, 0);
    // The result is only kept here and asserted after Wait. Stopping the test at this point would
    // leave the child running, and its error output would not be at hand for the message.
    const bool playing = WaitForLog("[info] PLAY");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // some seconds of play
    kill(pid, GetParam());
    Result r = Wait(pid);
    ASSERT_TRUE(playing) << r.err;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto summary = engine::ParseJson(r.out).value_or(nlohmann::ordered_json::object());
    // The game was still on when the signal came, not already lost, so what follows is about an
    // interrupted game.
    EXPECT_EQ(summary.value("state", ""), "PLAY") << r.out;
    const double played = summary.value("play_time", 0.0);
    EXPECT_GT(played, 0.0) << r.out;
    const auto life = LifetimeRecord(prefs);
    // The interrupted game must be entered in the lifetime record once, with the time and score
    // the summary reports.
    EXPECT_EQ(life.value("totalGames", 0), 1) << life.dump();
    EXPECT_NEAR(life.value("time", 0.0), played, 1e-3) << life.dump();
    // The two defaults differ, -1 and -2, so a field missing on both sides fails instead of
    // comparing equal.
    EXPECT_EQ(life.value("score", -1), summary.value("score", -2)) << life.dump();
    EXPECT_EQ(engine::PreferenceStore::Open(prefs)->GetInt("KEY_TotalGamePlayed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringAGame, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         SignalName);

TEST_F(ProgramRun, ThePlayTimeOfALostGameIsTheOneItIsCountedWith) {
    // No one plays: the pile reaches the top well before the run ends.
    const fs::path prefs = dir.path / "prefs.sqlite3";
    // 240 seconds at a fixed seed with no bot. Run passes the text to a shell, so the path is
    // quoted here, unlike in the signal test.
    Result r = Run("--headless --scene Scene1 --seed 3 --seconds 240 --summary --prefs '" + prefs.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = engine::ParseJson(r.out).value_or(nlohmann::ordered_json::object());
    const auto life = LifetimeRecord(prefs);
    ASSERT_EQ(life.value("totalGames", 0), 1) << life.dump();
    // The default is -1 while the record's is 0, so a missing time on both sides cannot pass the
    // comparison.
    const double played = summary.value("play_time", -1.0);
    EXPECT_NEAR(played, life.value("time", 0.0), 1e-3) << r.out << "\n" << life.dump();
    // game_seconds covers the whole run, while the play time stops at the loss. The second of
    // margin shows that the clock did stop, beyond what rounding could explain.
    EXPECT_LT(played, summary.value("game_seconds", 0.0) - 1.0) << "lost before the run's end: " << r.out;
}

TEST_F(ProgramRun, VersionAndHelpNameTheProgram) {
    Result v = Run("--version");
    EXPECT_EQ(v.exitCode, 0);
    // Compared whole, with the newline, so an extra line or word in the output fails too.
    EXPECT_EQ(v.out, std::string("vornel ") + VORNEL_VERSION + "\n");
    Result h = Run("--help");
    EXPECT_EQ(h.exitCode, 0);
    EXPECT_NE(h.out.find("Usage: vornel "), std::string::npos) << h.out;
    for (const char* option : {"--verbose", "--version", "--seed", "--scene"})
        EXPECT_NE(h.out.find(option), std::string::npos) << option;
}

TEST_F(ProgramRun, ALaunchWithoutASeedDealsAFreshGameAndTheSeedReplaysIt) {
    // Neither launch gets a seed, so each has to draw its own. They share the fixture's folders,
    // as two launches by one player would.
    const nlohmann::ordered_json a = Game(), b = Game();
    ASSERT_TRUE(a.contains("seed") && b.contains("seed"));
    EXPECT_NE(a.at("seed"), b.at("seed"));
    ASSERT_EQ(a.value("letters", "").size(), 4u) << a.dump();
    EXPECT_NE(a.value("letters", ""), b.value("letters", "")) << "two fresh games deal different letters";

    // The seed goes back on the command line exactly as the summary printed it, so a player can do
    // the same by hand.
    const std::string replay = "--seed " + a.at("seed").dump();
    // Replayed twice, after other games have run in the same folders: what those left behind must
    // not alter the deal.
    const nlohmann::ordered_json c = Game(replay), d = Game(replay);
    EXPECT_EQ(c.at("seed"), a.at("seed"));
    // "?" stands in for a missing field here and an empty string on the other side, so two missing
    // fields do not match.
    EXPECT_EQ(c.value("letters", "?"), a.value("letters", "")) << "the seed of the summary replays the game";
    EXPECT_EQ(d.value("letters", "?"), a.value("letters", ""));
}

TEST_F(ProgramRun, InformationGoesToTheLogFileAndToTheConsoleOnlyWhenVerbose) {
    Result quiet = Run("--headless --scene Scene1 --frames 30 --seed 77");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
    // Read before the next launch, because that launch moves this file aside. The copy is what the
    // kept file is compared with at the end.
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
    // += on a path appends to the name with no separator and gives vornel.log.1, where / would
    // look for a file inside a folder called vornel.log.
    EXPECT_EQ(ReadFile(fs::path(logFile()) += ".1"), first);
}

TEST_F(ProgramRun, AnUnwritableStateFolderGivesOneWarningAndNoFile) {
    // A regular file stands where the state folder should be, so no folder can be made below it.
    // Taking away write permission would not do, since a test run as root would write all the
    // same.
    const fs::path blocker = dir.path / "not-a-folder";
    std::ofstream(blocker) << "x";
    Result r = Run("--headless --frames 5", blocker.string());
    // A log that cannot be written must not stop the game: the run ends normally and the warning
    // is its only output on standard error.
    EXPECT_EQ(r.exitCode, 0);
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("[warning] log:"), std::string::npos) << lines[0];
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

}  // namespace

// ---- Deals: the same drops whatever the play and the frames; --daily and --code ----

namespace {
// Takes a finished Result. Output that is not JSON gives an empty object, so callers read it with
// defaults that cannot satisfy their checks.
nlohmann::ordered_json Summary(const Result& r) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return engine::ParseJson(r.out).value_or(nlohmann::ordered_json::object());
}
std::vector<std::string> DropsOf(const nlohmann::ordered_json& j) {
    // at() throws on a missing key, so the key is looked for first; a summary without drops counts
    // as an empty list.
    return j.contains("drops") ? j.at("drops").get<std::vector<std::string>>() : std::vector<std::string>{};
}
// a is the start of b.
::testing::AssertionResult IsStartOf(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // The length check comes first and also keeps b[i] within range below. An empty `a` is the
    // start of anything, so callers check that the lists are long enough before they rely on this.
    if (a.size() > b.size()) return ::testing::AssertionFailure() << "longer: " << a.size() << " > " << b.size();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return ::testing::AssertionFailure() << "drop " << i << ": " << a[i] << " vs " << b[i];
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST_F(ProgramRun, ADealDropsTheSameWhateverThePlayTheEffectsAndTheFrames) {
    // One plays well for four minutes; one lets the pile grow and loses; one runs in a window on the
    // clock's own frame lengths. Each has its own store, so no game sees another's.
    const std::string daily = "--daily 2026-03-01 --summary ";
    // The bot plays this one for the full four minutes, which gives the longest list; the other
    // two are compared against it.
    const auto played = Summary(Run("--headless --autoplay --seconds 240 --prefs a.db " + daily));
    const auto lost = Summary(Run("--headless --autoplay-lose 0 --seconds 240 --prefs b.db " + daily));
    // SDL's software renderer on the driver's own pixels: the GL driver keeps allocations past the end that
    // the leak checker reports.
    const test::ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
    // Both variables are set in the test's own environment and reach the child through system().
    // They are scoped to the test, so the last launch sees them too.
    const test::ScopedEnv framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    const auto windowed = Summary(Run("--seconds 4 --mute --prefs c.db " + daily));
    EXPECT_EQ(played.value("daily", ""), "2026-03-01");
    EXPECT_GT(played.value("correct_words", 0), 10) << played.dump();
    EXPECT_EQ(lost.value("state", ""), "LOSS") << lost.dump();
    const auto a = DropsOf(played), b = DropsOf(lost), c = DropsOf(windowed);
    // Enough drops for the comparison to mean something: with a handful, two different deals could
    // agree by chance.
    ASSERT_GT(b.size(), 30u) << lost.dump();
    // The games must also differ clearly in length, or the bot's play would not have made a
    // difference that the deal could be tested against.
    EXPECT_GT(a.size(), b.size() + 30);
    EXPECT_EQ(a.front(), "fast_time");
    EXPECT_TRUE(IsStartOf(b, a));
    EXPECT_GE(c.size(), 5u) << windowed.dump();
    // The windowed run advances by real frame times, which vary from run to run, yet its drops
    // must be the start of the same list.
    EXPECT_TRUE(IsStartOf(c, a));
    // The code is the deal's, so a won and a lost game of one day share it. The defaults differ so
    // that two missing codes fail.
    EXPECT_EQ(played.value("code", "a"), lost.value("code", "b"));

    // Another date deals another game.
    const auto other = Summary(Run("--headless --autoplay-lose 0 --seconds 240 --prefs d.db --daily 2026-03-02 --summary"));
    EXPECT_NE(DropsOf(other), b);
    EXPECT_NE(other.value("code", ""), lost.value("code", ""));
}

TEST_F(ProgramRun, TheEndlessGameOfASeedDropsTheSameWhetherWordsAreMadeOrNot) {
    // At level 1 (a few short words) the level does not lengthen the words, so only the play differs:
    // the taunts, explosions and hints draw nothing from the deal.
    const auto some = Summary(Run("--headless --seed 21 --autoplay-lose 4 --seconds 240 --summary --prefs a.db"));
    const auto none = Summary(Run("--headless --seed 21 --autoplay-lose 0 --seconds 240 --summary --prefs b.db"));
    // Needed for the comparison: had the level risen in one game, its words could be longer and
    // the drops could differ for that reason.
    ASSERT_EQ(some.value("level", 0), 1) << some.dump();
    EXPECT_GE(some.value("correct_words", 0), 3) << some.dump();
    const auto a = DropsOf(some), b = DropsOf(none);
    ASSERT_GT(std::min(a.size(), b.size()), 30u);
    // Either game may last longer, so the shorter list is passed first. The same choice is made
    // twice because the call needs both arguments.
    EXPECT_TRUE(IsStartOf(a.size() < b.size() ? a : b, a.size() < b.size() ? b : a));
}

TEST_F(ProgramRun, AGamesCodePlaysTheSameDropsInAnotherRun) {
    const auto first = Summary(Run("--headless --seed 987654321 --autoplay-lose 2 --seconds 240 --summary --prefs a.db"));
    const std::string code = first.value("code", "");
    ASSERT_FALSE(code.empty()) << first.dump();
    // No --seed here: the code alone has to bring back the drops.
    const auto again = Summary(Run("--headless --autoplay-lose 2 --seconds 240 --summary --prefs b.db --code " + code));
    EXPECT_EQ(again.value("code", ""), code);
    EXPECT_NE(again.value("seed", 0), 0);
    // Its own fresh seed for the rest (the bot's picks, the effects): the games last differently.
    const auto a = DropsOf(first), b = DropsOf(again);
    ASSERT_GT(std::min(a.size(), b.size()), 30u);
    EXPECT_TRUE(IsStartOf(a.size() < b.size() ? a : b, a.size() < b.size() ? b : a));
}

TEST_F(ProgramRun, AMistypedCodeOrADateThatIsNoDealIsRefusedWithOneLine) {
    // A real code is taken from a two-frame game, so the mistyped one below has the right form and
    // length.
    const auto code = Summary(Run("--headless --seed 5 --frames 2 --scene Scene1 --summary")).value("code", "");
    ASSERT_GE(code.size(), 5u);
    std::string typo = code;
    // Makes sure that the character changes: an 'A' becomes 'B' and anything else becomes 'A'. The
    // result differs from the real code in just this one place and must still be refused.
    typo[1] = typo[1] == 'A' ? 'B' : 'A';
    // The plain literals are wrapped in std::string because a braced list in a for loop needs one
    // type for its elements. The dates are a day that does not exist, a year far ahead and the
    // wrong order of fields; the last row asks for two deals at once.
    for (const std::string& args : {"--code " + typo, std::string("--code SHORT!"), std::string("--daily 2026-02-30"),
                                    std::string("--daily 3026-01-01"), std::string("--daily 01-03-2026"),
                                    "--daily 2026-03-01 --code " + code}) {
        Result r = Run("--headless --frames 2 " + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        const auto lines = Lines(r.err);
        ASSERT_EQ(lines.size(), 1u) << args << ": " << r.err;
        // Either name will do, since the last row gives both options.
        EXPECT_TRUE(lines[0].find("--code") != std::string::npos || lines[0].find("--daily") != std::string::npos)
            << lines[0];
    }
    // Today's deal without a date.
    const auto today = Summary(Run("--headless --frames 2 --daily --summary"));
    EXPECT_EQ(today.value("daily", "").size(), 10u) << today.dump();
}

// --relaxed: the same game that is lost without it plays on to the run's end, clearing rows; the flag is
// not stored, and the game's score goes to the relaxed records only.
TEST_F(ProgramRun, ARelaxedRunNeverLosesAndKeepsItsScoreApart) {
    const fs::path normalPrefs = dir.path / "normal.db", relaxedPrefs = dir.path / "relaxed.db";
    // Ends in "--prefs " so that the two launches differ just in their store and the flag.
    const std::string game = "--headless --seed 3 --autoplay-lose 4 --seconds 240 --summary --prefs ";
    const auto normal = Summary(Run(game + "'" + normalPrefs.string() + "'"));
    // First shows that this seed and bot do lose; without that, a relaxed run that lasts would
    // prove nothing.
    EXPECT_EQ(normal.value("state", ""), "LOSS") << normal.dump();
    EXPECT_FALSE(normal.contains("relaxed"));
    const auto relaxed = Summary(Run(game + "'" + relaxedPrefs.string() + "' --relaxed"));
    EXPECT_EQ(relaxed.value("state", ""), "PLAY") << relaxed.dump();
    // The play time equals the length of the run, so the clock never stopped for a loss. The
    // defaults 0 and -1 keep missing fields from matching.
    EXPECT_NEAR(relaxed.value("play_time", 0.0), relaxed.value("game_seconds", -1.0), 1e-3) << "played to the end";
    EXPECT_EQ(relaxed.value("relaxed", false), true);
    EXPECT_GT(relaxed.value("relaxed_clears", 0), 0) << relaxed.dump();
    const int score = relaxed.value("score", 0);
    // A score of 0 would make the checks on the stored records below empty, as 0 is also the
    // default for a missing key.
    ASSERT_GT(score, 0) << "the bot's words scored";

    auto store = engine::PreferenceStore::Open(relaxedPrefs);
    EXPECT_FALSE(store->HasKey(AccessOptions::RelaxedModeKey)) << "the run's flag is not stored";
    EXPECT_EQ(store->GetInt(GameManagerVornel::kRelaxedHighestScore, 0), score);
    const auto best = engine::ParseJson(store->GetString(DailyRecords::kRelaxedBestScores));
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->at("scores").size(), 1u) << best->dump();
    EXPECT_FALSE(store->HasKey(D::Keys::GameStats::LevelHighestScore)) << "the normal best is not touched";
    EXPECT_FALSE(store->HasKey(DailyRecords::kBestScores)) << "nor the normal ten best";
}

// The frame figures' pile: the asked number of letters lie in the field, and the game is still on
// although the pile is far above where it would lose.
TEST_F(ProgramRun, APileOfTheAskedLettersLiesInAGameThatPlaysOn) {
    const auto s = Summary(Run("--headless --seed 5 --pile 60 --seconds 40 --summary --prefs a.db"));
    // Counted at the end of the run, after 40 seconds: the pile has neither shrunk nor grown.
    EXPECT_EQ(s["letters_in_play"], 60);
    EXPECT_EQ(s["state"], "PLAY");
    EXPECT_EQ(s["scene"], "Scene1");
}

TEST_F(ProgramRun, TheBotPlaysTheWordsOfEachWordLanguageWithItsOwnLetters) {
    struct Case {
        const char* code;
        const char* seed;  // one whose drops hold the language's own letters
        // Capital letters beyond A to Z that the language may drop. Empty means that none are
        // expected.
        std::u16string own;
    };
    for (const Case& c : {Case{"de", "2", u"ÄÖÜ"}, Case{"es", "4", u"Ñ"}, Case{"fr", "1", u""}}) {
        // Adds the language to each failure message from this pass of the loop.
        SCOPED_TRACE(c.code);
        const std::string prefs = (dir.path / (std::string(c.code) + ".db")).string();
        const auto j = Summary(Run(std::string("--headless --words ") + c.code + " --seed " + c.seed +
                                   " --autoplay --seconds 120 --summary --prefs '" + prefs + "'"));
        EXPECT_EQ(j.value("words_language", ""), c.code) << j.dump();
        EXPECT_GT(j.value("correct_words", 0), 5) << j.dump();
        EXPECT_EQ(j.value("incorrect_words", -1), 0) << j.dump();
        size_t own = 0;
        for (const std::string& d : DropsOf(j)) {
            // In UTF-8 a letter such as Ä takes two bytes, so its length could not tell it from a
            // short name. In UTF-16 the letters used here are one unit each, and a longer entry is
            // a powerup.
            const std::u16string letter = kUtf::Utf8ToUtf16(d);
            if (letter.size() != 1) continue;  // a powerup
            EXPECT_TRUE((letter[0] >= u'A' && letter[0] <= u'Z') || c.own.find(letter[0]) != std::u16string::npos) << d;
            own += c.own.find(letter[0]) != std::u16string::npos;
        }
        // Works both ways: German and Spanish must show at least one letter of their own, while
        // for French, with an empty list, the count has to stay 0.
        EXPECT_EQ(own > 0, !c.own.empty());
    }
}

TEST_F(ProgramRun, AnUnknownWordLanguageIsRefusedAndAMissingListPlaysInEnglish) {
    const Result bad = Run("--headless --words xx --seconds 1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown word language \"xx\" (choose en, fr, de or es)"), std::string::npos) << bad.err;

    // A data folder without the other languages' lists: the run plays English words and says so once.
    const fs::path data = dir.path / "assets";
    fs::create_directories(data);
    for (const auto& e : fs::directory_iterator(VORNEL_SOURCE_ASSETS))
        if (e.path().filename() != "words") fs::copy(e.path(), data / e.path().filename(), fs::copy_options::recursive);
    // Set for the test's process and inherited by the child; `data` must outlive the launch, as it
    // does here.
    test::ScopedEnv env("VORNEL_DATA_DIR", data.c_str());
    const Result r = Run("--headless --words de --autoplay --seconds 30 --summary --prefs '" + (dir.path / "p.db").string() + "'");
    const auto j = Summary(r);
    EXPECT_EQ(j.value("words_language", ""), "en") << j.dump();
    EXPECT_GT(j.value("correct_words", 0), 0) << j.dump();
    size_t said = 0;
    // Adds 1 for each line that has the phrase, so a message repeated during the run is noticed.
    for (const std::string& line : Lines(r.err)) said += line.find("German word list") != std::string::npos;
    EXPECT_EQ(said, 1u) << r.err;
    EXPECT_NE(r.err.find("is missing; the game uses the English words"), std::string::npos) << r.err;
}
