#pragma once

#include <memory>

#include "online/IAdCloseListener.hpp"
#include "online/IAdListener.hpp"

// One ad adapter, chosen by AdFactory and driven by AdManager.
class AdBase {
public:
    virtual ~AdBase() = default;

    std::shared_ptr<IAdListener> iAdListener;
    std::shared_ptr<IAdCloseListener> iAdCloseListener;

    static constexpr bool mTestAd = false;
    static constexpr bool mDisableAd = false;

    virtual void Init() = 0;
    virtual void RequestInterstitial() = 0;
    // True when an interstitial was ready and is now showing.
    virtual bool ShowInterstitial() = 0;
    virtual void Destroy() = 0;

    void SetAdCloseListener(std::shared_ptr<IAdCloseListener> listener) { iAdCloseListener = std::move(listener); }
    void SetAdListener(std::shared_ptr<IAdListener> listener) { iAdListener = std::move(listener); }
    std::shared_ptr<IAdListener> GetAdListener() const { return iAdListener; }
};
