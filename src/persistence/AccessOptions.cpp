/*
 * Reads the player's options from the preference store on each call, with no cached copy. Stored
 * turns a key's text into true, false or no choice, and the three option methods each put their
 * own fallback behind it.
 */
#include "persistence/AccessOptions.hpp"

#include <set>
#include <string>

#include "engine/app/SystemRequests.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "persistence/kPrefs.hpp"

std::optional<bool> AccessOptions::Stored(std::string_view key) {
    // Asked every frame by some: no log line for a key never set, one warning for a value refused.
    engine::PreferenceStore* s = engine::PreferenceStore::Current();
    if (!s || !s->HasKey(key)) return std::nullopt;
    const auto type = s->TypeOf(key);
    std::optional<bool> value;
    // A value of another type, such as an integer, skips parsing and leaves `value` empty, so it
    // is warned about like unreadable text.
    if (type == engine::PreferenceStore::Type::String) value = kPrefs::ParseBoolean(s->GetString(key));
    if (!value) {
        static std::set<std::string, std::less<>> warned;
        if (warned.find(key) == warned.end()) {
            warned.emplace(key);
            engine::Log::Warningf("The value stored under '{}' is not True or False; it is not used", key);
        }
    }
    return value;
}

bool AccessOptions::ReducedMotion() {
    if (std::optional<bool> chosen = Stored(ReducedMotionKey)) return *chosen;
    return engine::SystemAsksReducedMotion();
}

// The run flag is tested first, so a stored False can't switch off a run started as relaxed.
bool AccessOptions::RelaxedMode() { return relaxedForRun_ || Stored(RelaxedModeKey).value_or(false); }

bool AccessOptions::SoundCaptions() { return Stored(SoundCaptionsKey).value_or(false); }
