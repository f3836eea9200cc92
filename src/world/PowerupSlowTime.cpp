/*
 * Configures the shared timed sequence with a slower pace; nullopt leaves gravity alone.
 */
#include "world/PowerupSlowTime.hpp"

#include "world/BodyDrag.hpp"

PowerupSlowTime::PowerupSlowTime()
    : PowerupTimeBase({"PowerupSlowTime", kTimeScale, BodyDrag::Slow, kMusicPitch, std::nullopt, true, &AudioMgr::aud_PowerupSlowTime}) {}
