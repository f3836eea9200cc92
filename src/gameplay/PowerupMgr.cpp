/*
 * Collects the four templates in a fixed order; the list is empty until Start.
 */
#include "gameplay/PowerupMgr.hpp"

void PowerupMgr::Start() { powerupList = {powerup_Bomb, powerup_WordHint, powerup_FastTime, powerup_SlowTime}; }
