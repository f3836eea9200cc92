/*
 * Init decides whether anything is served, LoadInterstitial sets a time, and readiness is just
 * that time having passed, with no callback. The loading_ flag covers both waiting and ready, and
 * is cleared by a successful show or a new Init. ShowInterstitial prefers a card found in the
 * scene and falls back on the registered builder.
 */
#include "online/AdMediation.hpp"

#include <algorithm>

#include "settings/Settings.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "online/HouseInterstitialCard.hpp"

namespace {
AdMediation::CardFactory& Factory() {
    // Made on first use, so a builder can be registered even during static initialisation.
    static AdMediation::CardFactory factory;
    return factory;
}
}  // namespace

void AdMediation::SetCardFactory(CardFactory factory) { Factory() = std::move(factory); }

void AdMediation::Init(std::string appKey, std::vector<std::string> adUnits) {
    appKey_ = std::move(appKey);
    initialized_ = true;
    loading_ = false;
    const bool wantsInterstitials = std::find(adUnits.begin(), adUnits.end(), INTERSTITIAL) != adUnits.end();
    const bool enabled = Settings::I().GetBool("ads.house_interstitial_enabled");
    serving_ = wantsInterstitials && enabled;
    if (!enabled) engine::Log::Info("Ads: the house interstitial is off (\"ads.house_interstitial_enabled\")");
}

void AdMediation::LoadInterstitial() {
    if (!serving_ || loading_) return;
    loading_ = true;
    // A negative delay counts as 0.
    readyAt_ = engine::Time::unscaledTime + std::max(0.0, Settings::I().GetNumber("ads.house_interstitial_load_delay"));
}

bool AdMediation::IsInterstitialReady() const { return loading_ && engine::TimeReached(engine::Time::unscaledTime, readyAt_); }

bool AdMediation::ShowInterstitial() {
    if (!IsInterstitialReady()) return false;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return false;
    HouseInterstitialCard* card = scene->FindObjectOfType<HouseInterstitialCard>(true);
    if (!card && Factory()) card = Factory()(*scene);
    if (!card) {
        engine::Log::Warning("Ads: the scene has no house interstitial card to show");
        return false;
    }
    // Cleared only once there is a card, so a failed show keeps the interstitial ready for another
    // try.
    loading_ = false;
    card->Show();
    return true;
}
