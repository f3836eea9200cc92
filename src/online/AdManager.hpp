#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "online/AdBase.hpp"

// The advert facade of the game scene: one adapter, interstitials on request.
// Calling order in a game: InitAds, RequestInterstitial, then ShowInterstitial at a loss.
class AdManager : public engine::Component {
public:
    static inline engine::Ref<AdManager> mInstance;
    static inline std::unique_ptr<AdBase> mAd;

    // The scene's facade, searched for while none is cached; never created.
    static AdManager* Instance();

    void InitAds();
    void RequestInterstitial(std::shared_ptr<IAdCloseListener> adListener);
    // False when no interstitial is ready or no adapter has been made.
    bool ShowInterstitial();
    void Clean();
    void SetAdInitialized(std::shared_ptr<IAdListener> iAdInitializedListener);

    void ShowBanner() {}
    void HideBanner() {}
    void RequestRewardVideo() {}
    bool ShowRewardVideo() { return false; }

    // The adapter lives as long as the scene of the facade that made it.
    void OnDestroy() override;

private:
    static inline uint64_t mAdOwner = 0;
};
