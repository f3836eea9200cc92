/*
 * Passes a component's queries and requests to its game object and through it to the scene, which
 * handles the enable and disable calls, callback pauses and routines. Flags kept here decide
 * whether a request goes on.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/TypeName.hpp"

namespace engine {

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
Scene* Component::scene() const { return go_ ? go_->scene() : nullptr; }
const std::string& Component::name() const { return go_->name(); }
const std::string& Component::tag() const { return go_->tag(); }
bool Component::CompareTag(std::string_view t) const { return go_->CompareTag(t); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

bool Component::isActiveAndEnabled() const { return enabled_ && go_ && go_->activeInHierarchy(); }

// Stores the flag first, so isActiveAndEnabled() already gives the new answer during the scene's
// call. Before awakening, or when enabled under an inactive object, just the flag changes.
void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!go_ || !awoken_ || destroyed_) return;
    if (e && go_->activeInHierarchy()) {
        go_->scene()->CallEnable(this);
    } else if (!e) {
        go_->scene()->CallDisable(this);
    }
}

void Component::PauseFrameCallbacks(uint8_t mask, bool paused) {
    if (go_ && !destroyed_)
        go_->scene()->PauseCallbacks(this, mask, paused);
    else if (paused)
        paused_ |= mask;
    else
        paused_ &= static_cast<uint8_t>(~mask);
}

// Does not look at enabled_, so a disabled component on an active object can still start one. The
// owner passed here is what StopAllRoutines stops by.
RoutineId Component::StartRoutine(Routine r) {
    if (!go_ || !go_->activeInHierarchy() || destroyed_) return 0;  // an inactive object runs no routine
    return go_->scene()->routines().Start(this, std::move(r));
}

void Component::StopRoutine(RoutineId id) {
    if (go_) go_->scene()->routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (go_) go_->scene()->routines().StopAll(this);
}

}  // namespace engine
