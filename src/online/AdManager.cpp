/*
 * The adapter, its owner id and the cached facade are static, so all facades share one adapter.
 * InitAds destroys the old adapter before making the next. It has to come first, since without an
 * adapter a request only logs and its listener is dropped.
 */
#include "online/AdManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "online/AdFactory.hpp"

AdManager* AdManager::Instance() {
    if (!mInstance) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        mInstance = scene ? scene->FindObjectOfType<AdManager>() : nullptr;
    }
    return mInstance.Get();
}

void AdManager::InitAds() {
    AdFactory factory;
    if (mAd) mAd->Destroy();
    mAd = factory.GetAd(AdFactory::IRON_SOURCE);
    mAdOwner = InstanceId();
    if (mAd) mAd->Init();
    engine::Log::Info("Ad Init");
}

void AdManager::RequestInterstitial(std::shared_ptr<IAdCloseListener> adListener) {
    if (mAd) {
        mAd->iAdCloseListener = std::move(adListener);
        mAd->RequestInterstitial();
    }
    engine::Log::Info("RequestInterstitial");
}

bool AdManager::ShowInterstitial() {
    engine::Log::Info("ShowInterstitial");
    return mAd && mAd->ShowInterstitial();
}

void AdManager::Clean() {
    if (mAd) mAd->Destroy();
}

void AdManager::SetAdInitialized(std::shared_ptr<IAdListener> iAdInitializedListener) {
    if (mAd) mAd->iAdListener = std::move(iAdInitializedListener);
}

void AdManager::OnDestroy() {
    // Once another facade has called InitAds the owner id no longer matches, so destroying the
    // older facade leaves the newer adapter alone.
    if (mAdOwner == InstanceId() && mAd) {
        mAd->Destroy();
        mAd.reset();
        mAdOwner = 0;
    }
}
