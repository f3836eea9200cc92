#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The program's settings: service addresses, ids and keys, and switches. Every one has a
// built-in default; a settings file (one JSON object of dotted names) overrides some of them.
//
//   net.probe_url                      connectivity probe address; empty: no probe, no reminder
//   analytics.host                     scheme and host of the analytics service; empty: no hits
//   analytics.property_ids             analytics property id by app store name
//   app.bundle_id                      the app's package identifier (reverse-domain form)
//   app.store_name                     the app store named in the version label
//   dictionary.host                    scheme and host of the online dictionary service; empty: off
//   ads.app_key                        application key of the ad mediation service
//   ads.banner_unit_ids                banner unit id by app store name
//   ads.interstitial_unit_ids          interstitial unit id by app store name
//   ads.house_interstitial_enabled     show the built-in interstitial
//   ads.house_interstitial_load_delay  seconds until it is ready
//   menus.other_game_url               link of the maker's other game
//   app.share_url                      link added to the main menu's share text
//   app.rate_url, app.more_apps_url    pages the main menu's Rate and More apps open
class Settings {
public:
    static Settings& I();

    // Defaults overlaid with the file. A missing file gives the defaults and no error. Malformed
    // JSON, a value of the wrong type or an unusable address: false, a message naming the file,
    // the key and what it must be, and the current values stay. Unknown keys are ignored, each
    // warned about once; more than kUnknownKeysNamed of them get one warning with their count.
    // The time taken grows with the file's size, not faster.
    bool LoadFile(const std::filesystem::path& file, std::string* error);
    static constexpr int kUnknownKeysNamed = 10;

    // Unknown keys and other types read as "", 0, false (with one warning per key).
    std::string GetString(std::string_view key) const;
    double GetNumber(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    // A member of an object setting (an id by store name); "" when absent.
    std::string GetMember(std::string_view key, std::string_view member) const;
    nlohmann::ordered_json Get(std::string_view key) const;  // null for an unknown key

    void Set(std::string_view key, nlohmann::ordered_json value);  // for tests
    void Reset();  // the defaults, as at start

    static const nlohmann::ordered_json& Defaults();
    // $XDG_CONFIG_HOME (or ~/.config) / vornel / settings.json
    static std::filesystem::path DefaultPath();

private:
    Settings();
    const nlohmann::ordered_json* Find(std::string_view key) const;
    void WarnOnce(std::string_view key, std::string_view what) const;
    void WarnUnknown(const std::filesystem::path& file, const std::vector<std::string>& keys) const;

    nlohmann::ordered_json values_;
    mutable std::set<std::string, std::less<>> warned_;
};
