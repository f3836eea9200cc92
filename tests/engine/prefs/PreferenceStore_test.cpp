/*
 * Tests a preference store that keeps its values in an SQLite file, by driving it through its
 * public calls and then looking at the same file through a second, raw connection. The usual path
 * is Open, some Set calls, Commit and a reopen, which shows what really reached the disk. Later
 * tests lock the file, damage it in many ways or share it between two stores, and check that
 * values are kept, that a bad file is moved aside unchanged and that each problem is logged the
 * expected number of times. The fixture gives each test its own temporary folder, so no state
 * passes between them.
 */
#include "engine/prefs/PreferenceStore.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <limits>
#include <thread>

#include "engine/core/Log.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

namespace {

using test::TempDir;
using test::ScopedEnv;

// A second, raw connection: what the sqlite3 shell or another program would see.
struct RawDb {
    sqlite3* db = nullptr;
    explicit RawDb(const fs::path& p) { sqlite3_open(p.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string Text(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "<none>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out = t ? t : "<null>";
        }
        // The text belongs to the statement, so it has to be copied into the string before this
        // call.
        sqlite3_finalize(st);
        return out;
    }
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Stream buffer iterators skip no whitespace, so the bytes come back exactly. A file that
    // cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    // Opening for output truncates, so the bytes replace the old content rather than being added
    // to it.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // The folder "sub" does not exist yet. Open has to create it, and tests that plant a file
    // before opening must create it themselves.
    fs::path file = dir.path / "sub" / "prefs.sqlite3";

    // The databases moved aside (their journals, named <aside>-wal / -shm / -journal, are not listed).
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        std::string prefix = file.filename().string() + ".corrupt-";
        for (auto& e : fs::directory_iterator(file.parent_path())) {
            std::string name = e.path().filename().string();
            // SQLite finds a journal by adding a suffix to the database name, so a moved journal
            // shares the prefix being searched for. Without this filter one moved store could
            // count as two or more.
            bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with(prefix) && !journal) out.push_back(e.path());
        }
        return out;
    }
};

}  // namespace

TEST_F(PreferenceStoreTest, CreatesFolderAndTheDocumentedTable) {
    auto store = PreferenceStore::Open(file);
    ASSERT_FALSE(store->InMemory());
    EXPECT_EQ(store->Path(), file);
    EXPECT_TRUE(fs::exists(file));
    RawDb raw(file);
    // sqlite_master keeps the text of the CREATE statement as it was written, so this also fails
    // on a change of spacing in the schema.
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
              "('int','float','string')), value NOT NULL)");
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "1");
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopenExactly) {
    // The last key holds a quote, a semicolon and a comment marker. It survives only if keys reach
    // SQL as data and are not pasted into the statement.
    const std::pair<const char*, int> ints[] = {
        {"zero", 0}, {"neg", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"UINotificationTagit's \"done\"; --", 1}};
    const std::pair<const char*, float> floats[] = {{"f_tenth", 0.1f},  {"f_neg", -3.5f},
                                                    {"f_tiny", 1e-38f}, {"f_max", FLT_MAX},
                                                    {"f_inf", std::numeric_limits<float>::infinity()}};
    const std::pair<const char*, std::string> strings[] = {
        {"s_empty", ""},
        {"s_bool", "True"},
        {"s_utf8", "h\xC3\xA9llo \xE2\x9C\x93"},
        {"s_nul", std::string("a\0b", 3)},
        {"s_json", R"({"score":120,"time":95.5})"},
        {"s_quote", "it's'); DROP TABLE prefs;--"},
    };
    {
        auto store = PreferenceStore::Open(file);
        for (auto& [k, v] : ints) store->SetInt(k, v);
        for (auto& [k, v] : floats) store->SetFloat(k, v);
        for (auto& [k, v] : strings) store->SetString(k, v);
        store->Commit();
        EXPECT_FALSE(store->HasPendingWrites());
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->Size(), std::size(ints) + std::size(floats) + std::size(strings));
    // The default 42 is none of the stored values, so a lost key cannot pass as a found one.
    for (auto& [k, v] : ints) EXPECT_EQ(store->GetInt(k, 42), v) << k;
    for (auto& [k, v] : floats) EXPECT_EQ(store->GetFloat(k, 42), v) << k;
    for (auto& [k, v] : strings) EXPECT_EQ(store->GetString(k, "?"), v) << k;
    RawDb raw(file);
    EXPECT_EQ(raw.Text("SELECT type FROM prefs WHERE key = 'max'"), "int");
    EXPECT_EQ(raw.Text("SELECT type FROM prefs WHERE key = 'f_neg'"), "float");
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 's_bool'"), "True");
}

