/*
 * Stands in for an ad network without contacting one. The two requests that take no argument look
 * up a unit id and drop it, the other requests and the banner show have empty bodies, and the
 * handlers write one fixed line each to the log.
 */
#include "online/kAdmobPlugin.hpp"

#include "engine/core/Log.hpp"
#include "persistence/D.hpp"

// The cast to void marks the id as deliberately unused; the overload that takes an id is not
// called with it.
void kAdmobPlugin::RequestBanner() { (void)D::Admob_AdUnitID::GetAppStoreSpecificBanner(); }
void kAdmobPlugin::RequestBanner(const std::string&) {}
void kAdmobPlugin::ShowBanner(bool) {}
// Same pattern as RequestBanner: the lookup runs, its result goes nowhere.
void kAdmobPlugin::RequestInterstitial() { (void)D::Admob_AdUnitID::GetAppStoreSpecificInterstitial(); }
void kAdmobPlugin::RequestInterstitial(const std::string&) {}
void kAdmobPlugin::DebugInfo(const std::string&) {}

// The handlers ignore both sender and args, so a null sender does no harm here or in the ones
// below.
void kAdmobPlugin::HandleAdLoaded(const void*, const EventArgs&) { engine::Log::Info("HandleAdLoaded event received."); }
void kAdmobPlugin::HandleAdOpened(const void*, const EventArgs&) { engine::Log::Info("HandleAdOpened event received"); }
void kAdmobPlugin::HandleAdClosing(const void*, const EventArgs&) { engine::Log::Info("HandleAdClosing event received"); }
void kAdmobPlugin::HandleAdClosed(const void*, const EventArgs&) { engine::Log::Info("HandleAdClosed event received"); }
void kAdmobPlugin::HandleAdLeftApplication(const void*, const EventArgs&) {
    engine::Log::Info("HandleAdLeftApplication event received");
}
void kAdmobPlugin::HandleInterstitialLoaded(const void*, const EventArgs&) {
    engine::Log::Info("HandleInterstitialLoaded event received.");
}
void kAdmobPlugin::HandleInterstitialOpened(const void*, const EventArgs&) {
    engine::Log::Info("HandleInterstitialOpened event received");
}
void kAdmobPlugin::HandleInterstitialClosing(const void*, const EventArgs&) {
    engine::Log::Info("HandleInterstitialClosing event received");
}
void kAdmobPlugin::HandleInterstitialClosed(const void*, const EventArgs&) {
    engine::Log::Info("HandleInterstitialClosed event received");
}
void kAdmobPlugin::HandleInterstitialLeftApplication(const void*, const EventArgs&) {
    engine::Log::Info("HandleInterstitialLeftApplication event received");
}
