/*
 * Both ids are looked up on each call, so nothing is cached here.
 */
#include "online/AdConstants.hpp"

#include "persistence/D.hpp"

std::string AdConstants::AdmobInterstitialId() { return D::Admob_AdUnitID::GetAppStoreSpecificInterstitial(); }
std::string AdConstants::AdmobBannerId() { return D::Admob_AdUnitID::GetAppStoreSpecificBanner(); }
