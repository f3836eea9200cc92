#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Label;
class RectTransform;
class TaskHandle;
}  // namespace engine

// Placeholder of the canvas interface's horizontal floating line: it holds its widgets and shows nothing;
// the horizontal line is the widget kit presenter's.
class FloatingMessageH : public engine::Component {
public:
    engine::Ref<engine::GameObject> FloatingMsgGO;
    engine::Ref<engine::RectTransform> m_ImageRectTransform;
    engine::Ref<engine::Label> m_Text;
    engine::Ref<engine::RectTransform> m_StartPoint;
    engine::Ref<engine::RectTransform> m_EndPoint;
    std::shared_ptr<engine::TaskHandle> task_ShowFloatingMsgH;

    bool WantsFrameCallbacks() const override { return false; }
    void ShowFloatingMsgH(const std::string& /*msg*/) {}
};
