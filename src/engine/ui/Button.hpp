#pragma once
#include <string>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Label;

// A clickable widget: onClick when a press is released over it, onPress(true) on the press and
// onPress(false) on the release (wherever it happens).
class Button : public Selectable {
public:
    Event<> onClick;
    Event<bool> onPress;

    // The first label of its children (or of its own object); null when none.
    Label* label() const;
    void SetText(std::string text);
    std::string text() const;
    // Raises onClick as a click would (keyboard shortcuts); nothing when not interactable.
    void Click();
    // A button that nothing listens to (a tap blocker) is not offered to focus.
    bool IsNavigable() const override;
    void OnSubmit() override { Click(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
