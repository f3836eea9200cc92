#pragma once
#include "engine/core/Event.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// A value between minValue and maxValue, set by pressing or dragging along the slider's rectangle.
// The fill (anchored from the start to the value) and the handle (anchored at the value) follow it.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // What one arrow key press moves it by; 0: a tenth of the range (1 with whole numbers).
    float step = 0;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;  // the new value, on every change

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    float keyStep() const;
    // Left and right (up and down on a vertical slider) move the value by keyStep.
    bool OnMove(NavAction a) override;

private:
    bool Assign(float v);  // true when the value changed
    void FollowPointer(glm::vec2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
