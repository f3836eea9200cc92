#pragma once
#include "engine/core/Component.hpp"

// A scale punch each time its object is shown.
class TweenSceneObject : public engine::Component {
public:
    float m_Time = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
};
