#pragma once
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}
class UITweenPosition;

// The widget kit's toast: a label that its position tween slides in and back out.
struct ToastMsg {
    engine::Ref<engine::Label> label_toastMsg;
    engine::Ref<UITweenPosition> tweenPos_ToastMsgGO;
};
