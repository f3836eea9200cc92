#pragma once
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "notify/CanvasData.hpp"
#include "notify/NotificationPresenter.hpp"

namespace engine {
class Canvas;
}

// The presenter of the canvas interface. The game uses its toasts; its other operations are the
// widget kit presenter's, on canvas graphics and with the enumerations' twins.
class UINotificationManager : public NotificationPresenter<UINotificationManager, CanvasNotices> {
public:
    engine::Ref<engine::Canvas> m_Canvas;
    // One toast; each ShowToast makes a copy of its own under the presenter.
    engine::Template m_ToastGo;
    CanvasData m_CanvasData;

    void ShowToast(const std::string& msg);

protected:
    // The sides come from the canvas's extent; the ticker's right edge is its end position.
    void ComputeSides() override;
};

extern template class NotificationPresenter<UINotificationManager, CanvasNotices>;