TEST_F(PreferenceStoreTest, DefaultsForAbsentKeysAndOtherTypes) {
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->HasKey("none"));
    EXPECT_EQ(store->GetInt("none"), 0);
    EXPECT_EQ(store->GetFloat("none"), 0.0f);
    EXPECT_EQ(store->GetString("none"), "");
    EXPECT_EQ(store->GetInt("none", 7), 7);

    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "12");
    EXPECT_TRUE(store->HasKey("i") && store->HasKey("f") && store->HasKey("s"));
    // A value is not converted between types: the int 5 read as a float gives the caller's
    // default, and so does the string "12" read as an int.
    EXPECT_EQ(store->GetFloat("i", -1), -1.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1), -1.0f);
    EXPECT_EQ(store->TypeOf("f"), PreferenceStore::Type::Float);

    // A new type replaces the old one.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_F(PreferenceStoreTest, DestructorCommits) {
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("k", 3);
    }
    // No Commit was called above, so the value can only have been written while the first store
    // was being destroyed.
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("k"), 3);
}

TEST_F(PreferenceStoreTest, DeletesPersist) {
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->Commit();
        store->DeleteKey("a");
        store->Commit();
    }
    {
        auto store = PreferenceStore::Open(file);
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        // Delete everything, then write in the same frame: only the new key remains.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("b"));
        // The order matters: the delete must reach the file before this write does, or the new key
        // would be wiped along with the old ones.
        store->SetInt("c", 3);
        store->Commit();
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->Size(), 1u);
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, ReadsComeFromTheCacheLoadedAtOpen) {
    auto store = PreferenceStore::Open(file);
    store->SetInt("x", 1);
    store->Commit();
    {
        RawDb raw(file);
        // The change is made behind the store's back. The open store goes on answering 1, and only
        // a store opened afterwards sees 2.
        ASSERT_EQ(raw.Exec("UPDATE prefs SET value = 2 WHERE key = 'x'"), SQLITE_OK);
    }
    EXPECT_EQ(store->GetInt("x"), 1);
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("x"), 2);
}

TEST_F(PreferenceStoreTest, TwoInstancesKeepEachOthersKeys) {
    auto a = PreferenceStore::Open(file);
    auto b = PreferenceStore::Open(file);
    // Neither store knows the other's keys, as both were opened on an empty file. A commit that
    // rewrote the whole table from its cache would drop them; the four keys remain only if each
    // commit writes its own changes.
    a->SetInt("a1", 1);
    a->SetString("a2", "two");
    b->SetFloat("b1", 1.5f);
    a->Commit();
    b->Commit();
    b->SetInt("b2", 2);
    b->Commit();
    a->SetInt("a1", 11);
    a->Commit();
    auto c = PreferenceStore::Open(file);
    EXPECT_EQ(c->Size(), 4u);
    EXPECT_EQ(c->GetInt("a1"), 11);
    EXPECT_EQ(c->GetString("a2"), "two");
    EXPECT_EQ(c->GetFloat("b1"), 1.5f);
    EXPECT_EQ(c->GetInt("b2"), 2);
}

TEST_F(PreferenceStoreTest, KilledProcessLosesOnlyItsUncommittedFrame) {
    fs::create_directories(file.parent_path());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child must never return from this block, or it would run the rest of the test as a
    // second process. It leaves through _exit or is killed.
    if (pid == 0) {
        close(fds[0]);
        auto store = PreferenceStore::Open(file);
        store->SetInt("frame", 1);
        store->SetString("a", "one");
        store->Commit();
        // From here on the changes are uncommitted: a new value, a new key and a deletion. None of
        // them may show up after the kill.
        store->SetInt("frame", 2);
        store->SetString("b", "two");
        store->DeleteKey("a");
        char c = 'x';
        // This byte tells the parent that the uncommitted changes are in place. Without it the
        // kill could arrive before the first commit.
        if (write(fds[1], &c, 1) != 1) _exit(2);
        // Waiting here keeps the store alive, so its destructor cannot commit the second frame.
        for (;;) pause();
    }
    // With the parent's write end closed, the read below returns 0 instead of blocking forever if
    // the child dies early.
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    close(fds[0]);
    // SIGKILL cannot be caught, so no cleanup code runs in the child.
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->Size(), 2u);
    EXPECT_EQ(store->GetInt("frame"), 1);
    EXPECT_EQ(store->GetString("a"), "one");
    EXPECT_FALSE(store->HasKey("b"));
}

