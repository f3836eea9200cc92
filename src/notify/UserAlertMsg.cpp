/*
 * Fills and opens a modal box from one set of widgets that is reused for each message. Show first
 * undoes what an earlier call without a cancel action left behind, then checks the show-once key,
 * and last sets the icon, arranges the buttons and activates the box. RecordOkButtonPosition has
 * to run before the first Show, as the OK button is put back only once its place is known.
 */
#include "notify/UserAlertMsg.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "notify/AlertIcon.hpp"
#include "persistence/D.hpp"
#include "settings/Language.hpp"

namespace {
engine::RectTransform* RectOf(engine::Button* b) {
    return b ? dynamic_cast<engine::RectTransform*>(b->transform()) : nullptr;
}
}  // namespace

void UserAlertMsg::RecordOkButtonPosition() {
    engine::Button* ok = uiBtn_Okay.Get();
    if (!ok) return;
    if (engine::RectTransform* rt = RectOf(ok)) {
        rt->Refresh();
        okAnchored_ = rt->anchoredPosition();
    }
    okayBtn_InitialLocalPos = ok->transform()->position();
    okRecorded_ = true;
}

void UserAlertMsg::Show(const std::string& msg, std::function<void()> confirmAction,
                        std::function<void()> cancelAction, bool once, const std::string& msgSpriteName) {
    if (engine::Label* label = label_AlertMsgText.Get()) label->SetText(Tr(msg.c_str()));  // kept (once) under its English text
    // Read before the move below, which leaves cancelAction in an unspecified state.
    const bool hasCancel = static_cast<bool>(cancelAction);
    OnConfirm = std::move(confirmAction);
    OnCancel = std::move(cancelAction);
    if (engine::Button* cancel = uiBtn_Cancel.Get()) cancel->gameObject()->SetActive(true);
    if (engine::Button* ok = uiBtn_Okay.Get(); ok && okRecorded_) {
        // Back to where it started; through the anchored position, which holds when the window is resized.
        if (engine::RectTransform* rt = RectOf(ok)) {
            rt->Refresh();  // takes in a move still pending in its local position first
            rt->SetAnchoredPosition(okAnchored_);
            rt->Refresh();
        } else
            ok->transform()->SetPosition(okayBtn_InitialLocalPos);
    }

    if (once) {
        const std::string key = D::Keys::UINotificationTagKey(msg);
        if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) {
            // The key's presence alone counts, not its value, and it is written before the box
            // opens. Without a store the alert shows each time.
            if (store->HasKey(key)) return;
            store->SetString(key, "True");
        } else {
            engine::Log::Warning("No preference store: a show-once alert cannot be remembered");
        }
    }

    AlertIcon::Apply(msgSprite.Get(), msgSpriteName);

    if (!hasCancel) {
        if (engine::Button* cancel = uiBtn_Cancel.Get()) cancel->gameObject()->SetActive(false);
        if (engine::Button* ok = uiBtn_Okay.Get()) {
            if (engine::RectTransform* rt = RectOf(ok)) rt->Refresh();
            // A lone OK button is moved to world x 0 and keeps its height and depth.
            glm::vec3 p = ok->transform()->position();
            ok->transform()->SetPosition({0.0f, p.y, p.z});
        }
    }
    if (engine::GameObject* box = userAlertMsgGO.Get()) box->SetActive(true);
}

void UserAlertMsg::Hide() {
    if (engine::GameObject* box = userAlertMsgGO.Get()) box->SetActive(false);
}

bool UserAlertMsg::IsOpen() const {
    // Reads the box's own active flag; a missing box counts as closed.
    engine::GameObject* box = userAlertMsgGO.Get();
    return box && box->activeSelf();
}
