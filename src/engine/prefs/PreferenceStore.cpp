#include "engine/prefs/PreferenceStore.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
    "('int','float','string')), value NOT NULL)";
constexpr int kDefaultBusyMs = 2000;

PreferenceStore* gCurrent = nullptr;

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
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string ErrorText(sqlite3* db, int code) {
    if (db) return sqlite3_errmsg(db);
    return sqlite3_errstr(code);
}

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
    return true;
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

std::unique_ptr<PreferenceStore> PreferenceStore::TryOpen(const fs::path& file, std::string& error, bool& damaged) {
    damaged = false;
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = file;
    int rc = sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = ErrorText(store->db_, rc);
        damaged = IsDamage(rc);
        sqlite3_close(store->db_);
        store->db_ = nullptr;
        return nullptr;
    }
    sqlite3_extended_result_codes(store->db_, 1);
    sqlite3_busy_timeout(store->db_, kDefaultBusyMs);
    // Until the file proves healthy, closing must not checkpoint or delete a journal left beside
    // it: if the file is damaged, the journal goes aside with it.
    int keep = 1;
    sqlite3_file_control(store->db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto fail = [&](int code) -> std::unique_ptr<PreferenceStore> {
        damaged = damaged || IsDamage(code);
        return nullptr;  // the destructor closes the connection; nothing is pending
    };

    std::string check;
    if (!PragmaText(store->db_, "PRAGMA quick_check", check, error, rc)) return fail(rc);
    if (check != "ok") {
        error = "integrity check failed: " + check;
        damaged = true;
        return nullptr;
    }
    std::string mode;
    if (!PragmaText(store->db_, "PRAGMA journal_mode=WAL", mode, error, rc)) return fail(rc);
    if (mode != "wal") Log::Warningf("Preference store {}: write-ahead log unavailable (journal mode {})", file.string(), mode);
    // In WAL mode NORMAL survives a crash of the program; only a power loss may drop the last commits.
    if (!Exec(store->db_, "PRAGMA synchronous=NORMAL", error, &rc)) return fail(rc);
    if (!Exec(store->db_, kCreateTable, error, &rc)) return fail(rc);
    if (!SchemaOk(store->db_, error)) {
        damaged = true;
        return nullptr;
    }
    if (!store->Prepare(error) || !store->LoadAll(error)) return fail(sqlite3_errcode(store->db_));
    keep = 0;
    sqlite3_file_control(store->db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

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

    fs::path aside = AsideName(file);
    for (int n = 2; fs::exists(aside, ec) || fs::exists(fs::path(aside) += "-wal", ec); ++n) {
        aside = AsideName(file);
        aside += "-";
        aside += std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        Log::Errorf("The preference store {} is damaged ({}) and could not be moved aside to {} ({}); preferences "
                    "are kept in memory for this run only",
                    file.string(), error, aside.string(), ec.message());
        return OpenInMemory();
    }
    // Keep the journal files with the database they belong to, under matching names.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = file, to = aside;
        from += suffix;
        to += suffix;
        std::error_code sec;
        if (fs::exists(from, sec)) fs::rename(from, to, sec);
        if (sec) Log::Errorf("Could not move {} to {} ({})", from.string(), to.string(), sec.message());
    }
    Log::Errorf("The preference store {} is damaged ({}); moved it to {} and started a fresh store", file.string(),
                error, aside.string());

    std::string error2;
    if (auto store = TryOpen(file, error2, damaged)) return store;
    Log::Errorf("Could not start a fresh preference store at {} ({}); preferences are kept in memory for this run only",
                file.string(), error2);
    return OpenInMemory();
}