TEST_F(PreferenceStoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    fs::create_directories(file.parent_path());
    std::string garbage(4096, '\0');
    // A fixed pattern instead of random bytes keeps the test repeatable. It starts 7, 138, 18,
    // which is not how an SQLite header begins.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + 7) % 251);
    WriteFile(file, garbage);
    fs::path wal = file;
    wal += "-wal";
    WriteFile(wal, "stale journal");

    LogCapture log;
    auto store = PreferenceStore::Open(file);
    ASSERT_FALSE(store->InMemory());
    EXPECT_EQ(store->Size(), 0u);

    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    const fs::path& moved = aside[0];
    EXPECT_EQ(ReadFile(moved), garbage);
    EXPECT_EQ(ReadFile(moved.string() + "-wal"), "stale journal");  // the journal goes with it
    // The fresh store may have a journal of its own under this name, so the check is on the old
    // content and not on the file's absence.
    EXPECT_FALSE(fs::exists(wal) && ReadFile(wal) == "stale journal");
    // <file>.corrupt-YYYYMMDD-HHMMSS
    std::string suffix = moved.filename().string().substr(file.filename().string().size());
    // The time in the name changes with each run, so only the length is compared with a sample.
    EXPECT_EQ(suffix.size(), std::string(".corrupt-20240101-120000").size()) << suffix;
    EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, moved.string()));

    store->SetInt("fresh", 1);
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("fresh"), 1);
}

TEST_F(PreferenceStoreTest, MalformedTableIsMovedAside) {
    fs::create_directories(file.parent_path());
    {
        RawDb raw(file);
        // This is a valid database with a table of the right name but the wrong columns, so
        // opening it as SQLite succeeds and the fault lies in the schema alone.
        ASSERT_EQ(raw.Exec("CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('old', 5)"), SQLITE_OK);
    }
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    ASSERT_FALSE(store->InMemory());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    RawDb raw(moved[0]);
    EXPECT_EQ(raw.Text("SELECT v FROM prefs WHERE k = 'old'"), "5");
    store->SetInt("new", 1);
    store->Commit();
    EXPECT_EQ(RawDb(file).Text("SELECT value FROM prefs WHERE key = 'new'"), "1");
}

TEST_F(PreferenceStoreTest, UnusableLocationFallsBackToMemoryAndMovesNothing) {
    fs::path blocker = dir.path / "not-a-folder";
    WriteFile(blocker, "x");
    fs::path folder = dir.path / "a-folder";
    fs::create_directories(folder / "inside");
    // Two ways for a path to be unusable: its parent is a plain file, or the path itself is a
    // folder. Neither is a damaged database, so both must be left as they were.
    for (const fs::path& path : {blocker / "prefs.sqlite3", folder}) {
        LogCapture log;
        auto store = PreferenceStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->InMemory()) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory")) << path;
        store->SetInt("k", 4);
        // Commit has no file to write to here. It must do no harm, and the value must still be
        // readable afterwards.
        store->Commit();
        EXPECT_EQ(store->GetInt("k"), 4);
    }
    EXPECT_EQ(ReadFile(blocker), "x");
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
}

TEST_F(PreferenceStoreTest, CommitFailureKeepsWritesForTheNextCommit) {
    auto store = PreferenceStore::Open(file);
    // A short wait keeps the test quick while the lock is held, and the zero retry delay lets the
    // next Commit try again at once.
    store->SetBusyTimeout(std::chrono::milliseconds(50));
    store->SetRetryDelay(std::chrono::milliseconds(0));
    RawDb other(file);
    // An open exclusive transaction on the other connection holds the write lock until its COMMIT
    // below.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    LogCapture log;
    store->SetInt("k", 9);
    store->Commit();
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save preferences"), 1);
    store->Commit();  // still locked: the same failure is not logged again
    EXPECT_EQ(log.Count(LogLevel::Error, "Could not save preferences"), 1);
    EXPECT_EQ(store->GetInt("k"), 9);

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    store->Commit();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "saved again"));
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'k'"), "9");
}

TEST_F(PreferenceStoreTest, RowsThatDoNotFitTheirTypeAreIgnoredButKept) {
    PreferenceStore::Open(file).reset();
    {
        RawDb raw(file);
        // 'abc' is no number and 10000000000 is above INT_MAX (2147483647), so both rows are
        // skipped on load. An integer 3 under 'float' does fit and reads as 3.0.
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('bad', 'int', 'abc'), ('big', 'int', 10000000000), "
                           "('ok', 'float', 3)"),
                  SQLITE_OK);
    }
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->HasKey("bad"));
    EXPECT_FALSE(store->HasKey("big"));
    EXPECT_EQ(store->GetFloat("ok"), 3.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ignoring key"), 2);
    store->SetInt("other", 1);
    store->Commit();
    // The commit wrote another key, and the row that could not be read must still be in the file
    // as it was.
    EXPECT_EQ(RawDb(file).Text("SELECT value FROM prefs WHERE key = 'bad'"), "abc");
}

