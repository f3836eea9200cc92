#include "online/AdConstants.hpp"

#include "online/Admob_AdUnitID.hpp"

std::string AdConstants::AdmobInterstitialId() { return Admob_AdUnitID::GetAppStoreSpecificInterstitial("GooglePlay"); }
std::string AdConstants::AdmobBannerId() { return Admob_AdUnitID::GetAppStoreSpecificBanner("GooglePlay"); }
