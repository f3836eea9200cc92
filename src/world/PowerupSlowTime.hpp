#pragma once
#include "world/PowerupTimeBase.hpp"

// Tapped: the game runs slow for 10 s of real time (time scale, letter drag, music pitch; gravity stays),
// then everything is put back, the powerup shrinks once more and goes.
class PowerupSlowTime : public PowerupTimeBase {
public:
    static constexpr double kTimeScale = 0.8;
    static constexpr float kMusicPitch = 0.85f;

    PowerupSlowTime();
};