TEST_F(PreferenceStoreTest, NaNIsRefused) {
    auto store = PreferenceStore::Open(file);
    store->SetFloat("f", 1.5f);
    LogCapture log;
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NaN"));
    // The refused write leaves the earlier 1.5 in place, and the commit still goes through.
    EXPECT_EQ(store->GetFloat("f"), 1.5f);
    store->Commit();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, InMemoryStore) {
    auto store = PreferenceStore::OpenInMemory();
    EXPECT_TRUE(store->InMemory());
    EXPECT_TRUE(store->Path().empty());
    store->SetString("s", "v");
    // With no file behind the store there is nothing to wait for, so a write does not count as
    // pending even before Commit.
    EXPECT_FALSE(store->HasPendingWrites());
    store->Commit();
    EXPECT_EQ(store->GetString("s"), "v");
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("s"));
}

TEST_F(PreferenceStoreTest, CurrentStoreIsClearedWhenDestroyed) {
    auto store = PreferenceStore::OpenInMemory();
    PreferenceStore::SetCurrent(store.get());
    EXPECT_EQ(PreferenceStore::Current(), store.get());
    // Destroying the store that is current must reset the global pointer, or Current would hand
    // out a dangling one.
    store.reset();
    EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

TEST(PreferenceStorePath, FollowsXdgDataHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/data/xdg/vornel/prefs.sqlite3"));
    }
    ScopedEnv home("HOME", "/home/someone");
    // A null value, an empty string and a relative path each have to lead to the fallback under
    // HOME, which stays set for the whole loop.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(PreferenceStore::DefaultPath(), fs::path("/home/someone/.local/share/vornel/prefs.sqlite3"));
    }
}

namespace {

// A store of a few keys, closed, so the whole database is in the main file.
void MakeStore(const fs::path& file) {
    // The store is destroyed on return, which commits and closes it. The file then holds 51 keys:
    // key0 to key49 and "life".
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
    store->SetString("life", "{\"score\":5}");
}

// Damage that SQLite reports in different ways: as a plain error or only through the full check.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// The order of the entries matters: a later test picks the key index damage by its position, 3.
const Damage kDamages[] = {
    {"header bytes 44-47 (unsupported file format)",
     [](const fs::path& f) {
         std::string bytes = ReadFile(f);
         // The explicit length keeps the zero bytes, which would otherwise end the string before
         // its last byte.
         bytes.replace(44, 4, std::string("\x00\x00\x00\x09", 4));
         WriteFile(f, bytes);
     }},
    {"schema text (unknown function)",
     [](const fs::path& f) {
         RawDb raw(f);
         // With writable_schema on, SQLite lets a plain UPDATE edit the stored table definition,
         // which it normally refuses. The rows are untouched, but the definition now calls a
         // function that does not exist.
         raw.Exec("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, 'CHECK (type IN', "
                  "'CHECK (nosuchfn(type) IN') WHERE name = 'prefs'");
     }},
    {"type check rewritten (every int write refused)",
     [](const fs::path& f) {
         RawDb raw(f);
         // Three quotes in a row are SQL for a string that itself contains a quote, so 'int' in
         // the CHECK becomes 'Xnt' with its quotes kept. The rows already there can still be read,
         // but a new row of type int breaks the constraint.
         raw.Exec("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, '''int''', '''Xnt''') "
                  "WHERE name = 'prefs'");
     }},
    {"key index (passes quick_check)",
     [](const fs::path& f) {
         int root;
         {
             // The connection lives in its own block so that it is closed before the file is read
             // and rewritten as plain bytes.
             RawDb raw(f);
             root = std::stoi(raw.Text("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
             ASSERT_EQ(raw.Text("PRAGMA quick_check"), "ok");
         }
         std::string bytes = ReadFile(f);
         // SQLite numbers its pages from 1, so page 3 would start at byte 2 * 4096 = 8192.
         const std::size_t page = 4096, from = (root - 1) * page;
         // The same key text is also stored in the table's own pages. Searching from the index
         // page, and checking that the hit lies inside it, makes sure that the index copy is the
         // one changed.
         std::size_t at = bytes.find("key17", from);
         ASSERT_LT(at, from + page);
         bytes[at] = 'K';  // the index no longer matches its table
         WriteFile(f, bytes);
         RawDb raw(f);
         ASSERT_EQ(raw.Text("PRAGMA quick_check"), "ok");  // the damage SQLite misses without the full check
     }},
    {"a write version no SQLite can write (reads, checks and opens, every commit refused)",
     [](const fs::path& f) {
         std::string bytes = ReadFile(f);
         bytes[18] = static_cast<char>(0xc4);
         WriteFile(f, bytes);
         RawDb raw(f);
         // Even the full check passes, so this damage cannot be found by reading; it shows itself
         // when something is written.
         ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
     }},
};

}  // namespace

TEST_F(PreferenceStoreTest, EveryKindOfDamageIsMovedAsideByteForByteAndAFreshStoreSaves) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        // Each kind of damage starts from an empty folder, otherwise the files moved aside by the
        // previous round would be counted again.
        fs::remove_all(file.parent_path());
        MakeStore(file);
        d.apply(file);
        fs::path wal = file;
        wal += "-wal";
        // The journal is planted after the damage because the damaging functions open the database
        // themselves, and SQLite would act on a journal lying beside it.
        WriteFile(wal, "journal of the damaged file");
        const std::string before = ReadFile(file);

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        ASSERT_FALSE(store->InMemory());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "started a fresh store"));
        auto aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        // The copy is compared with the bytes read just before Open, so even the checks that found
        // the damage must not have altered the file.
        EXPECT_EQ(ReadFile(aside[0]), before);
        EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "journal of the damaged file");
        // An int is written on purpose: with the rewritten type check, ints are what the damaged
        // file would have refused.
        store->SetInt("fresh", 3);
        store->Commit();
        EXPECT_FALSE(store->HasPendingWrites());
        store.reset();
        EXPECT_EQ(RawDb(file).Text("SELECT value FROM prefs WHERE key = 'fresh'"), "3");
    }
}

