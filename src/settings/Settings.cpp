/*
 * Keeps one process-wide set of settings as a JSON object, starting from built-in defaults and
 * optionally overlaid by a file. The defaults double as the schema: their keys decide which names
 * a file may set, and their types decide which values it may hold. Loading checks the file against
 * a fresh copy of the defaults and replaces the live values only once nothing is wrong. The typed
 * getters go through one lookup that logs unknown keys, and a shared set of tags keeps the same
 * warning from repeating until a reset.
 */
#include "settings/Settings.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/Log.hpp"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// The member names matter as much as the empty ids: LoadFile accepts only members present here and
// reports others as unknown.
const json kStoreIds = {{"GooglePlay", ""}, {"WindowsPhone", ""}, {"Apple", ""}, {"NokiaX", ""}};
const json kAdStoreIds = {{"GooglePlay", ""}, {"Apple", ""}, {"NokiaX", ""}};

// Settings holding an address must name a web address (or be empty: the service is off).
bool IsAddressKey(std::string_view key) {
    return key == "net.probe_url" || key == "analytics.host" || key == "dictionary.host" ||
           key == "menus.other_game_url" || key == "app.share_url" || key == "app.rate_url" ||
           key == "app.more_apps_url";
}

bool IsWebAddress(std::string_view s) {
    auto starts = [&](std::string_view p) { return s.size() > p.size() && s.substr(0, p.size()) == p; };
    if (!starts("http://") && !starts("https://")) return false;
    // The cast keeps bytes from 0x80 up, such as UTF-8 text, from comparing as negative where char
    // is signed and being refused as control characters.
    for (char c : s)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

// Worded like the expected types in LoadFile, so the two halves of a message match: "must be a
// string, not a number".
const char* KindName(const json& v) {
    if (v.is_string()) return "a string";
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "true or false";
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    return "null";
}

std::string Quoted(std::string_view key) {
    std::string s(1, '"');
    s.append(key);
    s += '"';
    return s;
}

// The file's object is read into a sorted map: an insertion-ordered object searches all its
// members for each new one, which made a file of many keys take time with their square.
std::optional<nlohmann::json> ParseFile(const std::string& text, std::string* error) {
    // The parser reports bad input by throwing; turning that into a message here lets LoadFile
    // refuse the file with its ordinary error return.
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        *error = e.what();
    } catch (...) {
        *error = "unknown JSON error";
    }
    return std::nullopt;
}

}  // namespace

Settings& Settings::I() {
    static Settings settings;
    return settings;
}

Settings::Settings() : values_(Defaults()) {}

const json& Settings::Defaults() {
    // A new setting needs an entry here before a file can set it, and the type of its value
    // becomes the type LoadFile demands.
    static const json defaults = {
        // The connectivity probe and the dictionary service stay off until a settings file names
        // them: by default no look-up, no request and no reminder to connect.
        {"net.probe_url", ""},
        {"analytics.host", ""},
        {"analytics.property_ids", kStoreIds},
        {"app.bundle_id", "org.vornel.game"},
        {"app.store_name", "GooglePlay"},
        {"dictionary.host", ""},
        {"ads.app_key", ""},
        {"ads.banner_unit_ids", kAdStoreIds},
        {"ads.interstitial_unit_ids", kAdStoreIds},
        {"ads.house_interstitial_enabled", true},
        {"ads.house_interstitial_load_delay", 2.0},
        {"menus.other_game_url", ""},
        // The main menu's share, rate and more-apps links; empty: the button says so and opens nothing.
        {"app.share_url", ""},
        {"app.rate_url", ""},
        {"app.more_apps_url", ""},
    };
    return defaults;
}

fs::path Settings::DefaultPath() {
    fs::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over: with "conf" there and HOME "/home/u", the base is
    // "/home/u/.config". The last fallback is relative to the working directory.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) base = xdg;
    else if (home && *home) base = fs::path(home) / ".config";
    else if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) base = fs::path(pw->pw_dir) / ".config";
    else base = ".config";
    return base / "vornel" / "settings.json";
}

void Settings::Reset() {
    values_ = Defaults();
    // Forgetting the tags lets warnings already given appear again.
    warned_.clear();
}

void Settings::WarnOnce(std::string_view key, std::string_view what) const {
    // The reason is part of the tag, so one key can still warn separately for being unknown and
    // for having the wrong type.
    std::string tag = std::string(what) + '\n' + std::string(key);
    if (warned_.count(tag)) return;
    warned_.insert(tag);
    engine::Log::Warningf("Setting {}: {}", Quoted(key), what);
}

void Settings::WarnUnknown(const fs::path& file, const std::vector<std::string>& keys) const {
    // Ten unknown keys are named one by one; the eleventh switches to the single summary.
    if (keys.size() <= static_cast<std::size_t>(kUnknownKeysNamed)) {
        for (const auto& key : keys) WarnOnce(key, "unknown in " + file.string() + ", ignored");
        return;
    }
    // A line a key would bury the log (and the set of keys warned about would grow with the file).
    std::string tag = "unknown keys\n" + file.string() + '\n' + std::to_string(keys.size());
    // The tag holds the file and the count, so reloading with the same number of unknown keys
    // stays silent, while a different number warns again.
    if (!warned_.insert(std::move(tag)).second) return;
    std::string some;
    // Three keys surely exist here, as shorter lists returned above.
    for (std::size_t i = 0; i < 3; ++i) some += (i ? ", " : "") + Quoted(keys[i]);
    engine::Log::Warningf("Settings file {}: {} unknown keys, ignored (among them {})", file.string(), keys.size(),
                          some);
}

