// --record and --replay on the real program: a run recorded headless plays again to the same summary line
// and the same preference store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/prefs/Json.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "gameplay/Deal.hpp"
#include "support/TempDir.hpp"

namespace {
namespace fs = std::filesystem;

struct Outcome {
    int exit = -1;
    std::string out, err;
};

class ReplayProgram : public ::testing::Test {
protected:
    Outcome Vornel(const std::string& args) {
        const fs::path errFile = dir.path / "stderr.txt";
        const std::string cmd = "XDG_STATE_HOME='" + (dir.path / "state").string() + "' XDG_DATA_HOME='" +
                                (dir.path / "data").string() + "' XDG_CONFIG_HOME='" +
                                (dir.path / "config").string() + "' '" + VORNEL_TEST_BIN + "' --headless " + args +
                                " 2>'" + errFile.string() + "'";
        Outcome r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
        const int status = ::pclose(p);
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = Read(errFile);
        return r;
    }
    static std::string Read(const fs::path& f) {
        std::ifstream in(f);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path File(const std::string& name) const { return dir.path / name; }
    std::string Arg(const std::string& name) const { return "'" + File(name).string() + "'"; }

    // Every row of the store, by key, read with SQLite itself.
    static std::vector<std::tuple<std::string, std::string, std::string>> Rows(const fs::path& file) {
        std::vector<std::tuple<std::string, std::string, std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, CAST(value AS TEXT) FROM prefs ORDER BY key", -1, &st, nullptr) ==
            SQLITE_OK) {
            auto text = [&](int i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            while (sqlite3_step(st) == SQLITE_ROW) rows.emplace_back(text(0), text(1), text(2));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
    static void ExpectSameStores(const fs::path& a, const fs::path& b) {
        auto ra = Rows(a), rb = Rows(b);
        ASSERT_FALSE(ra.empty());
        ASSERT_EQ(ra.size(), rb.size());
        for (size_t i = 0; i < ra.size(); ++i) EXPECT_EQ(ra[i], rb[i]) << "key " << std::get<0>(ra[i]);
    }

    test::TempDir dir{"vornel-replay"};
};

TEST_F(ReplayProgram, AnAutoplayedMinuteReplaysWithoutTheBot) {
    Outcome rec = Vornel("--autoplay --seconds 60 --seed 3 --summary --prefs " + Arg("a.sqlite3") + " --record " +
                     Arg("game.jsonl"));
    ASSERT_EQ(rec.exit, 0) << rec.err;
    auto s1 = engine::ParseJson(rec.out);
    ASSERT_TRUE(s1.has_value()) << rec.out;
    ASSERT_GT((*s1)["autoplay"].value("words_accepted", 0), 0);  // the bot played
    EXPECT_GT(s1->value("correct_words", 0), 0);

    Outcome play = Vornel("--replay " + Arg("game.jsonl") + " --summary --prefs " + Arg("b.sqlite3"));
    ASSERT_EQ(play.exit, 0) << play.err;
    auto s2 = engine::ParseJson(play.out);
    ASSERT_TRUE(s2.has_value()) << play.out;
    EXPECT_FALSE(s2->contains("autoplay"));  // no bot ran: its taps came from the file
    s1->erase("autoplay");
    EXPECT_EQ(s1->dump(), s2->dump());
    ExpectSameStores(File("a.sqlite3"), File("b.sqlite3"));
}

// A daily's or a code's game replays to the same end without --daily or --code given again: the header
// carries the deal.
TEST_F(ReplayProgram, ADailyOrACodesGameReplaysItsDealFromTheHeader) {
    const std::string code = DealCode::Encode(Deal::Endless(8839201177ull), 321);
    for (const std::string& deal : {std::string("--daily 2026-03-01"), "--code " + code}) {
        SCOPED_TRACE(deal);
        fs::remove_all(dir.path / "data");
        for (const char* f : {"a.sqlite3", "b.sqlite3", "game.jsonl"}) fs::remove(File(f));
        Outcome rec = Vornel(deal + " --autoplay --seconds 40 --summary --prefs " + Arg("a.sqlite3") + " --record " +
                             Arg("game.jsonl"));
        ASSERT_EQ(rec.exit, 0) << rec.err;
        auto s1 = engine::ParseJson(rec.out);
        ASSERT_TRUE(s1.has_value()) << rec.out;
        ASSERT_GT(s1->value("correct_words", 0), 0);
        Outcome play = Vornel("--replay " + Arg("game.jsonl") + " --summary --prefs " + Arg("b.sqlite3"));
        ASSERT_EQ(play.exit, 0) << play.err;
        auto s2 = engine::ParseJson(play.out);
        ASSERT_TRUE(s2.has_value()) << play.out;
        s1->erase("autoplay");
        EXPECT_EQ(s1->dump(), s2->dump());
        EXPECT_EQ(s2->value("code", ""), s1->value("code", "x"));
        ExpectSameStores(File("a.sqlite3"), File("b.sqlite3"));
    }
    // A forged deal in a header is refused like any damage of the file.
    std::string text = Read(File("game.jsonl"));
    const size_t at = text.find(code);
    ASSERT_NE(at, std::string::npos);
    text[at + code.size() - 1] = text[at + code.size() - 1] == 'A' ? 'B' : 'A';
    std::ofstream(File("forged.jsonl")) << text;
    Outcome forged = Vornel("--replay " + Arg("forged.jsonl") + " --summary --prefs " + Arg("c.sqlite3"));
    EXPECT_EQ(forged.exit, 2);
    EXPECT_NE(forged.err.find("the recording's deal cannot be played"), std::string::npos) << forged.err;
}

// A walk through the real main menu on a new store, fed from a file and recorded meanwhile: open the
// settings (and close the notice they show the first time), move the music slider, back, Play, which opens
// the tutorial; there WORD is typed and entered. The recording then replays to the same end.
TEST_F(ReplayProgram, AMenuWalkRecordedAndReplayedEndsTheSame) {
    std::ofstream walk(File("walk.jsonl"));
    walk << R"({"input_recording":1,"seed":5,"scene":"MainMenu","screen":[540,960],"dt":0.016666666666666666})" "\n";
    auto key = [&](int frame, const char* k) {
        walk << R"({"frame":)" << frame << R"(,"event":"key_down","key":")" << k << "\"}\n";
        walk << R"({"frame":)" << frame + 1 << R"(,"event":"key_up","key":")" << k << "\"}\n";
    };
    auto pointer = [&](int frame, const char* event, int x, int y) {
        walk << R"({"frame":)" << frame << R"(,"event":")" << event << R"(","x":)" << x << R"(,"y":)" << y
             << (std::string(event) == "pointer_move" ? "" : R"(,"button":0)") << "}\n";
    };
    auto tap = [&](int frame, int x, int y) {
        pointer(frame, "pointer_down", x, y);
        pointer(frame + 1, "pointer_up", x, y);
    };
    // Screen pixels (origin bottom left) of the 540 x 960 menu.
    tap(30, 183, 429);   // Settings
    tap(60, 270, 375);   // OK on the graphics notice of the first visit
    pointer(90, "pointer_down", 250, 621);  // the music slider, dragged to the right
    pointer(92, "pointer_move", 300, 621);
    pointer(94, "pointer_up", 300, 621);
    key(120, "Escape");  // back to the home screen
    tap(150, 270, 615);  // Play: the tutorial on a new store
    int frame = 560;     // the eleven letters have landed
    for (const char* k : {"W", "O", "R", "D", "Return"}) {
        key(frame, k);
        frame += 10;
    }
    walk << R"({"end":700})" "\n";
    walk.close();

    Outcome first = Vornel("--replay " + Arg("walk.jsonl") + " --record " + Arg("rec.jsonl") + " --summary --prefs " +
                       Arg("a.sqlite3"));
    ASSERT_EQ(first.exit, 0) << first.err;
    auto s1 = engine::ParseJson(first.out);
    ASSERT_TRUE(s1.has_value()) << first.out;
    EXPECT_EQ(s1->value("scene", ""), "Tutorial");
    EXPECT_EQ(s1->value("state", ""), "PLAY");
    EXPECT_EQ(s1->value("frames", 0), 700);
    EXPECT_EQ(s1->value("score", 0), 16);
    EXPECT_EQ(s1->value("correct_words", 0), 1);
    EXPECT_TRUE(s1->value("start_panel_shown", false));
    // The slider moved the stored music volume off its default.
    bool musicMoved = false;
    for (const auto& [k, type, value] : Rows(File("a.sqlite3")))
        if (k == "music_volume") musicMoved = type == "float" && std::stod(value) > 0.3;
    EXPECT_TRUE(musicMoved);

    // The seed and scene of the command line lose to the file's, with a note.
    Outcome again = Vornel("--replay " + Arg("rec.jsonl") + " --seed 9 --scene Scene1 --summary --prefs " + Arg("b.sqlite3"));
    ASSERT_EQ(again.exit, 0) << again.err;
    EXPECT_NE(again.err.find("--seed 9 is ignored: the recording's seed 5 is used"), std::string::npos) << again.err;
    EXPECT_NE(again.err.find("--scene Scene1 is ignored"), std::string::npos) << again.err;
    auto s2 = engine::ParseJson(again.out);
    ASSERT_TRUE(s2.has_value()) << again.out;
    EXPECT_EQ(s1->dump(), s2->dump());
    ExpectSameStores(File("a.sqlite3"), File("b.sqlite3"));
}

TEST_F(ReplayProgram, ABadFileIsRefusedWithOneLine) {
    std::ofstream(File("cut.jsonl"))
        << R"({"input_recording":1,"seed":5,"scene":"MainMenu","screen":[540,960],"dt":0.016666666666666666})" "\n"
        << R"({"frame":3,"event":"key_down","key":"Return"})" "\n"
        << R"({"frame":4,"event":"key_u)";
    Outcome r = Vornel("--replay " + Arg("cut.jsonl") + " --summary --prefs " + Arg("a.sqlite3"));
    EXPECT_EQ(r.exit, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("cut.jsonl: line 3: the line is cut short"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(File("a.sqlite3")));  // refused before anything started
}

}  // namespace
