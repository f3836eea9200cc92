#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

// Base of the widgets the pointer works: hover and press state, interactable, and a colour tint per state
// on its target graphic (by default the graphic on its own object).
class Selectable : public Component, public PointerHandler {
public:
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color hover{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    enum class State { Normal, Hover, Pressed, Disabled };

    ColorBlock colors;
    // "A widget with a collider": the pointer hits it, and a pointer over it reaches neither the widgets
    // below nor the world (EventSystem::IsPointerOverWidget), even while it is not interactable.
    // Without one it gets no pointer events.
    bool hasCollider = true;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }
    State state() const;
    // Puts the tint of the current state on the target graphic (done on every change of state).
    void ApplyTint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The collider counts while the component is enabled on an active object.
    bool colliderActive() const { return hasCollider && isActiveAndEnabled(); }
    bool AcceptsPointer() const override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace engine
