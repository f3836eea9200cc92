#pragma once
#include "engine/core/Template.hpp"
#include "world/PowerupBase.hpp"

// Tapped: the game runs slow for 10 s of real time (time scale, letter drag, music pitch; gravity stays),
// then everything is put back and the powerup goes.
class PowerupSlowTime : public PowerupBase {
public:
    static constexpr float kDuration = 10.0f;  // real seconds
    static constexpr double kTimeScale = 0.8;
    static constexpr float kMusicPitch = 0.85f;

    engine::Template template_BombExplosion;  // not used

    void Start() override;
    void ActivatePowerup() override;
    void OnDestroy() override;
    // Between the change and the restoring step.
    bool IsEffectRunning() const { return restorePending_; }
    // Real seconds until the effect ends; 0 when it is not running.
    double EffectSecondsLeft() const;

private:
    engine::Routine SlowTimeSequence();
    void Restore();
    bool restorePending_ = false;
    double effectStartedAt_ = 0;  // unscaled time
};
