/*
 * Turns pointer events and direct clicks into two events, and looks its label up afresh each time
 * the text is read or set.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"

namespace engine {

Label* Button::label() const {
    if (auto* l = GetComponent<Label>()) return l;
    return GetComponentInChildren<Label>(true);
}

void Button::SetText(std::string t) {
    if (Label* l = label()) l->SetText(std::move(t));
}

std::string Button::text() const {
    Label* l = label();
    return l ? l->text() : std::string();
}

void Button::Click() {
    if (interactable() && isActiveAndEnabled()) onClick.Invoke();
}

bool Button::IsNavigable() const { return Selectable::IsNavigable() && !onClick.Empty(); }

void Button::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    onPress.Invoke(true);
}

void Button::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    onPress.Invoke(false);
}

// Unlike Click, this needs no check: EventSystem sends it only to active handlers that accept the
// pointer, when press and release share a target.
void Button::OnPointerClick(const PointerEventData&) { onClick.Invoke(); }

}  // namespace engine