bool PreferenceStore::Prepare(std::string& error) {
    // Per-key replacement. (An ON CONFLICT DO UPDATE of the type column re-evaluates the type
    // check through a temporary table on every row, several times slower.)
    const char* upsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                           nullptr) != SQLITE_OK) {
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
        int vt = sqlite3_column_type(st, 2);
        std::optional<Value> v;
        if (type == "int" && vt == SQLITE_INTEGER) {
            sqlite3_int64 i = sqlite3_column_int64(st, 2);
            if (i >= INT_MIN && i <= INT_MAX) v = static_cast<int>(i);
        } else if (type == "float" && (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER)) {
            double d = sqlite3_column_double(st, 2);
            if (std::isinf(d) || std::fabs(d) <= FLT_MAX) v = static_cast<float>(d);
        } else if (type == "string" && (vt == SQLITE_TEXT || vt == SQLITE_BLOB)) {
            const void* p = vt == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, 2)) : sqlite3_column_blob(st, 2);
            auto n = static_cast<std::size_t>(sqlite3_column_bytes(st, 2));
            v = std::string(p ? static_cast<const char*>(p) : "", p ? n : 0);
        }
        if (v) {
            cache_.insert_or_assign(std::move(key), std::move(*v));
        } else {
            // Left in the file untouched: only a later write of this key replaces it.
            Log::Warningf("Preference store {}: ignoring key '{}', whose value does not fit its type '{}'",
                          path_.string(), key, type);
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

PreferenceStore::~PreferenceStore() {
    if (gCurrent == this) gCurrent = nullptr;
    if (db_ && HasPendingWrites()) {
        CommitNow(true);
        if (HasPendingWrites())
            Log::Errorf("Preference store {} closed with {} unsaved change(s): {}", path_.string(),
                        pending_.size() + (deleteAll_ ? 1 : 0), lastError_);
    }
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    if (db_) sqlite3_close(db_);
}

bool PreferenceStore::HasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

std::optional<PreferenceStore::Type> PreferenceStore::TypeOf(std::string_view key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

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

void PreferenceStore::Put(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), value).first;
    else it->second = value;
    if (!db_) return;
    auto p = pending_.find(key);
    if (p == pending_.end()) pending_.emplace(it->first, std::move(value));
    else p->second = std::move(value);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warningf("Preference store: refusing to store NaN under '{}'; the key keeps its value", key);
        return;
    }
    Put(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
    if (!db_) return;
    auto p = pending_.find(key);
    if (p == pending_.end()) pending_.emplace(std::string(key), std::nullopt);
    else p->second.reset();
}

void PreferenceStore::DeleteAll() {
    cache_.clear();
    pending_.clear();
    deleteAll_ = db_ != nullptr;
}

void PreferenceStore::SetBusyTimeout(std::chrono::milliseconds timeout) {
    if (db_) sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

void PreferenceStore::Commit() {
    if (!db_ || !HasPendingWrites()) return;
    CommitNow(false);
}

bool PreferenceStore::WritePending(std::string& error) {
    // IMMEDIATE takes the write lock up front, so a competing writer is met by the busy timeout
    // here rather than by a failed upgrade halfway through.
    if (!Exec(db_, "BEGIN IMMEDIATE", error)) return false;
    bool ok = true;
    if (deleteAll_) ok = Exec(db_, "DELETE FROM prefs", error);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* st;
        if (!it->second) {
            st = delete_;
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        } else {
            st = upsert_;
            const Value& v = *it->second;
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, TypeName(v.index()), -1, SQLITE_STATIC);
            if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int(st, 3, *i);
            else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(st, 3, static_cast<double>(*f));
            else {
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            ok = false;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok) ok = Exec(db_, "COMMIT", error);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Exec(db_, "ROLLBACK", ignored);
    }
    return ok;
}

void PreferenceStore::CommitNow(bool force) {
    auto now = std::chrono::steady_clock::now();
    if (failing_ && !force && now < nextRetry_) return;
    std::string error;
    if (WritePending(error)) {
        pending_.clear();
        deleteAll_ = false;
        if (failing_) Log::Infof("Preference store {}: saved again", path_.string());
        failing_ = false;
        lastError_.clear();
        return;
    }
    // Log a failure once per streak (and when its cause changes), not on every frame.
    if (!failing_ || error != lastError_) {
        Log::Errorf("Could not save preferences to {} ({}); {} change(s) kept for the next commit", path_.string(),
                    error, pending_.size() + (deleteAll_ ? 1 : 0));
    }
    failing_ = true;
    lastError_ = error;
    nextRetry_ = now + retryDelay_;
}

}  // namespace engine
