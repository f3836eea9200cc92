#pragma once
#include "engine/core/Component.hpp"

// Placeholder of the canvas interface: kept so that scenes can carry it; it does nothing.
class ToastMessageController : public engine::Component {
public:
    bool WantsFrameCallbacks() const override { return false; }
};
