#pragma once

namespace engine {
class Scene;
}
class HouseInterstitialCard;

// Builds the house interstitial into the scene, hidden: a full-screen canvas over everything with
// the game's own artwork, a line of text and a close button. Returns the card's component.
HouseInterstitialCard* BuildHouseInterstitialCard(engine::Scene& scene);
