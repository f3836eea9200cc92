#pragma once
#include "engine/core/Template.hpp"
#include "world/PowerupBase.hpp"

// Tapped: the game controller shows a word hint; the powerup shrinks and goes 2 s (real time) later.
class PowerupWordHint : public PowerupBase {
public:
    static constexpr float kShrinkSeconds = 2.0f;

    engine::Template template_BombExplosion;  // not used

    void Start() override;
    void ActivatePowerup() override;

private:
    engine::Routine WordHintSequence();
};
