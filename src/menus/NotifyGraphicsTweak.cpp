/*
 * Hands the hint to the alert manager at start, and skips it when there is no manager.
 */
#include "menus/NotifyGraphicsTweak.hpp"

#include "notify/AlertType.hpp"
#include "notify/UINotificationMgr.hpp"

void NotifyGraphicsTweak::Start() {
    if (UINotificationMgr* alerts = UINotificationMgr::I()) alerts->ShowUserAlertMsg(kMessage, AlertType::Once);
}
