/*
 * Keeps hover, press, focus and interactable as separate flags, reduces them to one state and
 * shows that state as a tint on the target graphic. Pointer callbacks and setters change their
 * flag first and then call ApplyTint, which reads the flags afresh.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

// Canvas hears only of real changes, so repeating the same value is free.
void Selectable::SetHasCollider(bool on) {
    if (on == hasCollider_) return;
    hasCollider_ = on;
    Canvas::NoteHitChange();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

// Clears the flags so that no stale hover or press shows when the component is enabled again. The
// normal tint is set directly, because ApplyTint would give a non-interactable widget its disabled
// tint.
void Selectable::OnDisable() {
    hovered_ = pressed_ = focused_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(colors_.normal);
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyTint();
}
void Selectable::SetNormalColor(Color c) {
    colors_.normal = c;
    ApplyTint();
}
void Selectable::SetHoverColor(Color c) {
    colors_.hover = c;
    ApplyTint();
}
void Selectable::SetPressedColor(Color c) {
    colors_.pressed = c;
    ApplyTint();
}
void Selectable::SetDisabledColor(Color c) {
    colors_.disabled = c;
    ApplyTint();
}

// The target graphic may be swapped from outside: keep the tint in step.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // A press does not survive being switched off; hover and focus do, and show again once it is
    // interactable.
    if (!on) pressed_ = false;
    ApplyTint();
}

// The order is the precedence: disabled hides a press, and a press hides hover or focus.
Selectable::State Selectable::state() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_ || focused_) return State::Hover;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (state()) {
        case State::Normal: g->SetTint(colors_.normal); break;
        case State::Hover: g->SetTint(colors_.hover); break;
        case State::Pressed: g->SetTint(colors_.pressed); break;
        case State::Disabled: g->SetTint(colors_.disabled); break;
    }
}

void Selectable::SetFocused(bool on) {
    if (focused_ == on) return;
    focused_ = on;
    ApplyTint();
}

bool Selectable::IsNavigable() const {
    return navigation == Navigation::Automatic && interactable_ && colliderActive();
}

// Unlike IsNavigable this ignores navigation, so a widget set to None still takes the pointer.
bool Selectable::AcceptsPointer() const { return interactable_ && colliderActive(); }

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

}  // namespace engine
