#pragma once
#include <glm/glm.hpp>

#include "engine/core/Template.hpp"
#include "world/PowerupBase.hpp"

// Tapped: the game runs fast for 10 s of real time (time scale, letter drag, music pitch, gravity), then
// everything is put back and the powerup goes.
class PowerupFastTime : public PowerupBase {
public:
    static constexpr float kDuration = 10.0f;  // real seconds
    static constexpr double kTimeScale = 1.5;
    static constexpr float kMusicPitch = 1.25f;
    static constexpr glm::vec2 kGravity{0.0f, -15.0f};
    static constexpr glm::vec2 kNormalGravity{0.0f, -10.0f};

    engine::Template template_BombExplosion;  // not used

    void Start() override;
    void ActivatePowerup() override;
    void OnDestroy() override;
    // Between the change and the restoring step.
    bool IsEffectRunning() const { return restorePending_; }
    // Real seconds until the effect ends; 0 when it is not running.
    double EffectSecondsLeft() const;

private:
    engine::Routine FastTimeSequence();
    void Restore();
    bool restorePending_ = false;
    double effectStartedAt_ = 0;  // unscaled time
};
