/*
 * Flips an on/off state on click or submit and shows it through the checkmark. User input goes
 * through SetIsOn, which stores the state first, then tells the group if it turned on, and fires
 * the event last. SetGroup and OnDestroy keep the group's registration in step.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/ToggleGroup.hpp"

namespace engine {

void Toggle::Awake() {
    Selectable::Awake();
    UpdateVisual();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::UpdateVisual() {
    if (Graphic* g = checkmark.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateVisual();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    UpdateVisual();
    if (on)
        if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(this);
    onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
    if (!interactable() || !isActiveAndEnabled()) return;
    ToggleGroup* g = group_.Get();
    // In a group without allowSwitchOff a click can't turn off the toggle that is on; SetIsOn
    // called directly still can.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
