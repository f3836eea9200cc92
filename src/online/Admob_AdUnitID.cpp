/*
 * Picks an ad unit id by store: both getters hand their own settings key to Lookup, which compares
 * the store name exactly before it reads the settings.
 */
#include "online/Admob_AdUnitID.hpp"

#include "app/Settings.hpp"
#include "engine/core/Log.hpp"

namespace {
std::string Lookup(std::string_view key, std::string_view storeName) {
    // Case matters: "apple" is no match and takes the warning path.
    if (storeName == "GooglePlay" || storeName == "Apple" || storeName == "NokiaX")
        return Settings::I().GetMember(key, storeName);
    engine::Log::Warning("AdUnitID not found");
    return {};
}
}  // namespace

std::string Admob_AdUnitID::GetAppStoreSpecificBanner(std::string_view storeName) {
    return Lookup("ads.banner_unit_ids", storeName);
}

std::string Admob_AdUnitID::GetAppStoreSpecificInterstitial(std::string_view storeName) {
    return Lookup("ads.interstitial_unit_ids", storeName);
}