bool Settings::LoadFile(const fs::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "settings file " + file.string() + ": " + why;
        return false;
    };
    // With an error code, exists() does not throw, and a path that cannot be examined is told
    // apart from one that is simply missing.
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        if (ec) return fail("cannot be reached (" + ec.message() + ")");
        values_ = Defaults();
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    // Opening a directory as a stream can succeed on Linux, hence the separate test.
    if (!in || fs::is_directory(file, ec)) return fail("cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string parseError;
    auto root = ParseFile(text, &parseError);
    if (!root) return fail("not valid JSON: " + parseError);
    if (!root->is_object()) return fail("must hold one JSON object, not " + std::string(KindName(*root)));

    // Starts from the defaults, not the current values: a key left out of the file returns to its
    // default even if an earlier load or Set changed it.
    json next = Defaults();
    std::vector<std::string> problems;
    std::vector<std::string> unknown;
    for (auto& [key, value] : root->items()) {
        auto slot = next.find(key);
        if (slot == next.end()) {
            unknown.push_back(key);
            continue;
        }
        const json& def = *slot;
        std::string expected;
        if (def.is_string()) {
            if (!value.is_string()) expected = "a string";
            else if (IsAddressKey(key) && !value.get_ref<const std::string&>().empty() &&
                     !IsWebAddress(value.get_ref<const std::string&>()))
                expected = "an http:// or https:// address (or empty)";
        } else if (def.is_boolean()) {
            if (!value.is_boolean()) expected = "true or false";
        } else if (def.is_number()) {
            // Integers count as numbers, so 2 is accepted where the default is 2.0.
            if (!value.is_number()) expected = "a number";
            else if (value.get<double>() < 0) expected = "a number not below 0";
        } else if (def.is_object()) {
            // Objects merge by member: a file giving only "Apple" leaves the other stores at their
            // defaults. A member's type is checked before its name, so a non-string refuses the
            // file even under an unknown name.
            if (!value.is_object()) {
                expected = "an object of strings";
            } else {
                for (auto& [member, id] : value.items()) {
                    std::string full = key + "." + member;
                    if (!id.is_string()) {
                        problems.push_back(Quoted(full) + " must be a string, not " + KindName(id));
                    } else if (!def.contains(member)) {
                        unknown.push_back(std::move(full));
                    } else {
                        (*slot)[member] = id;
                    }
                }
                // Skips the whole-value assignment below, which would drop the members the file
                // left out.
                continue;
            }
        }
        if (!expected.empty()) {
            std::string found = value.is_string() ? "\"" + value.get<std::string>() + "\"" : KindName(value);
            problems.push_back(Quoted(key) + " must be " + expected + ", not " + found);
            continue;
        }
        *slot = value;
    }
    // Runs before the refusal, so unknown keys are logged even when the file is rejected.
    WarnUnknown(file, unknown);
    if (!problems.empty()) {
        std::string all;
        // Every problem goes into one message, so a file with several mistakes can be corrected in
        // one pass.
        for (auto& p : problems) all += (all.empty() ? "" : "; ") + p;
        return fail(all);
    }
    values_ = std::move(next);
    return true;
}

// The pointer refers into values_, so it must not be kept across Set, Reset or a load; the getters
// copy out before returning.
const json* Settings::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        WarnOnce(key, "unknown");
        return nullptr;
    }
    return &*it;
}

std::string Settings::GetString(std::string_view key) const {
    const json* v = Find(key);
    if (!v) return {};
    // Tested first because get() throws on a type mismatch.
    if (!v->is_string()) {
        WarnOnce(key, "is not a string");
        return {};
    }
    return v->get<std::string>();
}

double Settings::GetNumber(std::string_view key) const {
    const json* v = Find(key);
    if (!v) return 0;
    if (!v->is_number()) {
        WarnOnce(key, "is not a number");
        return 0;
    }
    return v->get<double>();
}

bool Settings::GetBool(std::string_view key) const {
    const json* v = Find(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        WarnOnce(key, "is not true or false");
        return false;
    }
    return v->get<bool>();
}

std::string Settings::GetMember(std::string_view key, std::string_view member) const {
    const json* v = Find(key);
    // Only an unknown key warns, through Find; a setting that is not an object, or a missing or
    // non-string member, gives "" silently.
    if (!v || !v->is_object()) return {};
    auto it = v->find(member);
    if (it == v->end() || !it->is_string()) return {};
    return it->get<std::string>();
}

json Settings::Get(std::string_view key) const {
    // Searches directly instead of through Find, so probing for an unknown key logs nothing.
    auto it = values_.find(key);
    return it == values_.end() ? json() : *it;
}

// No type check and no need for a default: a mismatch shows only when a getter reads it, and the
// next successful load discards the value.
void Settings::Set(std::string_view key, json value) { values_[std::string(key)] = std::move(value); }
