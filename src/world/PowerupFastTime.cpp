/*
 * Configures the shared timed sequence with a faster pace and stronger gravity.
 */
#include "world/PowerupFastTime.hpp"

#include "world/BodyDrag.hpp"

PowerupFastTime::PowerupFastTime()
    : PowerupTimeBase({"PowerupFastTime", kTimeScale, BodyDrag::Fast, kMusicPitch, kGravity, false, &AudioMgr::aud_PowerupFastTime}) {}
