/*
 * Switches the card's game object on and off and raises `closed` on dismissal. The back key goes
 * through the same Close that other callers use, so listeners see one path.
 */
#include "online/HouseInterstitialCard.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"

void HouseInterstitialCard::Show() {
    ++shown_;
    gameObject()->SetActive(true);
    // The card covers every other control: the keys start on the one that closes it.
    if (engine::EventSystem* events = engine::EventSystem::current())
        if (engine::Button* close = closeButton.Get()) events->SetFocus(close, true);
}

void HouseInterstitialCard::Close() {
    // A second Close finds the card inactive and returns, so `closed` isn't raised twice for one
    // showing.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    // Raised after hiding, so a listener that asks IsShowing gets false.
    closed.Invoke();
}

bool HouseInterstitialCard::IsShowing() const { return gameObject()->activeInHierarchy(); }

void HouseInterstitialCard::Update() {
    if (engine::Input::GetKeyDown(engine::kBackKey)) Close();
}
