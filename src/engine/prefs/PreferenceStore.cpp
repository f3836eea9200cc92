#include "engine/prefs/PreferenceStore.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

#define VORNEL_PREFS_TYPE_CHECK "CHECK (type IN ('int','float','string'))"
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL " VORNEL_PREFS_TYPE_CHECK
    ", value NOT NULL)";
constexpr const char* kTypeCheck = VORNEL_PREFS_TYPE_CHECK;
#undef VORNEL_PREFS_TYPE_CHECK
constexpr int kDefaultBusyMs = 2000;
// Per-key replacement. (An ON CONFLICT DO UPDATE of the type column re-evaluates the type check
// through a temporary table on every row, several times slower.)
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";

PreferenceStore* gCurrent = nullptr;

// The index is the position in the int, float, string variant. TypeOf casts the same index to
// Type, so the variant, the enum and these names have to change together.
const char* TypeName(std::size_t variantIndex) {
    switch (variantIndex) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

// Errors that say the file is not a usable store, as opposed to one we merely cannot reach now
// (locked, no permission, out of memory): only the former justify moving the file aside.
bool IsDamage(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX, 779, gives 779 &
    // 0xff = 11, which is SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Failures that say nothing against the file: it is merely out of reach now (another program's
// lock, permissions, memory, the disk). Any other failure at open means it cannot serve as a store.
bool IsUnreachable(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_PERM: case SQLITE_READONLY: case SQLITE_AUTH:
        case SQLITE_CANTOPEN: case SQLITE_NOMEM: case SQLITE_IOERR: case SQLITE_FULL: case SQLITE_INTERRUPT:
        case SQLITE_NOLFS: case SQLITE_OK:
            return true;
        // At open, a code not listed above, such as plain SQLITE_ERROR, makes TryOpen report
        // damage, and the file gets moved aside. Commits use the narrower IsDamage, where the same
        // code just leads to a retry.
        default:
            return false;
    }
}

// The file format version a writer needs (byte 18 of an SQLite header: 1 rollback journal, 2 WAL); 0
// when the file is too short or no SQLite file.
int WriteVersion(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[19] = {};
    if (!in.read(header, sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return 0;
    return static_cast<unsigned char>(header[18]);
}

// While set, closing the connection neither checkpoints nor deletes a write-ahead log.
void KeepJournalOnClose(sqlite3* db, bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
}

// Adds in 64 bits so the sum cannot overflow, then clamps to the int range: 2147483647 + 1 stays
// 2147483647 instead of wrapping to a negative number.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

std::string ValueText(const std::variant<int, float, std::string>& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return fmt::format("{}", *f);
    return std::get<std::string>(v);
}

// The value of column col as its declared type, or none when it does not fit that type.
std::optional<std::variant<int, float, std::string>> DecodeValue(std::string_view type, sqlite3_stmt* st, int col) {
    int vt = sqlite3_column_type(st, col);
    if (type == "int" && vt == SQLITE_INTEGER) {
        sqlite3_int64 i = sqlite3_column_int64(st, col);
        // A wider integer, such as 3000000000, is reported as unfit rather than truncated.
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    } else if (type == "float" && (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER)) {
        double d = sqlite3_column_double(st, col);
        // Infinity passes, as a float can hold it; a finite double beyond FLT_MAX, such as 1e300,
        // has no float equivalent and is refused.
        if (std::isinf(d) || std::fabs(d) <= FLT_MAX) return static_cast<float>(d);
    } else if (type == "string" && (vt == SQLITE_TEXT || vt == SQLITE_BLOB)) {
        const void* p = vt == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, col))
                                          : sqlite3_column_blob(st, col);
        // Asked for after the pointer, because fetching text may convert the value and change its
        // length. The byte count keeps embedded zero bytes, and an empty blob, whose pointer is
        // null, becomes an empty string.
        auto n = static_cast<std::size_t>(sqlite3_column_bytes(st, col));
        return std::string(p ? static_cast<const char*>(p) : "", p ? n : 0);
    }
    return std::nullopt;
}

std::string ErrorText(sqlite3* db, int code) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

// Tries an absolute XDG_DATA_HOME, then HOME, then the home folder in the password database. A
// relative XDG_DATA_HOME is ignored, and the last resort is relative to the working directory.
fs::path DataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share";
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return fs::path(pw->pw_dir) / ".local" / "share";
    return fs::path(".local") / "share";
}

