#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/core/Template.hpp"
#include "world/PowerupBase.hpp"

// The common sequence of the fast-time and slow-time powerups. Tapped: a punch, the game's pace changes
// (time scale, letter drag, music pitch and, when the pace names one, gravity) and the powerup shrinks;
// 10 s of real time later the normal pace is restored; 0.8 s of game time after that it goes.
class PowerupTimeBase : public PowerupBase {
public:
    static constexpr double kDuration = 10.0;      // real seconds
    static constexpr double kShrinkSeconds = 0.8;  // game seconds
    static constexpr glm::vec2 kNormalGravity{0.0f, -10.0f};

    engine::Template template_BombExplosion;  // not used

    void Start() override;
    void ActivatePowerup() override;
    void OnDestroy() override;
    // Between the change and the restoring step.
    bool IsEffectRunning() const { return restorePending_; }
    // Real seconds until the effect ends; 0 when it is not running.
    double EffectSecondsLeft() const;
    // The powerups whose effect runs now, in the order they were tapped: a frame with none costs nothing.
    static const std::vector<PowerupTimeBase*>& Running() { return RunningList(); }

protected:
    struct Pace {
        const char* name;  // for the log
        double timeScale;
        float drag;
        float musicPitch;
        std::optional<glm::vec2> gravity;  // changed and restored only when given
        bool shrinkAgainOnRestore;
        AudioMgr::Clip AudioMgr::*sound;  // played when tapped
    };
    explicit PowerupTimeBase(const Pace& pace) : pace_(pace) {}

private:
    static std::vector<PowerupTimeBase*>& RunningList();
    void LeaveRunning();
    engine::Routine PaceSequence();
    void Restore();
    Pace pace_;
    bool restorePending_ = false;
    double effectStartedAt_ = 0;  // unscaled time
};
