#pragma once
#include "engine/core/Component.hpp"

// Scales the particle effects of its object and children at start: sizes and speeds by the multiplier,
// lifetimes by the midpoint between it and 1; then restarts them.
class kParticleSystemMultiplier : public engine::Component {
public:
    float multiplier = 1.0f;
    void Start() override;
};
