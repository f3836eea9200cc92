/*
 * Lists the scene's four powerup templates once at start, and tells a template's kind by comparing
 * its name with theirs, not its identity.
 */
#include "gameplay/PowerupMgr.hpp"

void PowerupMgr::Start() { powerupList = {powerup_Bomb, powerup_WordHint, powerup_FastTime, powerup_SlowTime}; }

std::string_view PowerupMgr::KindName(const engine::Template& t) const {
    if (t.name() == powerup_Bomb.name()) return "bomb";
    if (t.name() == powerup_WordHint.name()) return "word_hint";
    if (t.name() == powerup_FastTime.name()) return "fast_time";
    if (t.name() == powerup_SlowTime.name()) return "slow_time";
    return t.name();
}
