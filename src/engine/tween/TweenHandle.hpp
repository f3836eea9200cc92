#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

class TweenRunner;
struct TweenState;

// A running tween of a scene object. Setters work until the tween begins (the next frame, or after its delay);
// a handle whose tween has ended, or whose object is gone, does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenRunner* runner, uint64_t id);

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // Real time: runs while Time::timeScale is 0.
    TweenHandle& SetIgnoreTimeScale(bool realTime = true);
    // Runs once, when the tween reaches its end (not when it is stopped, unless stopped with complete).
    TweenHandle& OnComplete(std::function<void()> fn);

    bool IsActive() const;
    void Kill(bool complete = false);
    explicit operator bool() const { return IsActive(); }
    uint64_t id() const { return id_; }

private:
    TweenState* State() const;
    Ref<TweenRunner> runner_;
    uint64_t id_ = 0;
};

}  // namespace engine
