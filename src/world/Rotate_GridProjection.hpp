#pragma once
#include "engine/core/Component.hpp"

// A slow turn about the world's forward axis, once per physics tick, until stopped for good.
class Rotate_GridProjection : public engine::Component {
public:
    float RotationSpeed = 0.5f;  // degrees per physics tick
    bool allowRotation = true;

    void StopRotation() { allowRotation = false; }
    void FixedUpdate() override;
};
