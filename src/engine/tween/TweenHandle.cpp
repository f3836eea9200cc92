/*
 * Forwards each call to the tween's state, which is looked up afresh by id through the runner, so
 * no pointer into the runner's list is kept between calls.
 */
#include "engine/tween/TweenHandle.hpp"

#include <algorithm>

#include "engine/tween/TweenRunner.hpp"

namespace engine {

TweenHandle::TweenHandle(TweenRunner* runner, uint64_t id) : runner_(runner), id_(id) {}

TweenState* TweenHandle::State() const {
    TweenRunner* r = runner_.Get();
    return r ? r->Find(id_) : nullptr;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Progress is counted from the end of the delay, so changing it after the start would make the
    // tween jump. A negative delay would start it part way in, hence the clamp.
    if (TweenState* s = State(); s && !s->begun) s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenState* s = State()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool realTime) {
    if (TweenState* s = State()) s->ignoreTimeScale = realTime;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenState* s = State()) s->onComplete = std::move(fn);
    return *this;
}

bool TweenHandle::IsActive() const { return State() != nullptr; }

void TweenHandle::Kill(bool complete) {
    if (TweenRunner* r = runner_.Get()) r->Kill(id_, complete);
}

}  // namespace engine
