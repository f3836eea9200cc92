/*
 * Keeps the chosen interface language and turns English texts into it. Set picks a code and loads
 * its catalogue once, then raises changed(); Tr, TrC and TrN look up the active catalogue and fall
 * back to the English they were given. All of it shares one State, which has no lock.
 */
#include "settings/Language.hpp"

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/Log.hpp"

namespace {

struct State {
    std::string current = "en";
    std::filesystem::path dir;
    bool dirSet = false;
    // Every catalogue read stays alive, so the texts handed out never dangle; nullptr: refused or missing.
    std::map<std::string, std::shared_ptr<const PoCatalogue>> read;
    // Holds the catalogues again, so clearing `read` for a new folder doesn't free texts already
    // handed out.
    std::vector<std::shared_ptr<const PoCatalogue>> retired;
    // Not owned: null, or a catalogue kept alive by `retired`.
    const PoCatalogue* active = nullptr;
    engine::Event<> changed;
};

// Built on first use, so static initialisers elsewhere can call in without depending on their
// order.
State& S() {
    static State s;
    return s;
}

// Returns the catalogue for a code, or null. Failures are cached too, so a missing file is warned
// about once and not tried again until SetCatalogueDir clears the cache.
std::shared_ptr<const PoCatalogue> Load(const std::string& code) {
    State& s = S();
    if (auto it = s.read.find(code); it != s.read.end()) return it->second;
    const std::filesystem::path file = Language::CatalogueDir() / (code + ".po");
    std::shared_ptr<const PoCatalogue> cat;
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On some systems a directory opens as a stream without error, hence the second test.
    if (!in || std::filesystem::is_directory(file, ec)) {
        engine::Log::Warningf("language {}: no catalogue at {}; the texts show in English", code, file.string());
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        std::string why;
        if (auto parsed = PoCatalogue::Parse(text.str(), &why))
            cat = std::make_shared<const PoCatalogue>(std::move(*parsed));
        else
            engine::Log::Warningf("language {}: the catalogue {} is refused ({}); the texts show in English", code,
                               file.string(), why);
    }
    s.read.emplace(code, cat);
    if (cat) s.retired.push_back(cat);
    return cat;
}

}  // namespace

const std::vector<std::string>& Language::Codes() {
    static const std::vector<std::string> codes{"en", "fr", "de", "es"};
    return codes;
}

bool Language::Known(std::string_view code) {
    for (const std::string& c : Codes())
        if (c == code) return true;
    return false;
}

const char* Language::NativeName(std::string_view code) {
    if (code == "fr") return "Français";
    if (code == "de") return "Deutsch";
    if (code == "es") return "Español";
    return "English";
}

const std::string& Language::Current() { return S().current; }

bool Language::Set(std::string_view code) {
    if (!Known(code)) return false;
    State& s = S();
    s.current = std::string(code);
    // State is complete before listeners run, so they can call Tr at once and get the new
    // language.
    s.active = code == "en" ? nullptr : Load(s.current).get();
    s.changed.Invoke();
    return true;
}

engine::Event<>& Language::changed() { return S().changed; }

void Language::SetCatalogueDir(std::filesystem::path dir) {
    State& s = S();
    s.dir = std::move(dir);
    s.dirSet = true;
    // The cache must be emptied before Load, or the catalogue from the old folder would come back.
    // changed() isn't raised here.
    s.read.clear();
    const std::string code = s.current;
    s.active = code == "en" ? nullptr : Load(code).get();
}

std::filesystem::path Language::CatalogueDir() {
    const State& s = S();
    if (s.dirSet) return s.dir;
#ifdef VORNEL_SOURCE_PO
    return VORNEL_SOURCE_PO;
#else
    return "locale";
#endif
}

const PoCatalogue* Language::Catalogue() { return S().active; }

std::string Language::CodeOfLocale(std::string_view v) {
    if (v.size() < 2) return "";
    std::string code;
    // Setting bit 0x20 lowers ASCII letters, so "DE_at" gives "de".
    for (size_t i = 0; i < 2; ++i) code.push_back(static_cast<char>(v[i] | 0x20));
    // The code has to end after two letters: "deu" is refused here, while "de.UTF-8" passes.
    if (v.size() > 2 && v[2] != '_' && v[2] != '-' && v[2] != '.' && v[2] != '@') return "";
    return Known(code) ? code : "";
}

std::string Language::FromEnvironment(const std::function<const char*(const char*)>& getenv) {
    auto get = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    std::string_view locale;
    // A variable that is set but empty counts as unset, and the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (!(locale = get(name)).empty()) break;
    if (locale.empty() || locale == "C" || locale.substr(0, 2) == "C." || locale == "POSIX") return "en";
    std::string_view list = get("LANGUAGE");
    // Walks the colon-separated list: "it:de" skips the unknown "it" and returns "de".
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::string code = CodeOfLocale(list.substr(0, colon));
        if (!code.empty()) return code;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    const std::string code = CodeOfLocale(locale);
    return code.empty() ? "en" : code;
}

// Gives 0 or 1 only. Zero is where the languages differ: 0 for French, 1 for the others.
int Language::PluralIndex(std::string_view code, long long n) {
    if (code == "fr") return n > 1 ? 1 : 0;  // French: 0 and 1 are singular
    return n != 1 ? 1 : 0;
}

const char* Tr(const char* english) {
    const PoCatalogue* cat = S().active;
    if (!cat) return english;
    const PoCatalogue::Entry* e = cat->Find({}, english);
    // The first form is there without a check, because the parser stores no entry without one.
    return e ? e->forms[0].c_str() : english;
}

const char* TrC(const char* context, const char* english) {
    const PoCatalogue* cat = S().active;
    if (!cat) return english;
    const PoCatalogue::Entry* e = cat->Find(context, english);
    return e ? e->forms[0].c_str() : english;
}

const char* TrN(const char* singular, const char* plural, long long n) {
    const State& s = S();
    const size_t form = static_cast<size_t>(Language::PluralIndex(s.current, n));
    if (s.active)
        if (const PoCatalogue::Entry* e = s.active->Find({}, singular); e && form < e->forms.size())
            return e->forms[form].c_str();
    // English rules apply when no form is found, so an untranslated text with n = 0 takes the
    // plural even in French.
    return n == 1 ? singular : plural;
}
