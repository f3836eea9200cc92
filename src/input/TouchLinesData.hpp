#pragma once
#include <glm/glm.hpp>

enum class TouchDirection { None = 0, Left = 1, Right = 2 };

// A gesture line, for components that draw or match them.
class TouchLinesData {
public:
    TouchLinesData(glm::vec2 center, glm::vec2 radius, float angle, TouchDirection direction)
        : Center(center), Radius(radius), Angle(angle), touchDirection(direction) {}

    glm::vec2 Center;
    glm::vec2 Radius;
    float Angle;
    TouchDirection touchDirection;
};
