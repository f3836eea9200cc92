#pragma once

#include <string>
#include <string_view>

// The analytics property of each app store ("analytics.property_ids", by store name).
class GoogleAnalyticPropertyID {
public:
    // GooglePlay, WindowsPhone, Apple and NokiaX have a property; any other name logs
    // "PropertyID not found" and gives "". A store whose id is not configured gives "" quietly.
    static std::string GetAppStoreSpecific(std::string_view storeName);
};
