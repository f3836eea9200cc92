#pragma once

#include <string>

#include "online/AdBase.hpp"
#include "online/AdMediation.hpp"

// The adapter in use: interstitials through the game's ad mediation.
class IronSourceAd : public AdBase {
public:
    // The mediation's application key ("ads.app_key").
    static std::string APP_KEY();

    void Init() override;
    void RequestInterstitial() override;
    bool ShowInterstitial() override;
    void Destroy() override {}

    const AdMediation& mediation() const { return sdk_; }

private:
    AdMediation sdk_;
};
