#include "gameplay/UIButtonState.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"

void UIButtonState::OnEnable() {
    m_isPressed = false;
    m_isPressedDown = false;
    button_ = GetComponent<engine::Button>();
    if (engine::Button* b = button_.Get())
        listener_ = b->onPress.Add([this](bool pressed) { OnPress(pressed); });
    else
        engine::Log::Warning("UIButtonState: no button on its object; it never reports a press");
}

void UIButtonState::OnDisable() {
    if (engine::Button* b = button_.Get()) b->onPress.Remove(listener_);
    listener_ = 0;
}

void UIButtonState::LateUpdate() { m_isPressedDown = false; }

void UIButtonState::OnPress(bool isPressed) {
    m_isPressed = isPressed;
    // A release only ends the hold: a tap whose press and release land in one frame still reads as a
    // press on the next frame tick (the late tick clears it).
    if (isPressed) m_isPressedDown = true;
}
