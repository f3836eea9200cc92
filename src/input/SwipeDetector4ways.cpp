/*
 * Remembers where and when the first finger went down and, when it lifts, checks distance, time
 * and sideways drift to log a direction.
 */
#include "input/SwipeDetector4ways.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"

namespace {
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

void SwipeDetector4ways::Update() {
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) {
        startPos = t.position;
        startTime = engine::Time::time;
        return;
    }
    if (t.phase != engine::TouchPhase::Ended) return;
    const glm::vec2 d = t.position - startPos;
    const float dist = glm::length(d);
    const double time = engine::Time::time - startTime;
    const bool quick = time < maxSwipeTime && dist > minSwipeDist;
    // The two tests are independent: with the default limits a quick swipe of (50, 60) logs UP and
    // RIGHT, while (150, 60) logs only RIGHT.
    if (std::abs(d.x) < comfortZoneVerticalSwipe && quick) engine::Log::Info(Sign(d.y) > 0 ? "UP" : "DOWN");
    if (std::abs(d.y) < comfortZoneHorizontalSwipe && quick) engine::Log::Info(Sign(d.x) < 0 ? "LEFT" : "RIGHT");
}
