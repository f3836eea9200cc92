/*
 * Keeps a toggle and a stored boolean in step. Awake finds the toggle, subscribes to it and loads
 * the stored value without notifying, so loading does not write the key back. Later changes are
 * stored at once.
 */
#include "menus/OnToggleSetPrefsKey.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Toggle.hpp"
#include "persistence/kPrefs.hpp"

void OnToggleSetPrefsKey::Awake() {
    engine::Toggle* t = GetComponent<engine::Toggle>();
    if (!t) {
        engine::Log::Warningf("WARNING: no Toggle component found on {}", gameObject()->name());
        return;
    }
    toggle = engine::Ref<engine::Toggle>(t);
    engine::Ref<OnToggleSetPrefsKey> self(this);
    // The callback tests its Ref first, so a change that arrives after this component is gone is
    // ignored.
    token_ = t->onValueChanged.Add([self](bool) {
        if (self) self->OnToggleValueChange();
    });
    // A key without a boolean leaves the toggle as the scene set it (GetBoolean logs why).
    if (std::optional<bool> on = kPrefs::GetBoolean(prefsKeyToSet, std::nullopt)) t->SetIsOnWithoutNotify(*on);
}

void OnToggleSetPrefsKey::OnDestroy() {
    // When Awake found no toggle the reference is empty, and the initial token 0 is not passed to
    // Remove.
    if (engine::Toggle* t = toggle.Get()) t->onValueChanged.Remove(token_);
}

void OnToggleSetPrefsKey::OnToggleValueChange() {
    if (engine::Toggle* t = toggle.Get()) kPrefs::SetBoolean(prefsKeyToSet, t->isOn());
}