bool Exec(sqlite3* db, const char* sql, std::string& error, int* code = nullptr) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (code) *code = rc;
    if (rc == SQLITE_OK) return true;
    error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
}

// Runs a one-column pragma and returns its first row as text.
bool PragmaText(sqlite3* db, const char* sql, std::string& out, std::string& error, int& code) {
    sqlite3_stmt* st = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (code != SQLITE_OK) {
        error = ErrorText(db, code);
        return false;
    }
    code = sqlite3_step(st);
    if (code == SQLITE_ROW) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out = t ? t : "";
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        out.clear();
        code = SQLITE_OK;
    } else {
        error = ErrorText(db, code);
    }
    sqlite3_finalize(st);
    return code == SQLITE_OK;
}

// The table must have exactly the columns key (primary key), type and value.
bool SchemaOk(sqlite3* db, std::string& error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    static const char* const kNames[] = {"key", "type", "value"};
    int n = 0;
    bool ok = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        int pk = sqlite3_column_int(st, 5);
        if (n >= 3 || !name || std::string_view(name) != kNames[n] || (pk != 0) != (n == 0)) ok = false;
        ++n;
    }
    sqlite3_finalize(st);
    if (!ok || n != 3) {
        error = "table prefs does not have the columns key (primary key), type, value";
        return false;
    }
    // The type check as this program writes it: a rewritten one can refuse every write of a type
    // at the commit, when the frame's values are already lost.
    std::string sql;
    int code = 0;
    if (!PragmaText(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs' COLLATE NOCASE", sql,
                    error, code))
        return false;
    if (sql.find(kTypeCheck) == std::string::npos) {
        error = "table prefs does not check its types as the game writes them";
        return false;
    }
    return true;
}

// Whether a write to an existing table compiles. Only a connection that may write compiles the
// table's constraints (a read-only one passes an unknown function in a check), and compiling
// writes nothing.
bool WritesCompile(sqlite3* db, std::string& error, int& code) {
    std::string kind;
    if (!PragmaText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", kind, error, code))
        return false;
    if (kind != "table") return true;
    sqlite3_stmt* st = nullptr;
    code = sqlite3_prepare_v2(db, kUpsert, -1, &st, nullptr);
    sqlite3_finalize(st);
    if (code == SQLITE_OK) return true;
    error = sqlite3_errmsg(db);
    return false;
}

}  // namespace

std::filesystem::path PreferenceStore::DefaultPath() { return DataHome() / "vornel" / "prefs.sqlite3"; }

PreferenceStore* PreferenceStore::Current() { return gCurrent; }
void PreferenceStore::SetCurrent(PreferenceStore* store) { gCurrent = store; }

