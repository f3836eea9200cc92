#pragma once
#include "engine/core/Component.hpp"

// Removes its object a while after it starts (effect templates).
class AutoDestroy : public engine::Component {
public:
    float destroyTime = 1.0f;  // seconds of game time
    void Start() override;
};