namespace {

// A closed store switched to a rollback journal, as the sqlite3 shell (or a system without shared
// memory for a write-ahead log) leaves it.
void UseRollbackJournal(const fs::path& f) {
    RawDb raw(f);
    ASSERT_EQ(raw.Text("PRAGMA journal_mode=DELETE"), "delete");
}

fs::path Journal(const fs::path& f) { return f.string() + "-journal"; }

// Equal bytes, or where the first difference is (a page dump says nothing).
::testing::AssertionResult SameBytes(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at byte "
                                         << at;
}

// Leaves beside the closed file the hot journal of a writer that died inside a transaction whose
// pages had already reached the file.
void LeaveHotJournal(const fs::path& f) {
    const fs::path work = f.string() + ".writer";
    fs::copy_file(f, work);
    const std::string before = ReadFile(f);
    {
        RawDb raw(work);
        // A cache of one page cannot hold twenty rows of 3000 random bytes, about 60000 in all.
        // SQLite therefore has to write changed pages to the file before the commit, after saving
        // the old ones in the journal.
        ASSERT_EQ(raw.Exec("PRAGMA cache_size=1; BEGIN; CREATE TABLE pad(x); INSERT INTO pad WITH RECURSIVE "
                           "c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 20) SELECT randomblob(3000) "
                           "FROM c"),
                  SQLITE_OK);
        fs::copy_file(work, f, fs::copy_options::overwrite_existing);
        // The journal has to carry the name of the file it belongs to, or SQLite would not find it
        // when that file is next opened.
        fs::copy_file(Journal(work), Journal(f), fs::copy_options::overwrite_existing);
        // This undoes the working copy only; the two files copied above keep their half-finished
        // state.
        raw.Exec("ROLLBACK");
    }
    fs::remove(work);
    // Without this check the setup could quietly produce an unchanged file, and the tests that
    // rely on it would prove nothing.
    ASSERT_FALSE(SameBytes(ReadFile(f), before)) << "the dead writer's pages are in the file";
    ASSERT_GT(fs::file_size(Journal(f)), 0u);
}

}  // namespace

