#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "world/PowerupState.hpp"

namespace engine {
class GameObject;
}

// A body that drops among the letters and acts once when tapped. One that is never tapped shrinks away
// at the end of its lifetime; one that was tapped stays until its effect has ended and removes itself.
class PowerupBase : public engine::Component {
public:
    static constexpr const char* kSpriteName = "PowerupSprite";

    float m_LifeTimeInSec = 30.0f;
    // The visible child that is punched on activation and sizes the collider.
    engine::Ref<engine::GameObject> m_PowerupChildGO;
    PowerupState powerupState = PowerupState::Inactive;
    // The child "PowerupSprite"; shrunk at the end of the lifetime.
    engine::Ref<engine::GameObject> m_SpriteGO;
    // The effect has been started; a second tap starts nothing.
    bool isPowerupActivated = false;

    void Awake() override;
    // The start-up of every powerup: inactive, the lifetime running.
    void Start() override;
    // Called on a tap.
    virtual void ActivatePowerup();

    // Test and set: true if the effect had already been started, otherwise marks it started.
    bool IsPowerupActivated();
    // The box collider of parentGO takes the width and height of childGO's drawn shapes in world space,
    // depth 1; its centre stays.
    static void CalculateColliderSize(engine::GameObject* parentGO, engine::GameObject* childGO);

protected:
    engine::Routine LifeTimeSequence();
    // Start-up of the three badge powerups: the sprite is their visible child and sizes the collider.
    void UseSpriteAsChild();
    // The music pitch, through the scene's audio manager when there is one.
    static void SetMusicPitch(float pitch);
};
