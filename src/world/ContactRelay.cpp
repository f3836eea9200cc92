/*
 * Forwards trigger entries to the hook; without one they are ignored.
 */
#include "world/ContactRelay.hpp"

void ContactRelay::OnTriggerEnter(engine::Collider* other) {
    if (OnContactAction) OnContactAction(other);
}