TEST_F(PreferenceStoreTest, DamagedRollbackJournalStoreIsMovedAsideAsItWasWithItsJournal) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> damage;
        bool hotJournal;
    };
    const auto otherColumns = [](const fs::path& f) {
        ASSERT_EQ(RawDb(f).Exec("ALTER TABLE prefs RENAME COLUMN value TO val"), SQLITE_OK);
    };
    std::vector<Case> cases;
    for (const Damage& d : kDamages) cases.push_back({d.name, d.apply, false});
    cases.push_back({"table of other columns", otherColumns, false});
    cases.push_back({"table of other columns, hot journal", otherColumns, true});
    // Entry 3 is the damaged key index.
    cases.push_back({"key index, hot journal", kDamages[3].apply, true});
    // A scratch folder for the copies the check makes; it must be empty again afterwards.
    const fs::path scratch = dir.path / "tmp";
    fs::create_directories(scratch);
    // Pointing TMPDIR at an empty folder makes any copy left behind visible to the check at the
    // end of each round.
    ScopedEnv tmp("TMPDIR", scratch.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        MakeStore(file);
        // The switch needs a database that still opens, so it comes before the damage.
        UseRollbackJournal(file);
        c.damage(file);
        if (c.hotJournal) {
            // The journal is made last so that it holds pages of the damaged file. Rolling it back
            // therefore restores the damage and does not repair it.
            LeaveHotJournal(file);
        }
        // Both files are read before Open because merely reading the database through SQLite would
        // play the hot journal back and change them.
        const std::string before = ReadFile(file);
        const std::string journal = c.hotJournal ? ReadFile(Journal(file)) : "";

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        ASSERT_FALSE(store->InMemory());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "started a fresh store"));
        auto aside = MovedAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(SameBytes(ReadFile(aside[0]), before));
        // This works both ways: a hot journal must move with its file, and where there was none,
        // none may appear.
        EXPECT_EQ(fs::exists(Journal(aside[0])), c.hotJournal);
        if (c.hotJournal) {
            EXPECT_TRUE(SameBytes(ReadFile(Journal(aside[0])), journal));
        }
        EXPECT_TRUE(fs::is_empty(scratch));
        store->SetInt("fresh", 3);
        store.reset();
        EXPECT_EQ(RawDb(file).Text("SELECT value FROM prefs WHERE key = 'fresh'"), "3");
    }
}

TEST_F(PreferenceStoreTest, HealthyStoreWithAHotJournalOpensWithItsCommittedValues) {
    MakeStore(file);
    UseRollbackJournal(file);
    LeaveHotJournal(file);
    const fs::path scratch = dir.path / "tmp";
    fs::create_directories(scratch);
    ScopedEnv tmp("TMPDIR", scratch.c_str());
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    ASSERT_FALSE(store->InMemory());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(MovedAside().empty());
    // The 51 keys are key0 to key49 plus "life". The dead writer's pages were in the file, so
    // reading them correctly depends on the journal being rolled back.
    EXPECT_EQ(store->Size(), 51u);
    EXPECT_EQ(store->GetInt("key17"), 17);
    EXPECT_TRUE(fs::is_empty(scratch));
    EXPECT_EQ(RawDb(file).Text("SELECT count(*) FROM sqlite_master WHERE name = 'pad'"), "0");  // rolled back
}

TEST_F(PreferenceStoreTest, CommitThatFindsDamageMovesTheFileAsideAndKeepsEveryValue) {
    MakeStore(file);
    auto store = PreferenceStore::Open(file);
    // Another program damages the file under the running store: the key index now points at the
    // table's pages, and every write meets "database disk image is malformed".
    ASSERT_EQ(RawDb(file).Exec("PRAGMA writable_schema=ON; UPDATE sqlite_master SET rootpage = (SELECT rootpage "
                               "FROM sqlite_master WHERE name = 'prefs') WHERE name = 'sqlite_autoindex_prefs_1'; "
                               "PRAGMA schema_version = 100"),
              SQLITE_OK);
    // Both files are read while the store is still open. The raw connection's change may sit in
    // the write-ahead log, so the main file alone would not show all that has to be kept.
    const std::string damaged = ReadFile(file);
    const std::string damagedWal = ReadFile(file.string() + "-wal");

    LogCapture log;
    store->SetInt("key17", 100);
    store->Commit();
    store->SetInt("key3", 3);
    store->Commit();
    // Two commits but one report: the first replaces the file, and the second already writes to
    // the fresh one.
    EXPECT_EQ(log.Count(LogLevel::Error, "started a fresh store"), 1);
    EXPECT_FALSE(store->HasPendingWrites());
    ASSERT_EQ(MovedAside().size(), 1u);
    EXPECT_EQ(ReadFile(MovedAside()[0]), damaged);
    EXPECT_EQ(ReadFile(MovedAside()[0].string() + "-wal"), damagedWal);
    RawDb raw(file);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'key17'"), "100");
    // Both keys written above existed before, so the count stays at 51. The other values were
    // never set again and can only have come from the store's cache.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "51");  // every value of the store, not only the new
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'key3'"), "3");
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

TEST_F(PreferenceStoreTest, LockedStoreNeverStallsAFrameAndSavesOnceTheLockGoes) {
    auto store = PreferenceStore::Open(file);
    store->SetRetryDelay(std::chrono::milliseconds(1));
    // The cap keeps the pause between attempts short however many fail, so the waiting loop below
    // ends soon after the lock goes.
    store->SetMaxRetryDelay(std::chrono::milliseconds(4));
    std::vector<bool> events;
    store->SetSaveStateListener([&](bool held, const std::string&) { events.push_back(held); });
    RawDb other(file);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

    // A frame used to wait the whole busy time-out (2 s) on the lock; 30 frames now take far less.
    auto t0 = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 30; ++frame) {
        store->SetInt("frame", frame);
        store->Commit();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
    EXPECT_TRUE(store->HasPendingWrites());
    // The listener is told of a change of state, not of each failure, so thirty held-up frames
    // give one event.
    EXPECT_EQ(events, std::vector<bool>{true});

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // The next attempt may not be due yet when Commit is called, so it is called repeatedly. The
    // limit of 100 rounds makes a store that never saves fail the test instead of hanging it.
    for (int i = 0; i < 100 && store->HasPendingWrites(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        store->Commit();
    }
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ((events), (std::vector<bool>{true, false}));
    // Only the last frame's value counts: 0 to 28 were overwritten in the cache while the lock was
    // held.
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'frame'"), "29");
}

TEST_F(PreferenceStoreTest, FinalCommitWaitsForTheLock) {
    auto store = PreferenceStore::Open(file);
    RawDb other(file);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->SetInt("last", 7);
    store->Commit();
    ASSERT_TRUE(store->HasPendingWrites());
    // The lock goes after 200 ms, so CommitFinal meets it first and has to wait, where the plain
    // Commit above gave up with the write still pending.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.Exec("COMMIT");
    });
    store->CommitFinal();
    // The thread uses the raw connection and refers to locals of this test, so it must have ended
    // before they are used again or destroyed.
    release.join();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'last'"), "7");
}

