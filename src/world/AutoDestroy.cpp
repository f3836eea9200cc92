/*
 * Schedules the owning object's destruction, destroyTime after the component starts.
 */
#include "world/AutoDestroy.hpp"

#include "engine/core/Template.hpp"

void AutoDestroy::Start() { engine::Destroy(gameObject(), destroyTime); }
