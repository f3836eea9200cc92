#pragma once
#include <glm/glm.hpp>

#include "world/PowerupTimeBase.hpp"

// Tapped: the game runs fast for 10 s of real time (time scale, letter drag, music pitch, gravity), then
// everything is put back and the powerup goes.
class PowerupFastTime : public PowerupTimeBase {
public:
    static constexpr double kTimeScale = 1.5;
    static constexpr float kMusicPitch = 1.25f;
    static constexpr glm::vec2 kGravity{0.0f, -15.0f};

    PowerupFastTime();
};
