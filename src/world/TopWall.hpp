#pragma once
#include <cstdint>
#include <set>

#include "engine/core/Component.hpp"

// On the top wall's trigger: notes in the log when a body has rested against it for more than 8 s.
// One timer serves every contact, so several bodies make it run faster; any new contact restarts it.
// Each body is noted once per run of the timer: a line on every physics step would flood the log.
class TopWall : public engine::Component {
public:
    static constexpr double kRestLimit = 8.0;  // seconds
    double m_Time = 0;                         // seconds of contact

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

private:
    std::set<uint64_t> noted_;  // bodies already noted since the timer last restarted
};
