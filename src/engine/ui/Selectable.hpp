#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

// Base of the widgets the pointer works: hover and press state, interactable, and a colour tint per state
// on its target graphic (by default the graphic on its own object).
class Selectable : public Component, public PointerHandler {
public:
    Selectable* AsSelectable() override { return this; }
    PointerHandler* AsPointerHandler() override { return this; }
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color hover{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    enum class State { Normal, Hover, Pressed, Disabled };
    // Automatic: the arrow keys and a controller's pad reach it (EventSystem); None: only the pointer
    // does (buttons with a key of their own, tap blockers).
    enum class Navigation { Automatic, None };

    // The tint of each state; a change shows at once on the target graphic.
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    void SetNormalColor(Color c);
    void SetHoverColor(Color c);
    void SetPressedColor(Color c);
    void SetDisabledColor(Color c);
    // "A widget with a collider": the pointer hits it, and a pointer over it reaches neither the widgets
    // below nor the world (EventSystem::IsPointerOverWidget), even while it is not interactable.
    // Without one it gets no pointer events.
    bool hasCollider() const { return hasCollider_; }
    void SetHasCollider(bool on);
    Ref<Graphic> targetGraphic;
    Navigation navigation = Navigation::Automatic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isHovered() const { return hovered_; }
    bool isPressed() const { return pressed_; }
    State state() const;
    // Has the keyboard and controller focus (shown with the hover tint and the event system's ring).
    bool isFocused() const { return focused_; }
    void SetFocused(bool on);
    // Focus can reach it: navigation Automatic, interactable, its collider active.
    virtual bool IsNavigable() const;
    // Enter, Space or the controller's A on the focused widget.
    virtual void OnSubmit() {}
    // A direction on the focused widget; true when the widget used it (a slider moves) and focus stays.
    virtual bool OnMove(NavAction) { return false; }
    // Puts the tint of the current state on the target graphic (done on every change of state).
    void ApplyTint();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The collider counts while the component is enabled on an active object.
    bool colliderActive() const { return hasCollider_ && isActiveAndEnabled(); }
    bool AcceptsPointer() const override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

private:
    ColorBlock colors_;
    bool hasCollider_ = true;
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace engine
