/*
 * Carries a powerup from its creation to its removal. Awake tags the object and finds its sprite,
 * then Start sets the lifetime routine going, which removes the object unless it was activated.
 * The flag isPowerupActivated joins the two sides: IsPowerupActivated sets it, and the lifetime
 * routine and its tween callback read it.
 */
#include "world/PowerupBase.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/tween/Tween.hpp"
#include "audio/AudioMgr.hpp"

using namespace engine;

void PowerupBase::Awake() {
    gameObject()->SetTag("powerup");
    if (Transform* sprite = transform()->Find(kSpriteName)) m_SpriteGO = sprite->gameObject();
}

void PowerupBase::Start() {
    powerupState = PowerupState::Inactive;
    StartRoutine(LifeTimeSequence());
}

// Changes the state only. The lifetime routine looks at isPowerupActivated instead, so an override
// has to call IsPowerupActivated if the powerup is to outlast its lifetime.
void PowerupBase::ActivatePowerup() { powerupState = PowerupState::Activated; }

void PowerupBase::UseSpriteAsChild() {
    m_PowerupChildGO = m_SpriteGO;
    CalculateColliderSize(gameObject(), m_PowerupChildGO.Get());
}

void PowerupBase::SetMusicPitch(float pitch) {
    if (AudioMgr* audio = AudioMgr::I()) audio->SetMusicPitch(pitch);
}

// The first call returns false and later ones true, so a caller that leaves on true starts its
// effect once.
bool PowerupBase::IsPowerupActivated() {
    if (isPowerupActivated) return true;
    isPowerupActivated = true;
    return false;
}

void PowerupBase::CalculateColliderSize(GameObject* parentGO, GameObject* childGO) {
    if (!parentGO || !childGO) return;
    auto* box = parentGO->GetComponent<BoxCollider>();
    if (!box) return;
    // The bounds start inside out, so the first shape replaces both.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (ShapeRenderer* shape : childGO->GetComponentsInChildren<ShapeRenderer>()) {
        const Transform* t = shape->transform();
        const glm::vec2 h = shape->size * 0.5f;
        if (shape->kind == ShapeKind::Circle) {
            const glm::vec3 c = t->position();
            const glm::vec3 s = t->lossyScale();
            // The larger scale decides: size 2 at scale (0.5, 3) gives a radius of 3.
            const float r = h.x * std::max(std::abs(s.x), std::abs(s.y));
            lo = glm::min(lo, glm::vec2(c) - r);
            hi = glm::max(hi, glm::vec2(c) + r);
        } else {
            // Under rotation any corner can be the outermost, so all four are measured; a unit
            // square turned by 45 degrees comes out about 1.41 wide.
            for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)}) {
                const glm::vec2 w(t->TransformPoint(glm::vec3(corner, 0)));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
        }
        any = true;
    }
    // With no shape the bounds are still inside out and would give a negative size.
    if (!any) {
        Log::Warningf("Powerup '{}': '{}' draws nothing to size the collider by", parentGO->name(), childGO->name());
        return;
    }
    box->SetSize(hi - lo);
}

Routine PowerupBase::LifeTimeSequence() {
    co_await Wait(m_LifeTimeInSec);
    // A tapped powerup is removed by its own effect once that has ended (and restored what it changed).
    if (isPowerupActivated) co_return;
    GameObject* sprite = m_SpriteGO.Get();
    if (!sprite) {
        Destroy(gameObject());
        co_return;
    }
    const float z = sprite->transform()->localScale().z;
    // The callback may run after the powerup is gone; the Ref then yields null where a plain
    // pointer would dangle.
    Ref<PowerupBase> self(this);
    Tween::ScaleTo(sprite, {0.1f, 0.1f, z}, Tween::kDefaultDuration, Ease::Spring, 0.02f).OnComplete([self] {
        // Tapped while shrinking: its effect decides when it goes.
        if (PowerupBase* p = self.Get(); p && !p->isPowerupActivated) Destroy(p->gameObject());
    });
}
