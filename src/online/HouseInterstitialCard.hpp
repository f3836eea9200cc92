#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// The house interstitial on screen: a full-screen card over the game, hidden until shown and
// hidden again by its close button. Lives on the card's root object (see BuildHouseInterstitialCard).
class HouseInterstitialCard : public engine::Component {
public:
    engine::Event<> closed;

    void Show();
    void Close();
    bool IsShowing() const;
    int timesShown() const { return shown_; }

    bool WantsFrameCallbacks() const override { return false; }

private:
    int shown_ = 0;
};
