#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}
class HouseInterstitialCard;

// The game's own ad mediation: it serves the house interstitial, a full-screen card of the
// game's own with a close button. An interstitial is ready "ads.house_interstitial_load_delay"
// seconds of real time after it was asked for and stays ready until it is shown; nothing loads
// when "ads.house_interstitial_enabled" is false.
class AdMediation {
public:
    static constexpr std::string_view INTERSTITIAL = "interstitial";
    // Builds the card into a scene that has none, hidden. The card's look belongs to the scenes, so
    // they register its builder; without one an interstitial shows only where a scene built a card.
    using CardFactory = std::function<HouseInterstitialCard*(engine::Scene&)>;
    static void SetCardFactory(CardFactory factory);

    // Starts serving the given ad unit kinds; only INTERSTITIAL is served.
    void Init(std::string appKey, std::vector<std::string> adUnits);
    // Starts loading one interstitial unless one is loading or ready.
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    // Shows the ready interstitial over the active scene; false when none is ready or there is
    // no scene to show it in. A shown interstitial is used up.
    bool ShowInterstitial();

    bool initialized() const { return initialized_; }
    bool serving() const { return serving_; }

private:
    std::string appKey_;
    bool initialized_ = false;
    bool serving_ = false;  // initialised with interstitials, and switched on
    bool loading_ = false;
    double readyAt_ = 0;  // unscaled time
};
