#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

// Writes the direction of each quick finger swipe to the log: "UP", "DOWN", "LEFT", "RIGHT" (a swipe may
// give one vertical and one horizontal word).
class SwipeDetector4ways : public engine::Component {
public:
    float minSwipeDist = 14;
    float maxSwipeTime = 1.5f;
    float comfortZoneVerticalSwipe = 100;
    float comfortZoneHorizontalSwipe = 100;

    void Update() override;

private:
    double startTime = 0;
    glm::vec2 startPos{0.0f};
};