std::filesystem::path PreferenceStore::AsideName(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path p = file;
    p += std::string(".corrupt-") + stamp;
    return p;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

bool PreferenceStore::CheckFile(const fs::path& file, std::string& error, int& code, bool readOnly) {
    sqlite3* db = nullptr;
    code = sqlite3_open_v2(file.c_str(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        error = ErrorText(db, code);
        sqlite3_close(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kDefaultBusyMs);
    KeepJournalOnClose(db, true);
    // The full check (unlike quick_check) also compares each index with its table: a damaged key
    // index would otherwise pass here and fail every commit after.
    std::string check;
    bool ok = PragmaText(db, "PRAGMA integrity_check(1)", check, error, code);
    if (!ok && code == SQLITE_READONLY_ROLLBACK) {
        sqlite3_close(db);
        return CheckHotCopy(file, error, code);
    }
    if (ok && check != "ok") {
        error = "integrity check failed: " + check;
        code = SQLITE_CORRUPT;
        ok = false;
    }
    // The table is made when absent; present, it must be a table of the three columns.
    std::string kind;
    if (ok) ok = PragmaText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE", kind, error, code);
    if (ok && !kind.empty() && (kind != "table" || !SchemaOk(db, error))) {
        if (kind != "table") error = "prefs is a " + kind + ", not a table";
        code = SQLITE_CORRUPT;
        ok = false;
    }
    if (ok && !readOnly) ok = WritesCompile(db, error, code);
    sqlite3_close(db);
    return ok;
}

bool PreferenceStore::CheckHotCopy(const fs::path& file, std::string& error, int& code) {
    // A hot journal: the file is whole only once it is rolled back. That happens on a copy, so a
    // file that is damaged all the same still goes aside with the journal that was beside it.
    std::string tmpl = (fs::temp_directory_path() / "vornel-prefs-check-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        error = "no folder to check a copy of the store with its journal: " + std::string(std::strerror(errno));
        code = SQLITE_CANTOPEN;
        return false;
    }
    const fs::path scratch = tmpl;
    const fs::path copy = scratch / file.filename();
    std::error_code ec;
    fs::path journal = file, copyJournal = copy;
    journal += "-journal";
    copyJournal += "-journal";
    fs::copy_file(file, copy, ec);
    if (!ec) fs::copy_file(journal, copyJournal, ec);
    bool ok = false;
    if (ec) {
        error = "could not copy the store and its journal to check them (" + ec.message() + ")";
        code = SQLITE_CANTOPEN;
    } else {
        ok = CheckFile(copy, error, code, false);
    }
    fs::remove_all(scratch, ec);
    return ok;
}

std::unique_ptr<PreferenceStore> PreferenceStore::TryOpen(const fs::path& file, std::string& error, bool& damaged) {
    damaged = false;
    // Nothing writes to a file that may be damaged before it has passed its check: switching the
    // journal mode rewrites the header, and rolling back a hot journal rewrites pages and removes
    // the journal. A damaged file is then moved aside exactly as it was found.
    std::error_code ec;
    if (fs::exists(file, ec)) {
        int code = SQLITE_OK;
        if (!CheckFile(file, error, code, true)) {
            damaged = !IsUnreachable(code);
            return nullptr;
        }
        // A header whose write version no SQLite writes opens, reads and checks well, and refuses
        // every commit after: it cannot serve as a store.
        if (const int version = WriteVersion(file); version > 2) {
            error = fmt::format("its header asks for file format {} to write, which no SQLite writes", version);
            damaged = true;
            return nullptr;
        }
    }
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = file;
    int rc = sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = ErrorText(store->db_, rc);
        damaged = !IsUnreachable(rc);
        sqlite3_close(store->db_);
        store->db_ = nullptr;
        return nullptr;
    }
    sqlite3_extended_result_codes(store->db_, 1);
    sqlite3_busy_timeout(store->db_, kDefaultBusyMs);
    // Until the file proves healthy, closing must not checkpoint or delete a journal left beside
    // it: if the file is damaged, the journal goes aside with it, as it was.
    KeepJournalOnClose(store->db_, true);

    auto fail = [&](int code) -> std::unique_ptr<PreferenceStore> {
        // Any failure but a lock, a permission or a fault of the disk means the file cannot serve.
        damaged = damaged || !IsUnreachable(code);
        return nullptr;  // the destructor closes the connection; nothing is pending
    };

    if (!WritesCompile(store->db_, error, rc)) return fail(rc);
    std::string mode;
#ifdef __EMSCRIPTEN__
    // In a browser the file lives in memory and reaches lasting storage as a whole copy taken between two
    // commits: a journal on disk protects nothing there, and a write-ahead log makes every copy bigger.
    const char* const journal = "PRAGMA journal_mode=MEMORY";
    const char* const wanted = "memory";
#else
    const char* const journal = "PRAGMA journal_mode=WAL";
    const char* const wanted = "wal";
#endif
    if (!PragmaText(store->db_, journal, mode, error, rc)) return fail(rc);
    if (mode != wanted) Log::Warningf("Preference store {}: journal mode {} unavailable ({})", file.string(), wanted, mode);
    // In WAL mode NORMAL survives a crash of the program; only a power loss may drop the last commits.
    if (!Exec(store->db_, "PRAGMA synchronous=NORMAL", error, &rc)) return fail(rc);
    if (!Exec(store->db_, kCreateTable, error, &rc)) return fail(rc);
    if (!SchemaOk(store->db_, error)) {
        damaged = true;
        return nullptr;
    }
    if (!store->Prepare(error) || !store->LoadAll(error)) return fail(sqlite3_extended_errcode(store->db_));
    KeepJournalOnClose(store->db_, false);
    return store;
}

bool PreferenceStore::MoveAside(const fs::path& file, const std::string& why) {
    std::error_code ec;
    fs::path aside = AsideName(file);
    for (int n = 2; fs::exists(aside, ec) || fs::exists(fs::path(aside) += "-wal", ec) ||
                    fs::exists(fs::path(aside) += "-journal", ec);
         ++n) {
        aside = AsideName(file);
        aside += "-";
        aside += std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Errorf("The preference store {} is damaged ({}) and could not be moved aside to {} ({}); preferences "
                    "are kept in memory for this run only",
                    file.string(), why, aside.string(), ec.message());
        return false;
    }
    // Keep the journal files with the database they belong to, under matching names.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path from = file, to = aside;
        from += suffix;
        to += suffix;
        std::error_code sec;
        if (fs::exists(from, sec)) fs::rename(from, to, sec);
        if (sec) Log::Errorf("Could not move {} to {} ({})", from.string(), to.string(), sec.message());
    }
    Log::Errorf("The preference store {} is damaged ({}); moved it to {} and started a fresh store", file.string(),
                why, aside.string());
    return true;
}

// Returns a store in each case, falling back to memory. A folder that cannot be made or a file
// merely out of reach leads there directly, and the file stays where it is; a damaged file is
// moved aside and opening is tried once more.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Errorf("Could not create the folder of the preference store {} ({}); preferences are kept in memory "
                    "for this run only",
                    file.string(), ec.message());
        return OpenInMemory();
    }
    std::string error;
    bool damaged = false;
    if (auto store = TryOpen(file, error, damaged)) return store;
    if (!damaged) {
        Log::Errorf("Could not open the preference store {} ({}); preferences are kept in memory for this run only",
                    file.string(), error);
        return OpenInMemory();
    }
    if (!MoveAside(file, error)) return OpenInMemory();

    std::string error2;
    if (auto store = TryOpen(file, error2, damaged)) return store;
    Log::Errorf("Could not start a fresh preference store at {} ({}); preferences are kept in memory for this run only",
                file.string(), error2);
    return OpenInMemory();
}

