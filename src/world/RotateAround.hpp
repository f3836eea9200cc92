#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

// Turns its object about chosen local axes at a steady rate of game time.
class RotateAround : public engine::Component {
public:
    enum class Direction { Clockwise = 0, Anticlockwise = 1 };

    bool rotateX = false;
    bool rotateY = true;
    bool rotateZ = false;
    Direction rotationDir = Direction::Clockwise;
    float speed = 50.0f;  // degrees per second

    glm::vec3 GetAxisVector() const;
    void Update() override;
};
