#include "world/CameraFxMgr.hpp"

#include "persistence/kPrefs.hpp"

void CameraFxMgr::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    enableMotionBlur = kPrefs::GetBoolean("KEY_IsMotionBlurEnabled", false).value_or(false);
    if (engine::Component* blur = motionBlur.Get()) blur->SetEnabled(false);
}