TEST_F(PreferenceStoreTest, TwoStoresOnOneFileKeepEachOthersAdditions) {
    auto a = PreferenceStore::Open(file);
    a->SetInt("count", 10);
    a->Commit();
    auto b = PreferenceStore::Open(file);
    auto appendTo = [](const char* word) {
        // A null pointer means that nothing is stored yet, so the first word is appended to an
        // empty string.
        return [word](const std::string* stored, std::string*) { return (stored ? *stored : "") + word; };
    };
    a->AddInt("count", 5);
    a->UpdateString("words", appendTo("a"));
    // At this point b still has 10 in its cache, since a has not committed. Writing 10 + 7 = 17
    // would lose a's 5; adding 7 to the file's 15 at commit gives 22.
    b->AddInt("count", 7);
    b->UpdateString("words", appendTo("b"));
    EXPECT_EQ(a->GetInt("count"), 15);  // seen at once, before the commit
    a->Commit();
    b->Commit();
    EXPECT_EQ(b->GetInt("count"), 22);  // the commit brings the file's sum back
    EXPECT_EQ(b->GetString("words"), "ab");
    EXPECT_EQ(RawDb(file).Text("SELECT value FROM prefs WHERE key = 'count'"), "22");
    b->AddInt("count", INT_MAX);
    b->Commit();
    // 22 + INT_MAX does not fit an int, so the sum stops at INT_MAX instead of wrapping to a
    // negative number.
    EXPECT_EQ(b->GetInt("count"), INT_MAX);
}

TEST_F(PreferenceStoreTest, UnreadableValuesAreKeptAsideBeforeTheyAreReplaced) {
    PreferenceStore::Open(file).reset();
    {
        RawDb raw(file);
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('unfit', 'int', 'abc'), ('text', 'string', 'seven'), "
                           "('rec', 'string', '{broken'), ('recInt', 'int', 12)"),
                  SQLITE_OK);
    }
    auto store = PreferenceStore::Open(file);
    LogCapture log;
    store->SetInt("unfit", 1);        // a row that does not fit its type
    store->AddInt("text", 2);         // text under an int key
    // The update function reports an unreadable old value by filling in the second argument and
    // still returns the new value. The null check comes first because the key may have no string
    // stored.
    store->UpdateString("rec", [](const std::string* s, std::string* why) {
        if (s && s->front() != '"') *why = "not a record";
        return std::string("\"new\"");
    });
    // Here the old value is an int under a key now used for text. It must be kept as "12",
    // although the function itself reports nothing.
    store->UpdateString("recInt", [](const std::string*, std::string*) { return std::string("\"r\""); });
    store->Commit();
    // One warning for each of the four keys replaced.
    EXPECT_EQ(log.Count(LogLevel::Warning, "kept as text under"), 4);
    store.reset();
    RawDb raw(file);
    for (auto [key, old] : {std::pair{"unfit", "abc"}, {"text", "seven"}, {"rec", "{broken"}, {"recInt", "12"}}) {
        // The end of the kept key's name is not fixed, so it is matched with a pattern.
        EXPECT_EQ(raw.Text(std::string("SELECT value FROM prefs WHERE key LIKE '") + key + ".unreadable-%'"), old)
            << key;
    }
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'text'"), "2");
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'rec'"), "\"new\"");
}

