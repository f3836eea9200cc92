/*
 * Reads and writes boolean and int preferences through the current store, which each accessor
 * fetches anew. Booleans live as texts, written with BooleanText and read with ParseBoolean. The
 * SetInitial functions create missing keys, whereas SetInt and SetCompleted change existing ones,
 * so a key needs its initial value before those two have an effect. Without a store, reads give
 * the default and writes do nothing.
 */
#include "persistence/kPrefs.hpp"

#include <cctype>
#include <cstdint>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"

engine::PreferenceStore* kPrefs::Store() {
    engine::PreferenceStore* s = engine::PreferenceStore::Current();
    if (!s) engine::Log::Error("No preference store is open");
    return s;
}

std::optional<bool> kPrefs::ParseBoolean(std::string_view text) {
    // The cast is needed because isspace and tolower are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // Folds the case of the text but not of word, so word must be passed in lower case. After the
    // trimming, " TRUE " matches "true", while "1" matches neither word.
    auto equalsNoCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    return std::nullopt;
}

// Passing an empty def lets the caller tell a missing or unreadable value from a stored false.
std::optional<bool> kPrefs::GetBoolean(std::string_view key, std::optional<bool> def) {
    auto* s = Store();
    if (!s) return def;
    if (!s->HasKey(key)) {
        engine::Log::Info("WARNING: Prefs Key is not defined, can't parse value to boolean");
        return def;
    }
    auto parsed = ParseBoolean(s->GetString(key));
    if (!parsed) {
        engine::Log::Info("Can't parse input string to boolean!");
        return def;
    }
    return parsed;
}

void kPrefs::SetBoolean(std::string_view key, bool value) {
    auto* s = Store();
    if (!s) return;
    // A text that is not a boolean is kept aside before it is replaced (another type the store keeps itself).
    if (s->TypeOf(key) == engine::PreferenceStore::Type::String && !ParseBoolean(s->GetString(key)))
        s->KeepAside(key, "not a boolean text");
    s->SetString(key, BooleanText(value));
}

void kPrefs::SetInitialBoolean(bool initialValue, std::initializer_list<std::string_view> keys) {
    auto* s = Store();
    if (!s) return;
    for (auto key : keys)
        if (!s->HasKey(key)) s->SetString(key, BooleanText(initialValue));
}

// The braces select the list overload; with a bare key this function would call itself without
// end.
void kPrefs::SetInitialBoolean(bool initialValue, std::string_view key) { SetInitialBoolean(initialValue, {key}); }

void kPrefs::SetInitialInt(int initialValue, std::initializer_list<std::string_view> keys) {
    auto* s = Store();
    if (!s) return;
    for (auto key : keys)
        if (!s->HasKey(key)) s->SetInt(key, initialValue);
}

// Braced for the same reason as the boolean version: a bare key would recurse.
void kPrefs::SetInitialInt(int initialValue, std::string_view key) { SetInitialInt(initialValue, {key}); }

int kPrefs::GetInt(std::string_view key, int def) {
    auto* s = Store();
    if (!s) return def;
    if (!s->HasKey(key)) {
        engine::Log::Info("Key not found, returning default value.");
        return def;
    }
    // The type is checked before reading, so a key holding a text gives def and a warning.
    if (s->TypeOf(key) != engine::PreferenceStore::Type::Int) {
        engine::Log::Warningf("Prefs key \"{}\" does not hold an int, returning default value (the value is kept)",
                              key);
        return def;
    }
    return s->GetInt(key, def);
}

void kPrefs::SetInt(std::string_view key, int value, bool addToPrevious) {
    auto* s = Store();
    if (!s) return;
    // Applies to adding too: adding 5 to a missing key stores nothing, so counters have to be
    // initialised beforehand.
    if (!s->HasKey(key)) {
        engine::Log::Info("Prefs key not found!");
        return;
    }
    if (!addToPrevious) {
        s->SetInt(key, value);
        return;
    }
    // Added in the store at commit, to the value in the file (saturating at the int range), so a
    // second copy of the game on the same store adds its counts too.
    s->AddInt(key, value);
}

bool kPrefs::SetCompleted(std::string_view key, const std::function<void()>& onComplete) {
    auto* s = Store();
    if (!s) return false;
    if (!s->HasKey(key)) {
        engine::Log::Info("Key not found!");
        return false;
    }
    auto parsed = ParseBoolean(s->GetString(key));
    if (!parsed) {
        engine::Log::Info("Can't parse string value to boolean");
        return false;
    }
    // Leaving here keeps onComplete from running for a key that is already done: after a call that
    // turned the key, the next returns false.
    if (*parsed) return false;
    s->SetString(key, BooleanText(true));
    if (onComplete) onComplete();
    return true;
}
