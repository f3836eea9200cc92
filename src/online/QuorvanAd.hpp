#pragma once

#include "online/AdBase.hpp"

// An adapter kept for a network the game does not use: it shows nothing.
class QuorvanAd : public AdBase {
public:
    void Init() override {}
    void RequestInterstitial() override {}
    bool ShowInterstitial() override { return false; }
    void Destroy() override {}
};
