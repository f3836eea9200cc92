/*
 * Drives floats and vectors over frames by running coroutines on a component and reporting each
 * value through a callback. A float tween is set by its duration, a vector tween by its speed, so
 * the latter's length depends on the distance. The public calls check their arguments first; a
 * vector tween with nothing to do reports Start and End at once and starts no routine.
 */
#include "util/kTween.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"

namespace {

// With realTime false a time scale of 0 freezes the tween: it keeps reporting the same value each
// frame until time runs again.
double FrameDelta(bool realTime) { return realTime ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime; }

engine::Routine LerpFloatRoutine(float from, float to, std::function<void(float, Phase)> onChange, float time,
                                 bool realTime) {
    double elapsed = 0;
    onChange(from, Phase::Start);
    while (!engine::TimeExceeded(elapsed, time)) {
        // Guards the division when time is zero or negative; an Update then reports the end value.
        const double t = time > 0 ? std::clamp(elapsed / time, 0.0, 1.0) : 1.0;
        // The first Update comes with elapsed 0 and so repeats `from`. From 0 to 10 in 1 s with
        // frames of 0.25 s, the Updates begin 0, 2.5, 5.
        onChange(static_cast<float>(from + (to - from) * t), Phase::Update);
        elapsed += FrameDelta(realTime);
        co_await engine::NextFrame();
    }
    onChange(to, Phase::End);
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDelta) {
    const V d = target - current;
    const float dist = glm::length(d);
    // Returning target itself avoids overshoot and lets the caller's loop end exactly on it.
    // Otherwise the step is a fixed length: from (0,0,0) toward (3,4,0) with maxDelta 1 the
    // distance is 5 and the result (0.6,0.8,0).
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

template <class V>
engine::Routine LerpVectorRoutine(V from, V to, std::function<void(V, Phase)> onChange, float speed, bool realTime) {
    V current = from;
    onChange(current, Phase::Start);
    auto arrived = [&] {
        const V d = to - current;
        // Compares the squared distance, so arrival means closer than 1e-5 units.
        return glm::dot(d, d) < 1e-10f;
    };
    while (!arrived()) {
        current = MoveTowards(current, to, static_cast<float>(speed * FrameDelta(realTime)));
        onChange(current, Phase::Update);
        co_await engine::NextFrame();
    }
    onChange(current, Phase::End);
}

template <class V>
engine::RoutineId StartVector(engine::Component* runner, V from, V to, std::function<void(V, Phase)> onChange,
                              float speed, bool realTime) {
    if (!runner || !onChange) {
        engine::Log::Error("kTween: no component to run on or no callback");
        return 0;
    }
    // A speed of zero or less would never arrive (or move away): finish where it is.
    if (!(speed > 0)) {
        // The negated test also catches NaN, which a plain speed <= 0 would let through.
        engine::Log::Error("kTween: 'speed' must be more than zero");
        onChange(from, Phase::Start);
        onChange(from, Phase::End);
        return 0;
    }
    // Already there: nothing to run over frames.
    if (const V d = to - from; glm::dot(d, d) < 1e-10f) {
        // Both callbacks run before this call returns, so a caller must not rely on having the id
        // by then.
        onChange(from, Phase::Start);
        onChange(from, Phase::End);
        return 0;
    }
    return runner->StartRoutine(LerpVectorRoutine<V>(from, to, std::move(onChange), speed, realTime));
}

}  // namespace

engine::RoutineId kTween::LerpFloat(engine::Component* runner, float from, float to,
                                    std::function<void(float, Phase)> OnChange, float time, bool realTime) {
    if (!runner || !OnChange) {
        engine::Log::Error("kTween: no component to run on or no callback");
        return 0;
    }
    return runner->StartRoutine(LerpFloatRoutine(from, to, std::move(OnChange), time, realTime));
}

engine::RoutineId kTween::LerpVector3(engine::Component* runner, glm::vec3 from, glm::vec3 to,
                                      std::function<void(glm::vec3, Phase)> OnChange, float speed, bool realTime) {
    return StartVector<glm::vec3>(runner, from, to, std::move(OnChange), speed, realTime);
}

engine::RoutineId kTween::LerpVector4(engine::Component* runner, glm::vec4 from, glm::vec4 to,
                                      std::function<void(glm::vec4, Phase)> OnChange, float speed, bool realTime) {
    return StartVector<glm::vec4>(runner, from, to, std::move(OnChange), speed, realTime);
}

float kTween::LerpMinMaxValuePair(float fromValue, float fromMin, float fromMax, float toMin, float toMax) {
    // An empty source range would divide by zero below.
    if (fromMax == fromMin) return toMin;
    // std::clamp needs its bounds in order, while fromMin may exceed fromMax. With 10..0 mapped to
    // 0..100, the value 7 gives (7-10)/(0-10) = 0.3 and so 30.
    const float v = std::clamp(fromValue, std::min(fromMin, fromMax), std::max(fromMin, fromMax));
    return toMin + (v - fromMin) / (fromMax - fromMin) * (toMax - toMin);
}
