/*
 * Compares the key exactly with three constants and gives the caller sole ownership of a new
 * adapter, on which Init has not been called.
 */
#include "online/AdFactory.hpp"

#include "online/IronSourceAd.hpp"
#include "online/QuorvanAd.hpp"
#include "online/StartAppAdMonetization.hpp"

std::unique_ptr<AdBase> AdFactory::GetAd(std::string_view ad) const {
    if (ad == QUORVAN_AD) return std::make_unique<QuorvanAd>();
    if (ad == IRON_SOURCE) return std::make_unique<IronSourceAd>();
    if (ad == START_APP_AD) return std::make_unique<StartAppAdMonetization>();
    return nullptr;
}
