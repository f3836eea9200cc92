#include "notify/UINotificationManager.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/Toast.hpp"
#include "notify/UINotificationMgr.hpp"

namespace {
const char* const kDevLine = "Congrats!!! KKKKKKKKK LLLLLLLLLLLL **********";
}

void UINotificationManager::Awake() { BindButtons(); }

void UINotificationManager::BindButtons() {
    engine::Ref<UINotificationManager> self(this);
    if (engine::Button* ok = userAlertMsg.uiBtn_Okay.Get(); ok && !okToken_)
        okToken_ = ok->onClick.Add([self] {
            if (self) self->OnUserAlertMsg_Confirm();
        });
    if (engine::Button* cancel = userAlertMsg.uiBtn_Cancel.Get(); cancel && !cancelToken_)
        cancelToken_ = cancel->onClick.Add([self] {
            if (self) self->OnUserAlertMsg_Cancel();
        });
}

void UINotificationManager::OnDestroy() {
    if (engine::Button* ok = userAlertMsg.uiBtn_Okay.Get()) ok->onClick.Remove(okToken_);
    if (engine::Button* cancel = userAlertMsg.uiBtn_Cancel.Get()) cancel->onClick.Remove(cancelToken_);
}

void UINotificationManager::Start() { EnsureStarted(); }

void UINotificationManager::ComputeCanvasData() {
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) canvas = rt->canvas();
    }
    float w = 0, h = 0;
    if (canvas) {
        if (engine::RectTransform* rt = canvas->rectTransform()) {
            engine::Rect r = rt->rect();
            w = r.width;
            h = r.height;
        }
    }
    m_CanvasData = CanvasData(w, h);
    // The ticker's right edge is the canvas's end position.
    UICameraSides[static_cast<int>(ScreenSide2::Left)] = {m_CanvasData.StartPos(), 0.0f, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide2::Top)] = {0.0f, h / 2, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide2::Right)] = {m_CanvasData.EndPos(), 0.0f, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide2::Bottom)] = {0.0f, -h / 2, 0.0f};
}

void UINotificationManager::EnsureStarted() {
    if (initDone_) return;
    initDone_ = true;
    BindButtons();
    ComputeCanvasData();
    userAlertMsg.RecordOkButtonPosition();
    floatingMsgV.Reset();
    scrollingMsg.layout = ScrollingMsg::Layout::Preferred;
    scrollingMsg.rightEdgeX = [this] {
        ComputeCanvasData();
        return UICameraSides[static_cast<int>(ScreenSide2::Right)].x;
    };
    scrollingMsg.Init();
    scrollingMsg.LayoutLine();
}

void UINotificationManager::Update() {
    if (UINotificationMgr::devKeys && engine::Input::GetKeyDown(engine::KeyCode::M))
        ShowScrollingMsg(kDevLine + std::to_string(engine::Random::Range(1, 100)));
}

void UINotificationManager::ShowToast(const std::string& msg) {
    EnsureStarted();
    if (!m_ToastGo.valid()) {
        engine::Log::Warningf("No toast template: \"{}\" is not shown", msg);
        return;
    }
    // The copy keeps the template's own place in the presenter's rectangle (a band near the bottom).
    engine::GameObject* copy = engine::Instantiate(m_ToastGo, transform());
    if (!copy) return;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_Toast, 1.0f, 1.0f);
    if (Toast* toast = copy->GetComponent<Toast>())
        toast->ShowToastMsg(msg);
    else
        engine::Log::Warningf("Toast template '{}' has no Toast component", m_ToastGo.name());
}

void UINotificationManager::ShowFloatingMsgV(const std::string& msg, MsgStyleType2 msgStyle) {
    switch (msgStyle) {
        case MsgStyleType2::Error: ShowFloatingMsgV(msg, NotifyColors::yellow); return;
        case MsgStyleType2::Normal: ShowFloatingMsgV(msg, std::nullopt); return;
    }
}

void UINotificationManager::ShowFloatingMsgV(const std::string& msg, std::optional<engine::Color> msgColor) {
    EnsureStarted();
    floatingMsgV.Show(msg, msgColor);
}

void UINotificationManager::ShowUserAlertMsg(const std::string& msg, AlertType2 alertType,
                                             const std::string& msgSpriteName) {
    ShowUserAlertMsg(msg, nullptr, nullptr, alertType, msgSpriteName);
}

void UINotificationManager::ShowUserAlertMsg(const std::string& msg, std::function<void()> confirmAction,
                                             std::function<void()> cancelAction, AlertType2 alertType,
                                             const std::string& msgSpriteName) {
    EnsureStarted();
    ++alertShows_;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_Alert, 1.0f, 1.0f);
    userAlertMsg.Show(msg, std::move(confirmAction), std::move(cancelAction), alertType == AlertType2::Once,
                      msgSpriteName);
}

void UINotificationManager::CloseAlert(const std::function<void()>& action) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
    const int shows = alertShows_;
    if (std::function<void()> call = action) call();
    if (alertShows_ == shows) DisableUserAlertMsg();
}

void UINotificationManager::OnUserAlertMsg_Confirm() { CloseAlert(userAlertMsg.OnConfirm); }

void UINotificationManager::OnUserAlertMsg_Cancel() { CloseAlert(userAlertMsg.OnCancel); }

void UINotificationManager::DisableUserAlertMsg() { userAlertMsg.Hide(); }

void UINotificationManager::ShowScrollingMsg(const std::string& msg, std::optional<engine::Color> msgColor) {
    EnsureStarted();
    scrollingMsg.scrollMsgQueue.push_back({msg, msgColor});
    auto& task = scrollingMsg.tast_ShowScrollMsg;
    if (task) return;
    task = std::make_shared<engine::TaskHandle>(this, scrollingMsg.Run());
    engine::TaskHandle* mine = task.get();
    task->Finished().Add([this, mine](bool) {
        if (scrollingMsg.tast_ShowScrollMsg.get() == mine) scrollingMsg.tast_ShowScrollMsg.reset();
    });
    if (!task->Running()) task.reset();
}

bool UINotificationManager::IsScreenActive(UIActiveScreen2 activeScreen) {
    const unsigned want = static_cast<unsigned>(activeScreen);
    return (static_cast<unsigned>(D::GameUIActiveScreen2) & want) == want;
}

glm::vec3 UINotificationManager::GetUICameraSide(ScreenSide2 screenSide) {
    int i = static_cast<int>(screenSide);
    return (i >= 0 && i < 4) ? UICameraSides[i] : glm::vec3(0.0f);
}
