// Preference store costs on a real file: a frame's writes with their commit, and a saved game
// of 150 cubes written and read back as a JSON record.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/prefs/Json.hpp"
#include "engine/prefs/PreferenceStore.hpp"

namespace fs = std::filesystem;
using engine::ordered_json;
using engine::PreferenceStore;

namespace {

// Declare it before any store or connection in the same scope: locals are destroyed in reverse
// order, so the file is closed before its directory is removed.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "vornel-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters in place, which is why it needs
        // a mutable string.
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // With an error_code, a file that cannot be removed does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

using engine::JsonFloat;

// A braced list whose entries are all pairs starting with a string becomes a JSON object, not an
// array.
ordered_json Vec(float x, float y, float z) { return {{"x", JsonFloat(x)}, {"y", JsonFloat(y)}, {"z", JsonFloat(z)}}; }

ordered_json SavedGame(int cubes) {
    ordered_json list = ordered_json::array();
    for (int i = 0; i < cubes; ++i) {
        float f = static_cast<float>(i);
        ordered_json cube;
        // x cycles through seven columns, but y divides as a float and so rises with every cube:
        // cube 10 lies at about (-1.39, -2.84). The varied fractions give the numbers realistic
        // lengths as text.
        cube["position"] = Vec(-2.5f + 0.37f * static_cast<float>(i % 7), -4.0f + 0.81f * f / 7.0f, 0.0f);
        cube["localScale"] = Vec(0.9f, 0.9f, 0.9f);
        cube["rotation"] = {{"x", JsonFloat(0.0f)},
                            {"y", JsonFloat(0.0f)},
                            {"z", JsonFloat(0.0998334f * f / 150.0f)},
                            {"w", JsonFloat(0.995004f)}};
        // A char plus an int is an int, so the record holds a number, not a string: cube 27 stores
        // 66.
        cube["alphabetChar"] = 'A' + i % 26;
        list.push_back(std::move(cube));
    }
    return {{"id", "save_last_game_id"}, {"alphabetList", std::move(list)}};
}

}  // namespace

static void BM_Prefs_1000IntWritesAndCommit(benchmark::State& state) {
    TempDir dir;
    auto store = PreferenceStore::Open(dir.path / "prefs.sqlite3");
    std::vector<std::string> keys;
    // The keys are made ahead of the loop, so building strings is not part of the timed writes.
    for (int i = 0; i < 1000; ++i) keys.push_back("KEY_Bench" + std::to_string(i));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The frame number moves every value up by one per iteration: key 5 gets 6, then 7. No
        // write repeats the value already stored.
        for (int i = 0; i < 1000; ++i) store->SetInt(keys[static_cast<std::size_t>(i)], frame + i);
        store->Commit();
    }
    // Anything still pending after the last Commit means that it did not go through, and the
    // timing would then be meaningless.
    if (store->HasPendingWrites()) state.SkipWithError("commit failed");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Prefs_1000IntWritesAndCommit)->Unit(benchmark::kMillisecond);

static void BM_Prefs_IdleCommit(benchmark::State& state) {
    TempDir dir;
    auto store = PreferenceStore::Open(dir.path / "prefs.sqlite3");
    // The only write is committed before timing starts, so each Commit in the loop finds nothing
    // to do.
    store->SetInt("k", 1);
    store->Commit();
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("k"));
        store->Commit();  // a steady frame: nothing pending
    }
}
BENCHMARK(BM_Prefs_IdleCommit);

static void BM_Prefs_SaveGame150CubesWrite(benchmark::State& state) {
    TempDir dir;
    auto store = PreferenceStore::Open(dir.path / "prefs.sqlite3");
    // Built once outside the loop: the figure covers turning the record into text, storing it and
    // committing, not assembling the cubes.
    const ordered_json game = SavedGame(150);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::DumpJson(game);
        bytes = text.size();
        store->SetString("last_saved_game", text);
        store->Commit();
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Prefs_SaveGame150CubesWrite)->Unit(benchmark::kMicrosecond);

static void BM_Prefs_SaveGame150CubesRead(benchmark::State& state) {
    TempDir dir;
    fs::path file = dir.path / "prefs.sqlite3";
    // This store is a temporary, destroyed at the end of the statement without an explicit Commit.
    // The record must be in the file by then, because the next line opens it anew.
    PreferenceStore::Open(file)->SetString("last_saved_game", engine::DumpJson(SavedGame(150)));
    auto store = PreferenceStore::Open(file);
    for (auto _ : state) {
        auto game = engine::ParseJson(store->GetString("last_saved_game"));
        if (!game) {
            state.SkipWithError("record did not parse");
            break;
        }
        // Reading one number from every cube adds the cost of lookups and conversion to that of
        // parsing, and the sum keeps the compiler from dropping them.
        float sum = 0;
        for (const auto& cube : (*game)["alphabetList"]) sum += cube["position"]["y"].get<float>();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Prefs_SaveGame150CubesRead)->Unit(benchmark::kMicrosecond);

namespace {

// A store of 10,000 keys, closed, in dir.
fs::path StoreOf10000Keys(const TempDir& dir) {
    fs::path file = dir.path / "prefs.sqlite3";
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < 10000; ++i) store->SetInt("KEY_Bench" + std::to_string(i), i);
    // One key beyond the 10,000 integers, which makes the 10,001 that BM_Prefs_Open10000Keys
    // expects. The store is closed when the function returns, so callers open a file nobody else
    // holds.
    store->SetString("last_saved_game", engine::DumpJson(SavedGame(150)));
    return file;
}

void Pragma(benchmark::State& state, const char* sql) {
    TempDir dir;
    fs::path file = StoreOf10000Keys(dir);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    for (auto _ : state) {
        // With no callback, sqlite3_exec runs the statement to its end and discards the rows.
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
        // A fresh connection's cache is cold on every open: drop it between runs.
        sqlite3_db_release_memory(db);
    }
    sqlite3_close(db);
}

}  // namespace

// The check at open: the full integrity_check (which also catches a damaged key index) against
// the quick_check it replaced, and the whole open with it.
static void BM_Prefs_QuickCheck10000Keys(benchmark::State& state) { Pragma(state, "PRAGMA quick_check"); }
BENCHMARK(BM_Prefs_QuickCheck10000Keys)->Unit(benchmark::kMillisecond);

// The argument 1 ends the check at the first problem found; on a sound file the whole database is
// still read.
static void BM_Prefs_IntegrityCheck10000Keys(benchmark::State& state) { Pragma(state, "PRAGMA integrity_check(1)"); }
BENCHMARK(BM_Prefs_IntegrityCheck10000Keys)->Unit(benchmark::kMillisecond);

static void BM_Prefs_Open10000Keys(benchmark::State& state) {
    TempDir dir;
    fs::path file = StoreOf10000Keys(dir);
    for (auto _ : state) {
        // The store lives for one iteration, so closing it is timed along with opening it.
        auto store = PreferenceStore::Open(file);
        if (store->Size() != 10001) state.SkipWithError("store did not load");
    }
}
BENCHMARK(BM_Prefs_Open10000Keys)->Unit(benchmark::kMillisecond);
