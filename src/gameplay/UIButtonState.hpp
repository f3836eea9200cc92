#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
}

// The press state of the button on the same object, for code that polls it on its frame tick:
// IsPressed while it is held, IsPressedDown from the press until the next late tick.
class UIButtonState : public engine::Component {
public:
    bool IsPressed() const { return m_isPressed; }
    bool IsPressedDown() const { return m_isPressedDown; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The button's press notification.
    void OnPress(bool isPressed);

private:
    bool m_isPressed = false;
    bool m_isPressedDown = false;
    engine::Ref<engine::Button> button_;
    int listener_ = 0;
};