bool PreferenceStore::Prepare(std::string& error) {
    const char* upsert = kUpsert;
    auto prep = [&](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) == SQLITE_OK;
    };
    if (!prep(upsert, &upsert_) || !prep("DELETE FROM prefs WHERE key = ?1", &delete_) ||
        !prep("SELECT type, value FROM prefs WHERE key = ?1", &select_)) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool PreferenceStore::LoadAll(std::string& error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!k) continue;
        std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        std::string_view type = t ? t : "";
        // An unfit row goes to unfit_ and not into cache_, so the getters, HasKey and TypeOf treat
        // its key as absent.
        std::optional<Value> v = DecodeValue(type, st, 2);
        if (v) {
            cache_.insert_or_assign(std::move(key), std::move(*v));
        } else {
            // Left in the file untouched; a later write of this key first keeps its text aside.
            auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            Log::Warningf("Preference store {}: ignoring key '{}', whose value does not fit its type '{}'",
                          path_.string(), key, type);
            unfit_.insert_or_assign(std::move(key), std::string(raw ? raw : ""));
        }
    }
    sqlite3_finalize(st);
    // The loop also ends on a read error; taking a partial load for success would make the values
    // not yet read look like keys that were never set.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Makes a last forced attempt to save. CommitNow can run RecoverFromDamage, which may leave db_
// and the statements null, so db_ is tested again before closing; sqlite3_finalize accepts null.
// Statements go before the connection, as sqlite3_close refuses one that still has some.
PreferenceStore::~PreferenceStore() {
    if (gCurrent == this) gCurrent = nullptr;
    if (db_ && HasPendingWrites()) {
        CommitNow(busyTimeout_, true);
        if (HasPendingWrites())
            Log::Errorf("Preference store {} closed with {} unsaved change(s): {}", path_.string(),
                        pending_.size() + (deleteAll_ ? 1 : 0), lastError_);
    }
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(select_);
    if (db_) sqlite3_close(db_);
}

bool PreferenceStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

