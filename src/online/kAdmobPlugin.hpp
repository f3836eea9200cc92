/*
 * Declares a component whose request and show calls are static, so they need no instance, while
 * the event handlers and the banner queries belong to an object. No member holds any state, so no
 * call depends on an earlier one.
 */
#pragma once

#include <string>

#include "engine/core/Component.hpp"

// The surface of a second ad network the game does not use: requests and shows do nothing,
// the event handlers only log.
class kAdmobPlugin : public engine::Component {
public:
    // Empty on purpose: it only gives the handlers their parameter type.
    struct EventArgs {};

    static void RequestBanner();
    // Overloads the version above; a caller that has its own unit id passes it here.
    static void RequestBanner(const std::string& adUnitId);
    static void ShowBanner(bool showBannerFlag);
    static void RequestInterstitial();
    static void RequestInterstitial(const std::string& adUnitId);
    static void createAdRequest() {}
    static void ShowInterstitial() {}

    void DestroyBanner() {}
    // Constantly false, even after RequestBanner or ShowBanner, so code that waits for a banner
    // must not loop on it.
    bool IsBannerCreated() const { return false; }

    void HandleAdLoaded(const void* sender, const EventArgs& args);
    void HandleAdOpened(const void* sender, const EventArgs& args);
    void HandleAdClosing(const void* sender, const EventArgs& args);
    void HandleAdClosed(const void* sender, const EventArgs& args);
    void HandleAdLeftApplication(const void* sender, const EventArgs& args);
    void HandleInterstitialLoaded(const void* sender, const EventArgs& args);
    void HandleInterstitialOpened(const void* sender, const EventArgs& args);
    void HandleInterstitialClosing(const void* sender, const EventArgs& args);
    void HandleInterstitialClosed(const void* sender, const EventArgs& args);
    void HandleInterstitialLeftApplication(const void* sender, const EventArgs& args);

    bool WantsFrameCallbacks() const override { return false; }

private:
    static void DebugInfo(const std::string& AdUnitId);
};
