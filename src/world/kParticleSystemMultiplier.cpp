/*
 * Scales the particle systems on and below the object once at the start, skipping inactive ones.
 */
#include "world/kParticleSystemMultiplier.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"

void kParticleSystemMultiplier::Start() {
    const float m = multiplier;
    // Lifetime changes half as much as size and speed: 2 gives 1.5, 0.5 gives 0.75.
    const float life = m + (1.0f - m) * 0.5f;
    for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        if (!ps->isActiveAndEnabled()) continue;
        ps->startSizeMin *= m;
        ps->startSizeMax *= m;
        ps->startSpeedMin *= m;
        ps->startSpeedMax *= m;
        ps->startLifetimeMin *= life;
        ps->startLifetimeMax *= life;
        // Restarted so that no particle with the old values remains.
        ps->Clear();
        ps->Play();
    }
}
