#pragma once

// Linear drag values for the drag shared by every letter body.
struct BodyDrag {
    static constexpr float Normal = 5.0f;  // at rest
    static constexpr float Fast = 0.5f;    // while time runs fast
    static constexpr float Slow = 10.0f;   // while time runs slow
};
