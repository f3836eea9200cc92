#pragma once

#include <memory>
#include <string_view>

#include "online/AdBase.hpp"

// Makes the ad adapter named by a key.
class AdFactory {
public:
    static constexpr std::string_view QUORVAN_AD = "quorvan_ad";
    static constexpr std::string_view IRON_SOURCE = "iron_source";
    static constexpr std::string_view START_APP_AD = "start_app_ad";

    // A new adapter; none for an empty or unknown key.
    std::unique_ptr<AdBase> GetAd(std::string_view ad) const;
};
