/*
 * Adds up the fixed steps in which letters or powerups touch the wall and logs those still there
 * past the limit.
 */
#include "world/TopWall.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"

void TopWall::OnTriggerEnter(engine::Collider*) {
    m_Time = 0;
    noted_.clear();
}

void TopWall::OnTriggerStay(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    if (!go->CompareTag("alphabet") && !go->CompareTag("powerup")) return;
    // The time is tested first, so an id is stored only when its line is logged.
    if (engine::TimeExceeded(m_Time, kRestLimit) && noted_.insert(go->InstanceId()).second)
        engine::Log::Infof("TopWall: '{}' has rested against the top wall for more than {} s", go->name(), kRestLimit);
    m_Time += engine::Time::fixedDeltaTime;
}
