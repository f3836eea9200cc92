#pragma once

#include <string>
#include <string_view>

// The second ad network's unit ids by app store ("ads.banner_unit_ids",
// "ads.interstitial_unit_ids", by store name).
class Admob_AdUnitID {
public:
    // GooglePlay, Apple and NokiaX have ids; any other store logs "AdUnitID not found" and gives "".
    static std::string GetAppStoreSpecificBanner(std::string_view storeName);
    static std::string GetAppStoreSpecificInterstitial(std::string_view storeName);
};
