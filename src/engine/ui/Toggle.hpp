#pragma once
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class ToggleGroup;

// On or off; a click flips it. The checkmark graphic is shown only while it is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> checkmark;
    Event<bool> onValueChanged;  // the new state, on every change

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;

private:
    void UpdateVisual();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
