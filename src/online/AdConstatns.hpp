#pragma once

#include <string_view>

// The older advert configuration; nothing reads it and no id is built in.
struct AdConstatns {
    static constexpr bool mDisableAd = false;
    static constexpr std::string_view bannerId = "";
    static constexpr std::string_view rewardedVideoId = "";
    static constexpr std::string_view socialInterstitialPlacementId = "";
};
