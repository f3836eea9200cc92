#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

// Boolean and int keys of the preference store. Booleans are the texts "True" and "False",
// read back without regard to case. Problems are logged and give the default; nothing throws.
class kPrefs {
public:
    // The parsed boolean under key; `def` when the key is missing or its text is not a boolean.
    static std::optional<bool> GetBoolean(std::string_view key, std::optional<bool> def);
    // Writes "True" or "False".
    static void SetBoolean(std::string_view key, bool value);
    // Writes the boolean text to every key of the list that is missing; existing keys stay.
    static void SetInitialBoolean(bool initialValue, std::initializer_list<std::string_view> keys);
    static void SetInitialBoolean(bool initialValue, std::string_view key);
    // Writes the int to every key of the list that is missing.
    static void SetInitialInt(int initialValue, std::initializer_list<std::string_view> keys);
    static void SetInitialInt(int initialValue, std::string_view key);
    // The int under key, or `def` when the key is missing.
    static int GetInt(std::string_view key, int def);
    // Only for an existing key: writes value, or value plus the stored int (saturating at the
    // int range) when addToPrevious. A missing key is not created.
    static void SetInt(std::string_view key, int value, bool addToPrevious);
    // For an existing key holding false: writes "True", then calls onComplete. Returns whether it
    // turned the key; a key already true, missing or unreadable is left alone.
    static bool SetCompleted(std::string_view key, const std::function<void()>& onComplete = nullptr);

    // "True" or "False" without regard to case (surrounding blanks allowed); none otherwise.
    static std::optional<bool> ParseBoolean(std::string_view text);
    static const char* BooleanText(bool value) { return value ? "True" : "False"; }

    // The current store; null (with one error line per call) when the app has none.
    static engine::PreferenceStore* Store();
};
