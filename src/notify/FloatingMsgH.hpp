#pragma once
#include <memory>

#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Label;
class TaskHandle;
}  // namespace engine

// The line that slides in from its start marker, holds in the middle and leaves towards its end marker.
struct FloatingMsgH {
    engine::Ref<engine::GameObject> FloatingMsgGO;
    engine::Ref<engine::Label> label_FloatingMsg;
    engine::Ref<engine::GameObject> hStartPoint;
    engine::Ref<engine::GameObject> hEndPoint;
    std::shared_ptr<engine::TaskHandle> task_ShowFloatingMsgH;  // the running sequence; empty when none runs
};
