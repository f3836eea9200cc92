#pragma once
#include <string>

#include "engine/core/Routine.hpp"
#include "notify/FloatingMsgH.hpp"
#include "notify/NotificationPresenter.hpp"
#include "notify/ToastMsg.hpp"

// The presenter of the widget kit interface: floating lines, the ticker, the toast and the alert box.
class UINotificationMgr : public NotificationPresenter<UINotificationMgr, WidgetKitNotices> {
public:
    // The developer keys (M queues a test line on the ticker); the program sets it from --dev.
    static inline bool devKeys = false;

    ToastMsg toastMsg;
    FloatingMsgH floatingMsgH;

    // Dropped (and logged) while another one is still on its way; while one waits for its turn over
    // the field, the waiting one takes the newer text.
    void ShowFloatingMsgH(const std::string& msg);
    void ShowToastMsg(const std::string& msg);

protected:
    void ComputeSides() override;
    void StartOwnParts() override;

private:
    bool StartBanner(int id);
    engine::Routine FloatingMsgHSequence(std::string msg);
    engine::Routine ToastSequence(std::string msg);

    int bannerWaiting_ = 0;  // the banner's line while it waits, 0 when none
    std::string bannerText_;
};

extern template class NotificationPresenter<UINotificationMgr, WidgetKitNotices>;
