/*
 * Starts a routine that waits out the delay, then asks the notification manager for the hint;
 * without a manager nothing shows.
 */
#include "gameplay/InitialTutorial.hpp"

#include "notify/AlertType.hpp"
#include "notify/UINotificationMgr.hpp"

void InitialTutorial::Start() { StartRoutine(ShowHint()); }

engine::Routine InitialTutorial::ShowHint() {
    co_await engine::Wait(kDelay);
    if (UINotificationMgr* n = UINotificationMgr::I()) n->ShowUserAlertMsg(kMessage, AlertType::Once, kSpriteName);
}
