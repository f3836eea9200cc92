#pragma once
#include "engine/core/Template.hpp"
#include "world/PowerupBase.hpp"

// Tapped: drops the player's selection, swells its blast sphere, then blows up the letters inside it
// (each leaves an explosion and a coin, as for a word) and goes.
class PowerupBomb : public PowerupBase {
public:
    static constexpr float kBlastSize = 5.0f;     // the sphere's scale; the blast radius is half of it
    static constexpr double kSwellSeconds = 0.15;
    static constexpr double kFuseSeconds = 0.3;   // after the swell, before the blast

    // Template data.
    engine::Ref<engine::GameObject> triggerGO;  // the blast sphere
    engine::Template template_BombExplosion;

    void Start() override;
    void ActivatePowerup() override;

private:
    engine::Routine BombSequence();
};
