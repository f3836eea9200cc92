/*
 * Gates the settings lookup behind four store names, compared exactly, so "googleplay" ends at the
 * warning without the settings being read.
 */
#include "online/GoogleAnalyticPropertyID.hpp"

#include "app/Settings.hpp"
#include "engine/core/Log.hpp"

std::string GoogleAnalyticPropertyID::GetAppStoreSpecific(std::string_view storeName) {
    if (storeName == "GooglePlay" || storeName == "WindowsPhone" || storeName == "Apple" ||
        storeName == "NokiaX")
        return Settings::I().GetMember("analytics.property_ids", storeName);
    engine::Log::Warning("PropertyID not found");
    return {};
}
