#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

// A banner that slides in along x, rests 3.5 seconds once it has passed x 0.5, slides on and removes
// itself past endPos. World units and game time. While motion is reduced (when it starts) it fades in where
// it would rest, rests, fades out and removes itself.
class Notify_Achievement : public engine::Component {
public:
    static constexpr float kRestFromX = 0.5f;
    static constexpr double kRestSeconds = 3.5;

    float movePosX = 0;
    float initialSpeed = 1.2f;
    float speed = 0;
    glm::vec3 startPos{-0.5f, 0.6f, 0.0f};
    glm::vec3 endPos{1.5f, 0.6f, 0.0f};
    bool step1 = true;

    void Start() override;
    void Update() override;

private:
    engine::Routine Rest();
    engine::Routine FadeInPlace();
    bool still_ = false;
};
