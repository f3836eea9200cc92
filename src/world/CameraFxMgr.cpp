/*
 * Moves the main camera by a random, shrinking offset and puts it back. Shake records the rest
 * position and the time to run, and LateUpdate counts that time down and writes each new position.
 * Running out, reduced motion and being disabled all end in Restore. A positive remaining_ is the
 * one sign that a shake runs.
 */
#include "world/CameraFxMgr.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "notify/Motion.hpp"
#include "persistence/kPrefs.hpp"

CameraFxMgr* CameraFxMgr::ForMainCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    if (auto* fx = cam->GetComponent<CameraFxMgr>()) return fx;
    return cam->gameObject()->AddComponent<CameraFxMgr>();
}

void CameraFxMgr::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    enableMotionBlur = kPrefs::GetBoolean("KEY_IsMotionBlurEnabled", false).value_or(false);
    if (engine::Component* blur = motionBlur.Get()) blur->SetEnabled(false);
}

void CameraFxMgr::Shake(float strength, float duration) {
    // The negated comparisons turn away NaN as well, and a positive duration keeps the later
    // division by duration_ valid.
    if (!(strength > 0) || !(duration > 0) || Motion::Reduced()) return;
    if (!IsShaking()) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        shaken_ = cam->transform();
        // Read only while no shake runs: taken in the middle of one, it would include the offset
        // and the camera would come back to the wrong place.
        rest_ = cam->transform()->position();
        strength_ = strength;
    } else {
        strength_ = std::max(strength_, strength);
    }
    duration_ = duration;
    remaining_ = duration;
}

void CameraFxMgr::LateUpdate() {
    if (!IsShaking()) return;
    engine::Transform* t = shaken_.Get();
    if (!t) {
        remaining_ = 0;
        return;
    }
    // Reduced motion asked for meanwhile: the camera goes back at once.
    if (Motion::Reduced()) {
        Restore();
        return;
    }
    // Stopped time holds the camera where it stands.
    if (!(engine::Time::deltaTime > 0)) return;
    remaining_ -= engine::Time::deltaTime;
    if (remaining_ <= 0) {
        Restore();
        return;
    }
    // A new direction every frame; the reach fades linearly with the time left.
    const float reach = strength_ * static_cast<float>(remaining_ / duration_);
    const float angle = rng_.Range(0.0f, 6.2831853f);
    offset_ = glm::vec3(std::cos(angle) * reach, std::sin(angle) * reach, 0.0f);
    // Built from rest_ and not from the current position, so offsets never add up.
    t->SetPosition(rest_ + offset_);
}

void CameraFxMgr::OnDisable() {
    if (IsShaking()) Restore();
}

void CameraFxMgr::Restore() {
    remaining_ = 0;
    offset_ = glm::vec3(0.0f);
    if (engine::Transform* t = shaken_.Get()) t->SetPosition(rest_);
}
