#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
}

// The house interstitial on screen: a full-screen card over the game, hidden until shown and
// hidden again by its close button. Lives on the card's root object (see BuildHouseInterstitialCard).
// Keys close it as the pointer does: it opens with the keyboard and controller focus on its close
// button (Enter, Space or A press it), and the back key (Escape, B) closes it too.
class HouseInterstitialCard : public engine::Component {
public:
    engine::Event<> closed;
    engine::Ref<engine::Button> closeButton;

    void Show();
    void Close();
    bool IsShowing() const;
    int timesShown() const { return shown_; }

    void Update() override;

private:
    int shown_ = 0;
};
