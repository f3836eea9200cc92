#pragma once

#include <string>
#include <string_view>

// Advert configuration kept beside the adapters; nothing reads it. No id is built in: the
// second network's unit ids come from the settings, the others are empty.
struct AdConstants {
    static constexpr bool mDisableAd = false;
    static constexpr std::string_view engineAdsGameId = "";
    static constexpr bool engineAdsTestMode = true;
    static std::string AdmobInterstitialId();  // "ads.interstitial_unit_ids" for the target store
    static std::string AdmobBannerId();        // "ads.banner_unit_ids" for the target store
    static constexpr std::string_view admobAppId = "";
    static constexpr std::string_view testDeviceId = "";
    static constexpr std::string_view socialBannerPlacementId = "";
    static constexpr std::string_view socialInterstitialPlacementId = "";
    static constexpr std::string_view socialRewardedVideoPlacementId = "";
};
