#pragma once
#include <glm/glm.hpp>

enum class SingleTouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// The one touch the touch manager follows: the first finger, or the primary mouse button.
class SingleTouch {
public:
    glm::vec2 position{0.0f};       // screen pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f};  // since the previous update
    float deltaTime = 0;            // seconds since the previous update
    int tapCount = 0;
    SingleTouchPhase phase = SingleTouchPhase::Canceled;
};
