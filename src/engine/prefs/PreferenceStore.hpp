#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Int, float and string values by key, kept in one SQLite table that anyone can read with the
// sqlite3 shell. Reads come from a cache loaded at open; writes collect until Commit(), which the
// frame loop calls once per frame, so a crash loses at most the current frame's writes. Writes
// are per-key upserts: two programs sharing one file never lose each other's keys.
class PreferenceStore {
public:
    enum class Type { Int, Float, String };

    // Never returns null. A damaged file is moved aside (never deleted) and a fresh one started;
    // if no file can be used at all the store lives in memory only.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    // $XDG_DATA_HOME (or ~/.local/share) / vornel / prefs.sqlite3
    static std::filesystem::path DefaultPath();

    // The store the game uses; the app sets it after opening one. May be null.
    static PreferenceStore* Current();
    static void SetCurrent(PreferenceStore* store);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<Type> TypeOf(std::string_view key) const;
    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);  // NaN is refused: SQLite cannot store it
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes in one transaction. On failure (disk full, locked past the busy
    // timeout) it logs an error and keeps them for a later commit; retries wait RetryDelay.
    void Commit();
    bool HasPendingWrites() const { return deleteAll_ || !pending_.empty(); }
    std::size_t Size() const { return cache_.size(); }

    // Empty for an in-memory store.
    std::filesystem::path Path() const { return path_; }
    bool InMemory() const { return db_ == nullptr; }

    void SetBusyTimeout(std::chrono::milliseconds timeout);
    void SetRetryDelay(std::chrono::milliseconds delay) { retryDelay_ = delay; }

    // The name a damaged file is moved to: <file>.corrupt-YYYYMMDD-HHMMSS.
    static std::filesystem::path AsideName(const std::filesystem::path& file);

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Value = std::variant<int, float, std::string>;
    template <class V>
    using Map = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

    PreferenceStore() = default;
    static std::unique_ptr<PreferenceStore> TryOpen(const std::filesystem::path& file, std::string& error,
                                                    bool& damaged);
    bool Prepare(std::string& error);
    bool LoadAll(std::string& error);
    void Put(std::string_view key, Value value);
    bool WritePending(std::string& error);
    void CommitNow(bool force);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    Map<Value> cache_;
    Map<std::optional<Value>> pending_;  // nullopt: delete the key
    bool deleteAll_ = false;
    std::chrono::milliseconds retryDelay_{1000};
    std::chrono::steady_clock::time_point nextRetry_{};
    bool failing_ = false;
    std::string lastError_;
};

}  // namespace engine
