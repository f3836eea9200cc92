#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/RoutineScheduler.hpp"
#include "util/Phase.hpp"

namespace engine {
class Component;
}

// Values driven over frames. Each runs as a routine on the given component and ends with it;
// the returned id stops it early (0 when nothing was started).
class kTween {
public:
    // From `from` to `to` in `time` seconds: Start with `from`, Update every frame while the time
    // counted so far is not past `time`, then End with exactly `to`.
    static engine::RoutineId LerpFloat(engine::Component* runner, float from, float to,
                                       std::function<void(float, Phase)> OnChange, float time, bool realTime);
    // From `from` toward `to` at `speed` units per second; End with the value reached.
    static engine::RoutineId LerpVector3(engine::Component* runner, glm::vec3 from, glm::vec3 to,
                                         std::function<void(glm::vec3, Phase)> OnChange, float speed, bool realTime);
    static engine::RoutineId LerpVector4(engine::Component* runner, glm::vec4 from, glm::vec4 to,
                                         std::function<void(glm::vec4, Phase)> OnChange, float speed, bool realTime);
    // `fromValue` clamped to fromMin..fromMax and mapped linearly onto toMin..toMax.
    static float LerpMinMaxValuePair(float fromValue, float fromMin, float fromMax, float toMin, float toMax);
};
