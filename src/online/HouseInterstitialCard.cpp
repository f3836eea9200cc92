/*
 * Switches the card's root object on and off; Close raises closed after hiding it, and does
 * nothing when it is already inactive.
 */
#include "online/HouseInterstitialCard.hpp"

#include "engine/core/GameObject.hpp"

void HouseInterstitialCard::Show() {
    ++shown_;
    gameObject()->SetActive(true);
}

void HouseInterstitialCard::Close() {
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    closed.Invoke();
}

bool HouseInterstitialCard::IsShowing() const { return gameObject()->activeInHierarchy(); }
