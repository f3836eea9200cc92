/*
 * Forwards the adapter's calls to the mediation object it owns; ShowInterstitial asks for a show
 * only when one is ready, and otherwise returns false.
 */
#include "online/IronSourceAd.hpp"

#include "settings/Settings.hpp"

std::string IronSourceAd::APP_KEY() { return Settings::I().GetString("ads.app_key"); }

void IronSourceAd::Init() { sdk_.Init(APP_KEY(), {std::string(AdMediation::INTERSTITIAL)}); }

void IronSourceAd::RequestInterstitial() { sdk_.LoadInterstitial(); }

bool IronSourceAd::ShowInterstitial() { return sdk_.IsInterstitialReady() && sdk_.ShowInterstitial(); }
