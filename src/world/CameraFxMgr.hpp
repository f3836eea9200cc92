#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"

namespace engine {
class Transform;
}

// The camera effects of the game scene. The motion blur is always switched off here, whatever the setting.
// Shakes move the main camera off its rest position for a moment and put it back.
class CameraFxMgr : public engine::Component {
public:
    engine::Ref<engine::Component> motionBlur;  // the camera's blur effect, if the scene has one
    float maxBlurAmount = 0.0f;                 // not used
    bool enableMotionBlur = false;              // the stored setting

    // The main camera's effects, added to it on first use; null when the scene has no main camera.
    static CameraFxMgr* ForMainCamera();

    // A jolt of `strength` world units that fades to nothing over `duration` seconds of game time.
    // A shake while one runs keeps the stronger of the two and starts its fade again. None while
    // motion is reduced.
    void Shake(float strength, float duration);
    bool IsShaking() const { return remaining_ > 0; }
    // How far the camera stands off its rest position now.
    glm::vec3 ShakeOffset() const { return offset_; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Restore();

    bool enabledOnce_ = false;
    engine::Ref<engine::Transform> shaken_;
    glm::vec3 rest_{0.0f};
    glm::vec3 offset_{0.0f};
    float strength_ = 0.0f;
    double duration_ = 0.0;
    double remaining_ = 0.0;
    // Its own generator, so shaking draws nothing from the game's.
    engine::Rng rng_{0x5eedcafe};
};
