/*
 * Picks the interface language from the forced code, the stored one or the environment, in that
 * order, and applies it through Language. Language::Known guards both what is read from the store
 * and what the player chooses.
 */
#include "persistence/LanguagePrefs.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "settings/Language.hpp"

std::optional<std::string> LanguagePrefs::Stored() {
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    if (!store || !store->HasKey(kKey)) return std::nullopt;
    std::string code = store->GetString(kKey);
    if (Language::Known(code)) return code;
    engine::Log::Warningf("{} holds \"{}\", no language of the game; the system's language is used", kKey,
                       code.substr(0, 40));
    return std::nullopt;
}

std::string LanguagePrefs::Start(const std::optional<std::string>& forced,
                                 const std::function<const char*(const char*)>& getenv) {
    std::string code;
    // An unknown forced code is no error: the choice falls through to the stored one. A known one
    // leaves the store untouched.
    if (forced && Language::Known(*forced)) {
        code = *forced;
    } else if (auto stored = Stored()) {
        code = *stored;
    } else {
        code = Language::FromEnvironment(getenv ? getenv : [](const char* n) { return std::getenv(n); });
        // Reached for a refused value as well as a missing one, so a bad code is overwritten here.
        if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) store->SetString(kKey, code);
    }
    Language::Set(code);
    engine::Log::Infof("interface language: {}", code);
    return code;
}

bool LanguagePrefs::Choose(std::string_view code) {
    if (!Language::Known(code)) return false;
    // Without a store the choice still applies, but only to this run.
    if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) store->SetString(kKey, code);
    return Language::Set(code);
}