TEST_F(PreferenceStoreTest, TwoStoresOnOneFileNeverLowerAStoredMaximum) {
    auto a = PreferenceStore::Open(file);
    auto b = PreferenceStore::Open(file);
    // Each step: which store raises the key to what, and what the file then holds. After each
    // commit the writer's cache holds what the file holds.
    struct Step {
        PreferenceStore* store;
        int value;
        int stored;
    };
    // The second step is the telling one: b was opened on an empty file and raises the key to 50,
    // but the file already holds 100, so 100 stays. An equal value and INT_MIN must not change the
    // file either.
    const Step steps[] = {{a.get(), 100, 100}, {b.get(), 50, 100}, {b.get(), 150, 150},
                          {a.get(), 120, 150}, {a.get(), 150, 150}, {b.get(), INT_MIN, 150}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        s.store->MaxInt("best", s.value);
        s.store->Commit();
        EXPECT_FALSE(s.store->HasPendingWrites());
        EXPECT_EQ(RawDb(file).Text("SELECT value FROM prefs WHERE key = 'best'"), std::to_string(s.stored));
        // A commit that loses to the file must also correct the cache: after its step with 50, b
        // has to answer 100.
        EXPECT_EQ(s.store->GetInt("best"), s.stored);
    }
    // Seen at once, before the commit; a value of another type is kept aside first.
    a->SetString("text", "seven");
    a->Commit();
    b->MaxInt("text", 7);
    // The cached store b was opened before the text was written, so it shows 7 at once; the old
    // text is met in the file when b commits.
    EXPECT_EQ(b->GetInt("text"), 7);
    b->Commit();
    RawDb raw(file);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'text'"), "7");
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key LIKE 'text.unreadable-%'"), "seven");
}

// The file is copied to lasting storage after a commit: only after one that wrote, never after an empty
// or a failed one, and once more when a held-up commit finally saves.
TEST_F(PreferenceStoreTest, TheCommitListenerHearsEveryCommitThatWroteAndNoOther) {
    auto store = PreferenceStore::Open(file);
    store->SetRetryDelay(std::chrono::milliseconds(1));
    store->SetMaxRetryDelay(std::chrono::milliseconds(2));
    int heard = 0;
    store->SetCommitListener([&] { ++heard; });
    store->Commit();
    // An empty commit is not announced, so the listener does no needless work.
    EXPECT_EQ(heard, 0) << "nothing to write";
    store->SetInt("a", 1);
    store->Commit();
    EXPECT_EQ(heard, 1);
    store->Commit();
    // The final commit follows the same rule as the plain one and stays silent when nothing is
    // pending.
    store->CommitFinal();
    EXPECT_EQ(heard, 1) << "nothing new";

    RawDb other(file);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->SetInt("a", 2);
    store->Commit();
    ASSERT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(heard, 1) << "a commit that failed wrote nothing";
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    for (int i = 0; i < 100 && store->HasPendingWrites(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        store->Commit();
    }
    EXPECT_FALSE(store->HasPendingWrites());
    // The failed attempts in between were not counted: one call came for the first save and one
    // for the save that got through after the lock.
    EXPECT_EQ(heard, 2);

    store->AddInt("b", 3);
    store->CommitFinal();
    // A change made through AddInt and saved by CommitFinal is announced like any other.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'b'"), "3");
}

// Storage that cannot keep the file is reported by the platform; whoever tells the player takes the
// reason once, however often it is reported.
TEST_F(PreferenceStoreTest, AStoreThatCannotBeKeptGivesItsReasonOnce) {
    auto store = PreferenceStore::Open(file);
    LogCapture log;
    int reports = 0;
    store->SetNotKeptListener([&] { ++reports; });
    EXPECT_FALSE(store->TakeNotKeptNotice());
    store->ReportNotKept("private browsing");
    store->ReportNotKept("quota exceeded");
    // The listener hears both reports, but only the first is logged and only its reason is kept
    // for the notice.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(store->TakeNotKeptNotice(), std::optional<std::string>("private browsing"));
    // Taking the notice empties it, so a second caller gets nothing and the player is not told
    // twice.
    EXPECT_FALSE(store->TakeNotKeptNotice());
    // Play goes on: the store still saves where it can.
    store->SetInt("k", 4);
    store->Commit();
    EXPECT_FALSE(store->HasPendingWrites());
}