std::vector<std::string> PreferenceStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : cache_)
        if (key.starts_with(prefix)) keys.push_back(key);
    for (const auto& [key, text] : unfit_)
        if (key.starts_with(prefix) && cache_.find(key) == cache_.end()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::optional<PreferenceStore::Type> PreferenceStore::TypeOf(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

// Reads do not convert: a key holding another type yields def, so GetInt on a stored 2.0f returns
// the default and not 2. GetFloat and GetString follow the same rule.
int PreferenceStore::GetInt(std::string_view key, int def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

std::string PreferenceStore::AsideKey(std::string_view key) const {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string base = std::string(key) + std::string(kUnreadableSuffix) + stamp;
    std::string name = base;
    // The stamp counts whole seconds, so two values kept in one second would collide; later ones
    // get -2, -3 and so on. pending_ is checked too, because a key erased but not yet committed is
    // in neither other map.
    for (int n = 2; cache_.count(name) || pending_.count(name) || unfit_.count(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Saves the current value of key as a string under a new key, preferring the unfit text if there
// is one. The cache_ entry is left for the caller to overwrite. Returns the new key, or an empty
// string when there was nothing to keep.
std::string PreferenceStore::KeepAside(std::string_view key, std::string_view reason) {
    std::string text;
    if (auto u = unfit_.find(key); u != unfit_.end()) {
        text = u->second;
        unfit_.erase(u);
    } else if (auto c = cache_.find(key); c != cache_.end()) {
        text = ValueText(c->second);
    } else {
        return {};
    }
    std::string aside = AsideKey(key);
    Log::Warningf("Preference store {}: the value of '{}' cannot be read ({}); it is kept as text under '{}' "
                  "before it is replaced",
                  path_.string(), key, reason, aside);
    Put(aside, std::move(text));
    return aside;
}

// Replacing a value with one of the same type drops the old one; a change of type or an unfit old
// value is kept aside first. A string put over int 5, for instance, leaves "5" under the aside
// key.
void PreferenceStore::Put(std::string_view key, Value value) {
    if (unfit_.count(key)) {
        KeepAside(key, "its value does not fit its type");
    } else if (auto c = cache_.find(key); c != cache_.end() && c->second.index() != value.index()) {
        KeepAside(key, std::string("a value of type ") + TypeName(value.index()) + " replaces one of type " +
                           TypeName(c->second.index()));
    }
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), value).first;
    else it->second = value;
    if (!db_) return;
    Queue(it->first, Op{Op::Kind::Set, std::move(value), 0, nullptr});
}

// Operations on a key run in order at commit. A Set or Erase makes earlier ones irrelevant, so it
// can only stand first in a list: Set 5, Add 2, Add 3 stays as three entries, and a following
// Erase leaves just itself. A list is never left empty, which WritePending relies on when it calls
// front().
void PreferenceStore::Queue(std::string_view key, Op op) {
    auto p = pending_.find(key);
    if (p == pending_.end()) p = pending_.emplace(std::string(key), std::vector<Op>{}).first;
    if (op.kind == Op::Kind::Set || op.kind == Op::Kind::Erase) p->second.clear();
    p->second.push_back(std::move(op));
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite turns a bound NaN into NULL, which the NOT NULL column rejects; since a commit is one
    // transaction, that would hold up the other changes as well.
    if (std::isnan(value)) {
        Log::Warningf("Preference store: refusing to store NaN under '{}'; the key keeps its value", key);
        return;
    }
    Put(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

// The change goes to the cache at once (for reads before the commit), and is run again at
// commit on the file's value, which another program may have changed since open.
void PreferenceStore::AddInt(std::string_view key, int delta) {
    ChangeNow(key, Op{Op::Kind::Add, 0, delta, nullptr});
}

void PreferenceStore::MaxInt(std::string_view key, int value) {
    ChangeNow(key, Op{Op::Kind::Max, 0, value, nullptr});
}

// The callback must tolerate being called again: it runs here on the cached text and later, when
// the commit applies it, on the text in the file, which may differ. It gets null when the key has
// no readable string.
void PreferenceStore::UpdateString(std::string_view key, StringUpdate update) {
    if (!update) return;
    ChangeNow(key, Op{Op::Kind::Update, 0, 0, std::move(update)});
}

void PreferenceStore::ChangeNow(std::string_view key, Op op) {
    Stored cached;
    if (auto c = cache_.find(key); c != cache_.end()) cached.value = c->second;
    if (auto u = unfit_.find(key); u != unfit_.end()) cached.unfit = u->second;
    std::vector<Op> one;
    one.push_back(std::move(op));
    std::vector<std::pair<std::string, std::string>> aside;
    // In memory the cache is all there is, so what cannot be read is kept aside now; with a file
    // that happens in the commit, where the file's own value is seen.
    Stored result = Apply(std::move(cached), one, db_ ? nullptr : &aside);
    for (auto& [text, reason] : aside) {
        std::string name = AsideKey(key);
        Log::Warningf("Preference store: the value of '{}' cannot be read ({}); it is kept as text under '{}' "
                      "before it is replaced",
                      key, reason, name);
        cache_.insert_or_assign(std::move(name), std::move(text));
    }
    if (result.value) cache_.insert_or_assign(std::string(key), *result.value);
    // The operation itself is queued, not its result, so that the commit can apply it to whatever
    // the file holds by then.
    if (db_) Queue(key, std::move(one.front()));
}

PreferenceStore::Stored PreferenceStore::Apply(Stored stored, const std::vector<Op>& ops,
                                               std::vector<std::pair<std::string, std::string>>* aside) {
    auto keep = [&](std::string text, std::string reason) {
        if (aside) aside->emplace_back(std::move(text), std::move(reason));
    };
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::Kind::Set:
                stored.value = op.value;
                stored.unfit.reset();
                break;
            case Op::Kind::Erase:
                stored.value.reset();
                stored.unfit.reset();
                break;
            case Op::Kind::Add: {
                int base = 0;
                if (stored.unfit) keep(*stored.unfit, "its value does not fit its type");
                else if (stored.value && std::holds_alternative<int>(*stored.value)) base = std::get<int>(*stored.value);
                else if (stored.value) keep(ValueText(*stored.value), "an int is added to a value of another type");
                stored.value = SaturatingAdd(base, op.delta);
                stored.unfit.reset();
                break;
            }
            case Op::Kind::Max: {
                int best = op.delta;
                if (stored.unfit) keep(*stored.unfit, "its value does not fit its type");
                else if (stored.value && std::holds_alternative<int>(*stored.value))
                    best = std::max(best, std::get<int>(*stored.value));
                else if (stored.value) keep(ValueText(*stored.value), "an int replaces a value of another type");
                stored.value = best;
                stored.unfit.reset();
                break;
            }
            case Op::Kind::Update: {
                const std::string* text = nullptr;
                if (stored.unfit) keep(*stored.unfit, "its value does not fit its type");
                else if (stored.value && std::holds_alternative<std::string>(*stored.value))
                    text = &std::get<std::string>(*stored.value);
                else if (stored.value) keep(ValueText(*stored.value), "a text replaces a value of another type");
                std::string unreadable;
                std::string next = op.update(text, &unreadable);
                if (text && !unreadable.empty()) keep(*text, unreadable);
                stored.value = std::move(next);
                stored.unfit.reset();
                break;
            }
        }
    }
    return stored;
}

// Deletion keeps nothing aside, not even an unfit text. The Erase is queued even if the key is not
// cached, since another program may have added it to the file.
void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
    if (auto u = unfit_.find(key); u != unfit_.end()) unfit_.erase(u);
    if (!db_) return;
    Queue(key, Op{Op::Kind::Erase, 0, 0, nullptr});
}

// Queued operations are moot once the table is emptied. Later ones collect in pending_ again and
// run after the DELETE in the same transaction, so a value set after this call survives.
void PreferenceStore::DeleteAll() {
    cache_.clear();
    unfit_.clear();
    pending_.clear();
    deleteAll_ = db_ != nullptr;
}

// Waits up to frameBusyTimeout_ for a lock and skips the attempt during the delay after a failure.
// CommitFinal waits up to busyTimeout_ instead and ignores that delay.
void PreferenceStore::Commit() {
    if (!db_ || !HasPendingWrites()) return;
    CommitNow(frameBusyTimeout_, false);
}

void PreferenceStore::CommitFinal() {
    if (!db_ || !HasPendingWrites()) return;
    CommitNow(busyTimeout_, true);
}

// A missing key is a success with neither value nor unfit text set. The key is bound without
// copying, so it must live until the bindings are cleared.
bool PreferenceStore::ReadStored(const std::string& key, Stored& out, std::string& error) {
    out = Stored{};
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        out.value = DecodeValue(t ? t : "", select_, 1);
        if (!out.value) {
            auto* raw = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
            out.unfit = raw ? raw : "";
        }
        rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return rc == SQLITE_DONE;
}

bool PreferenceStore::WriteValue(const std::string& key, const std::optional<Value>& value, std::string& error) {
    sqlite3_stmt* st = value ? upsert_ : delete_;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        const Value& v = *value;
        sqlite3_bind_text(st, 2, TypeName(v.index()), -1, SQLITE_STATIC);
        if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(st, 3, *i);
        else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 3, static_cast<double>(*f));
        else {
            const auto& s = std::get<std::string>(v);
            // data() is non-null for an empty string too, so it is stored as empty text and not as
            // NULL, which the column would reject.
            sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

// Writes the whole queue in one transaction and leaves pending_ alone, so a failed run can be
// repeated from the start. results carries the values computed from the file, aside keys included;
// CommitNow puts them into the cache once the commit has succeeded.
bool PreferenceStore::WritePending(std::string& error, int& code, Map<std::optional<Value>>& results,
                                   std::vector<std::string>& warnings) {
    // IMMEDIATE takes the write lock up front, so a competing writer is met here (within the busy
    // timeout) rather than by a failed upgrade halfway through.
    if (!Exec(db_, "BEGIN IMMEDIATE", error, &code)) return false;
    bool ok = true;
    if (deleteAll_) ok = Exec(db_, "DELETE FROM prefs", error);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        const std::vector<Op>& ops = it->second;
        const Op::Kind first = ops.front().kind;
        if (ops.size() == 1 && first == Op::Kind::Set) {
            ok = WriteValue(key, ops.front().value, error);
            continue;
        }
        if (ops.size() == 1 && first == Op::Kind::Erase) {
            ok = WriteValue(key, std::nullopt, error);
            continue;
        }
        // A Set or Erase first needs nothing from the file; an Add, Max or Update works on its value.
        Stored stored;
        if (first != Op::Kind::Set && first != Op::Kind::Erase && !ReadStored(key, stored, error)) {
            ok = false;
            break;
        }
        std::vector<std::pair<std::string, std::string>> aside;
        Stored result = Apply(std::move(stored), ops, &aside);
        for (auto& [text, reason] : aside) {
            // Not a name another program has taken in the file meanwhile.
            std::string name = AsideKey(key);
            Stored taken;
            // AsideKey knows just the maps in memory; this loop asks the file, which through this
            // connection also shows rows written earlier in the transaction. A taken name gets ~2,
            // then ~3, until a free one is found.
            for (int n = 2; (ok = ReadStored(name, taken, error)) && (taken.value || taken.unfit); ++n)
                name = AsideKey(key) + "~" + std::to_string(n);
            if (!ok) break;
            ok = WriteValue(name, Value(text), error);
            warnings.push_back(fmt::format("Preference store {}: the value of '{}' cannot be read ({}); it is kept "
                                           "as text under '{}' before it is replaced",
                                           path_.string(), key, reason, name));
            results.insert_or_assign(name, Value(std::move(text)));
        }
        if (ok) ok = WriteValue(key, result.value, error);
        results.insert_or_assign(key, std::move(result.value));
    }
    if (ok) ok = Exec(db_, "COMMIT", error);
    if (!ok) {
        // Read before ROLLBACK, which would replace the connection's last error.
        code = sqlite3_extended_errcode(db_);
        // Some errors make SQLite roll back by itself; autocommit is then on again and a second
        // ROLLBACK would fail.
        if (!sqlite3_get_autocommit(db_)) {
            std::string ignored;
            Exec(db_, "ROLLBACK", ignored);
        }
    }
    return ok;
}

void PreferenceStore::SetHeld(bool held, const std::string& reason) {
    if (saveListener_) saveListener_(held, reason);
}

void PreferenceStore::ReportNotKept(std::string reason) {
    if (notKept_.empty()) {
        notKept_ = reason.empty() ? std::string("no lasting storage") : std::move(reason);
        Log::Warningf("Preference store {}: it cannot be kept past this run ({}); play goes on without saving",
                      path_.string(), notKept_);
    }
    if (notKeptListener_) notKeptListener_();
}

std::optional<std::string> PreferenceStore::TakeNotKeptNotice() {
    if (notKept_.empty() || notKeptTaken_) return std::nullopt;
    notKeptTaken_ = true;
    return notKept_;
}

void PreferenceStore::CommitNow(std::chrono::milliseconds wait, bool force) {
    if (failing_ && !force && std::chrono::steady_clock::now() < nextRetry_) return;
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
    std::string error;
    int code = SQLITE_OK;
    Map<std::optional<Value>> results;
    std::vector<std::string> warnings;
    const bool ok = WritePending(error, code, results, warnings);
    const auto end = std::chrono::steady_clock::now();
    if (ok) {
        pending_.clear();
        deleteAll_ = false;
        for (auto& [key, value] : results) {
            if (auto u = unfit_.find(key); u != unfit_.end()) unfit_.erase(u);
            if (value) cache_.insert_or_assign(key, std::move(*value));
            else if (auto c = cache_.find(key); c != cache_.end()) cache_.erase(c);
        }
        for (const auto& w : warnings) Log::Warning(w);
        if (failing_) {
            Log::Infof("Preference store {}: saved again", path_.string());
            failing_ = false;
            currentDelay_ = std::chrono::milliseconds(0);
            lastError_.clear();
            SetHeld(false, {});
        }
        if (commitListener_) commitListener_();
        return;
    }
    if (IsDamage(code)) {
        RecoverFromDamage(error);
        return;
    }
    // Log a failure once per streak (and when its cause changes), not on every frame.
    if (!failing_ || error != lastError_) {
        Log::Errorf("Could not save preferences to {} ({}); {} change(s) kept for the next commit", path_.string(),
                    error, pending_.size() + (deleteAll_ ? 1 : 0));
    }
    const bool first = !failing_;
    currentDelay_ = first ? retryDelay_ : std::min(currentDelay_ * 2, maxRetryDelay_);
    nextRetry_ = end + currentDelay_;
    failing_ = true;
    lastError_ = error;
    if (first) SetHeld(true, error);
}

// Swaps the damaged file for a fresh one while the store keeps running. If that fails, db_ stays
// null and the store goes on in memory, like one from OpenInMemory.
void PreferenceStore::RecoverFromDamage(const std::string& error) {
    // The cache holds every readable value with this run's changes applied: it is what goes on.
    pending_.clear();
    deleteAll_ = false;
    unfit_.clear();
    // sqlite3_close refuses a connection with open statements, so they go first. They are then set
    // to null because the destructor finalizes them again.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(select_);
    upsert_ = delete_ = select_ = nullptr;
    // Closing must leave the damaged file and its journal as they are.
    KeepJournalOnClose(db_, true);
    sqlite3_close(db_);
    db_ = nullptr;
    const bool wasFailing = failing_;
    failing_ = false;
    currentDelay_ = std::chrono::milliseconds(0);
    std::string why = "a commit failed: " + error;
    std::unique_ptr<PreferenceStore> fresh;
    std::string error2;
    bool damaged = false;
    if (MoveAside(path_, why)) fresh = TryOpen(path_, error2, damaged);
    if (!fresh) {
        if (!error2.empty())
            Log::Errorf("Could not start a fresh preference store at {} ({}); preferences are kept in memory for "
                        "this run only",
                        path_.string(), error2);
        if (wasFailing) SetHeld(false, {});
        return;
    }
    // fresh is left with null handles, so its destructor closes nothing, and this object keeps its
    // cache and listener.
    std::swap(db_, fresh->db_);
    std::swap(upsert_, fresh->upsert_);
    std::swap(delete_, fresh->delete_);
    std::swap(select_, fresh->select_);
    // The new file is empty, so each cached value is queued as a Set, not just the ones changed in
    // this run.
    for (auto& [key, value] : cache_) pending_[key].push_back(Op{Op::Kind::Set, value, 0, nullptr});
    if (wasFailing) SetHeld(false, {});
    CommitNow(frameBusyTimeout_, true);
}

}  // namespace engine
