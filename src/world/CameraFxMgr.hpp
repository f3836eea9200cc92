#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

// The camera effects of the game scene. The motion blur is always switched off here, whatever the setting.
class CameraFxMgr : public engine::Component {
public:
    engine::Ref<engine::Component> motionBlur;  // the camera's blur effect, if the scene has one
    float maxBlurAmount = 0.0f;                 // not used
    bool enableMotionBlur = false;              // the stored setting

    void OnEnable() override;

private:
    bool enabledOnce_ = false;
};
