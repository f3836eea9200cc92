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
#include <vector>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Int, float and string values by key, kept in one SQLite table that anyone can read with the
// sqlite3 shell. Reads come from a cache loaded at open; writes collect until Commit(), which the
// frame loop calls once per frame, so a crash loses at most the current frame's writes. Writes
// are per-key upserts: two programs sharing one file never lose each other's keys, and AddInt,
// MaxInt and UpdateString run on the value in the file inside the commit, so neither loses the
// other's counts or lowers the other's best.
//
// A value is never overwritten unseen when it cannot be read: a row whose value does not fit its
// type, or a write of another type over a key, first copies the old value as text under
// AsideKey(key) with a warning.
class PreferenceStore {
public:
    enum class Type { Int, Float, String };

    // Given the text stored under a key (null when absent or not a text), returns the text to
    // store. Setting *unreadable (a reason) says the old text could not be used: it is kept aside
    // before the new one replaces it.
    using StringUpdate = std::function<std::string(const std::string* stored, std::string* unreadable)>;
    // Saving held up (held, with the reason) and saving again (not held, empty reason).
    using SaveStateListener = std::function<void(bool held, const std::string& reason)>;

    // Never returns null. A damaged file is moved aside (never deleted), byte for byte as it was
    // found and with its journals, and a fresh one started;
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
    // Every key that starts with prefix (values of another type than their row says included), sorted.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
    std::optional<Type> TypeOf(std::string_view key) const;
    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);  // NaN is refused: SQLite cannot store it
    void SetString(std::string_view key, std::string_view value);
    // Adds to the int in the file at commit (saturating at the int range); an absent key starts at 0.
    void AddInt(std::string_view key, int delta);
    // Keeps the larger of the int in the file and value, decided at commit like AddInt, so a
    // higher value another program stored meanwhile stays (and comes into the cache). An absent
    // key, or one of another type (kept aside), takes value.
    void MaxInt(std::string_view key, int value);
    // Read, change and write of one text value in the commit's transaction. The cache takes the
    // result at once (from the cached text) and again from the file's text at commit.
    void UpdateString(std::string_view key, StringUpdate update);
    // Copies the current value, as text, under AsideKey(key), with a warning naming the reason.
    // Returns the key used; empty when there is nothing to keep.
    std::string KeepAside(std::string_view key, std::string_view reason);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the pending changes in one transaction without waiting on another program's lock
    // (a few milliseconds at most), so the frame loop never stalls. On failure (locked, disk
    // full) it keeps them and retries after an interval that grows from RetryDelay to
    // MaxRetryDelay, counted from the end of the failed attempt. A commit that finds the file
    // damaged moves it aside and writes every value to a fresh store.
    void Commit();
    // The last commit before closing: waits the full busy timeout for a lock.
    void CommitFinal();
    void SetSaveStateListener(SaveStateListener listener) { saveListener_ = std::move(listener); }
    // Called after each commit that wrote to the file (not after one with nothing to write, nor after one
    // that failed): where the file needs copying to lasting storage, that is the moment.
    void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }

    // The storage under the file cannot keep it past this run (a browser without lasting storage): the
    // store goes on, and the player is told once. The first reason stays; the listener hears each report.
    void ReportNotKept(std::string reason);
    void SetNotKeptListener(std::function<void()> listener) { notKeptListener_ = std::move(listener); }
    // The reason, once, for the one who tells the player; nothing before a report or after it was taken.
    std::optional<std::string> TakeNotKeptNotice();
    bool SavingHeldUp() const { return failing_; }
    bool HasPendingWrites() const { return deleteAll_ || !pending_.empty(); }
    std::size_t Size() const { return cache_.size(); }

    // Empty for an in-memory store.
    std::filesystem::path Path() const { return path_; }
    bool InMemory() const { return db_ == nullptr; }

    // The wait of CommitFinal (and of opening); frame commits wait FrameBusyTimeout.
    void SetBusyTimeout(std::chrono::milliseconds timeout) { busyTimeout_ = timeout; }
    void SetFrameBusyTimeout(std::chrono::milliseconds timeout) { frameBusyTimeout_ = timeout; }
    void SetRetryDelay(std::chrono::milliseconds delay) { retryDelay_ = delay; }
    void SetMaxRetryDelay(std::chrono::milliseconds delay) { maxRetryDelay_ = delay; }

    // The name a damaged file is moved to: <file>.corrupt-YYYYMMDD-HHMMSS.
    static std::filesystem::path AsideName(const std::filesystem::path& file);
    // The key an unreadable value is copied to: <key>.unreadable-YYYYMMDD-HHMMSS (-2, -3.. if taken).
    std::string AsideKey(std::string_view key) const;
    static constexpr std::string_view kUnreadableSuffix = ".unreadable-";

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Value = std::variant<int, float, std::string>;
    template <class V>
    using Map = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;
    // One change of a key, in the order asked. A Set or Erase replaces what came before it.
    struct Op {
        enum class Kind { Set, Erase, Add, Max, Update } kind;
        Value value;  // Set
        int delta = 0;  // Add; the value of Max
        StringUpdate update;  // Update
    };
    // What the file holds under a key: a value, a row that does not fit its type (its text), or nothing.
    struct Stored {
        std::optional<Value> value;
        std::optional<std::string> unfit;
    };

    PreferenceStore() = default;
    static std::unique_ptr<PreferenceStore> TryOpen(const std::filesystem::path& file, std::string& error,
                                                    bool& damaged);
    // The integrity and schema check of an existing file. Read-only, a hot journal is rolled back
    // on a copy of the pair, which is checked instead. On failure, code is the SQLite code of why.
    static bool CheckFile(const std::filesystem::path& file, std::string& error, int& code, bool readOnly);
    static bool CheckHotCopy(const std::filesystem::path& file, std::string& error, int& code);
    static bool MoveAside(const std::filesystem::path& file, const std::string& why);
    bool Prepare(std::string& error);
    bool LoadAll(std::string& error);
    void Put(std::string_view key, Value value);
    void Queue(std::string_view key, Op op);
    void ChangeNow(std::string_view key, Op op);
    // Applies ops in order to a stored value; values to keep aside (key text, reason) go to aside.
    static Stored Apply(Stored stored, const std::vector<Op>& ops,
                        std::vector<std::pair<std::string, std::string>>* aside);
    bool ReadStored(const std::string& key, Stored& out, std::string& error);
    bool WriteValue(const std::string& key, const std::optional<Value>& value, std::string& error);
    bool WritePending(std::string& error, int& code, Map<std::optional<Value>>& results,
                      std::vector<std::string>& warnings);
    void CommitNow(std::chrono::milliseconds wait, bool force);
    void RecoverFromDamage(const std::string& error);
    void SetHeld(bool held, const std::string& reason);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    Map<Value> cache_;
    Map<std::string> unfit_;  // rows whose value does not fit their type, as text
    Map<std::vector<Op>> pending_;
    bool deleteAll_ = false;
    std::chrono::milliseconds busyTimeout_{2000};
    std::chrono::milliseconds frameBusyTimeout_{3};
    std::chrono::milliseconds retryDelay_{100};
    std::chrono::milliseconds maxRetryDelay_{5000};
    std::chrono::milliseconds currentDelay_{0};
    std::chrono::steady_clock::time_point nextRetry_{};
    bool failing_ = false;
    std::string lastError_;
    SaveStateListener saveListener_;
    std::function<void()> commitListener_;
    std::function<void()> notKeptListener_;
    std::string notKept_;
    bool notKeptTaken_ = false;
};

}  // namespace engine
