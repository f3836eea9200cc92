#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {
class GameObject;
class Label;
class TaskHandle;
}  // namespace engine
class UITweenPosition;
class UITweenAlpha;

// The line that rises and fades (word feedback): the path and the fade are its tweens' settings.
struct FloatingMsgV {
    engine::Ref<engine::GameObject> FloatingMsgGO;
    engine::Ref<engine::Label> label_FloatingMsg;
    engine::Ref<UITweenPosition> tweenPos_FloatingMsgGO;
    engine::Ref<UITweenAlpha> tweenAlpha_FloatingMsgGO;
    std::shared_ptr<engine::TaskHandle> task_ShowFloatingMsgV;  // kept for symmetry with the horizontal one

    // Hidden, both tweens stopped at their start (cuts short a line still showing).
    void Reset();
    // Restarts the line with this text; white when no colour is given.
    void Show(const std::string& msg, std::optional<engine::Color> msgColor);

private:
    bool fadingIn_ = false;  // a fade in (reduced motion) may be running on the line's object
};
