#pragma once
#include "engine/core/Component.hpp"

// A single sensor ray across the field one unit below the top of the screen: when letters have blocked
// it for more than 8 s, the game is lost.
class RayCaster : public engine::Component {
public:
    static constexpr double kBlockedLimit = 8.0;  // seconds
    static constexpr float kLength = 100.0f;
    double time = 0;  // seconds the ray has been blocked

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Whether the first collider along the ray belongs to a letter at the root of its hierarchy.
    bool IsBlocked() const;

private:
    bool enabledOnce_ = false;
};
