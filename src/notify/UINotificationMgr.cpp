#include "notify/UINotificationMgr.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/UITweenPosition.hpp"

namespace {
// World position of an object, with its widget layout brought up to date first.
glm::vec3 WorldPos(engine::GameObject* go) {
    engine::Transform* t = go->transform();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->Refresh();
    return t->position();
}

// A rectangle must be laid out before a move through its transform, or the move lands on top of its
// anchored position.
void SetWorldPos(engine::GameObject* go, const glm::vec3& p) {
    engine::Transform* t = go->transform();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->Refresh();
    t->SetPosition(p);
}

const char* const kDevLine = "Congrats!!! KKKKKKKKK LLLLLLLLLLLL **********";
}  // namespace

void UINotificationMgr::Awake() { BindButtons(); }

void UINotificationMgr::BindButtons() {
    engine::Ref<UINotificationMgr> self(this);
    if (engine::Button* ok = userAlertMsg.uiBtn_Okay.Get(); ok && !okToken_)
        okToken_ = ok->onClick.Add([self] {
            if (self) self->OnUserAlertMsg_Confirm();
        });
    if (engine::Button* cancel = userAlertMsg.uiBtn_Cancel.Get(); cancel && !cancelToken_)
        cancelToken_ = cancel->onClick.Add([self] {
            if (self) self->OnUserAlertMsg_Cancel();
        });
}

void UINotificationMgr::OnDestroy() {
    if (engine::Button* ok = userAlertMsg.uiBtn_Okay.Get()) ok->onClick.Remove(okToken_);
    if (engine::Button* cancel = userAlertMsg.uiBtn_Cancel.Get()) cancel->onClick.Remove(cancelToken_);
}

void UINotificationMgr::Start() { EnsureStarted(); }

void UINotificationMgr::ComputeCameraSides() {
    engine::Canvas* canvas = nullptr;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) canvas = rt->canvas();
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas && scene()) canvas = scene()->FindObjectOfType<engine::Canvas>();
    glm::vec2 size = canvas ? canvas->size()
                            : glm::vec2(static_cast<float>(engine::Screen::width),
                                        static_cast<float>(engine::Screen::height));
    glm::vec2 half = size * 0.5f;
    UICameraSides[static_cast<int>(ScreenSide::Left)] = {-half.x, 0.0f, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide::Top)] = {0.0f, half.y, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide::Right)] = {half.x, 0.0f, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide::Bottom)] = {0.0f, -half.y, 0.0f};
}

void UINotificationMgr::EnsureStarted() {
    if (initDone_) return;
    initDone_ = true;
    BindButtons();
    ComputeCameraSides();
    userAlertMsg.RecordOkButtonPosition();
    if (UITweenPosition* tween = toastMsg.tweenPos_ToastMsgGO.Get()) {
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
    if (engine::GameObject* go = floatingMsgH.FloatingMsgGO.Get())
        if (engine::GameObject* start = floatingMsgH.hStartPoint.Get()) SetWorldPos(go, WorldPos(start));
    floatingMsgV.Reset();
    scrollingMsg.layout = ScrollingMsg::Layout::Printed;
    scrollingMsg.rightEdgeX = [this] {
        ComputeCameraSides();
        return UICameraSides[static_cast<int>(ScreenSide::Right)].x;
    };
    scrollingMsg.Init();
    scrollingMsg.LayoutLine();
}

void UINotificationMgr::Update() {
    if (devKeys && engine::Input::GetKeyDown(engine::KeyCode::M))
        ShowScrollingMsg(kDevLine + std::to_string(engine::Random::Range(1, 100)));
}

void UINotificationMgr::ShowFloatingMsgV(const std::string& msg, MsgStyleType msgStyle) {
    switch (msgStyle) {
        case MsgStyleType::Error: ShowFloatingMsgV(msg, NotifyColors::yellow); return;
        case MsgStyleType::Normal: ShowFloatingMsgV(msg, std::nullopt); return;
    }
}

void UINotificationMgr::ShowFloatingMsgV(const std::string& msg, std::optional<engine::Color> msgColor) {
    EnsureStarted();
    floatingMsgV.Show(msg, msgColor);
}

void UINotificationMgr::ShowFloatingMsgH(const std::string& msg) {
    EnsureStarted();
    auto& task = floatingMsgH.task_ShowFloatingMsgH;
    if (task) {
        if (task->Running()) engine::Log::Info("Already Runnig");
        return;
    }
    task = std::make_shared<engine::TaskHandle>(this, FloatingMsgHSequence(msg));
    engine::TaskHandle* mine = task.get();
    task->Finished().Add([this, mine](bool) {
        if (floatingMsgH.task_ShowFloatingMsgH.get() == mine) floatingMsgH.task_ShowFloatingMsgH.reset();
    });
    // A sequence that could not start (inactive presenter) must not block the next message.
    if (!task->Running()) task.reset();
}

engine::Routine UINotificationMgr::FloatingMsgHSequence(std::string msg) {
    if (engine::Label* label = floatingMsgH.label_FloatingMsg.Get()) label->SetText(msg);
    if (engine::GameObject* go = floatingMsgH.FloatingMsgGO.Get()) {
        glm::vec3 p = WorldPos(go);
        engine::Tween::MoveTo(go, {0.0f, p.y, p.z}, 2.0f);
    }
    co_await engine::Wait(3.0);
    if (engine::GameObject* go = floatingMsgH.FloatingMsgGO.Get()) {
        glm::vec3 p = WorldPos(go);
        float endX = floatingMsgH.hEndPoint ? WorldPos(floatingMsgH.hEndPoint.Get()).x : p.x;
        engine::Tween::MoveTo(go, {endX, p.y, p.z}, 2.0f);
    }
    co_await engine::Wait(2.2);
    if (engine::GameObject* go = floatingMsgH.FloatingMsgGO.Get())
        if (engine::GameObject* start = floatingMsgH.hStartPoint.Get()) SetWorldPos(go, WorldPos(start));
}

void UINotificationMgr::ShowToastMsg(const std::string& msg) {
    EnsureStarted();
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_Toast, 1.0f, 1.0f);
    StartRoutine(ToastSequence(msg));
}

engine::Routine UINotificationMgr::ToastSequence(std::string msg) {
    if (UITweenPosition* tween = toastMsg.tweenPos_ToastMsgGO.Get()) tween->PlayForward();
    if (engine::Label* label = toastMsg.label_toastMsg.Get()) label->SetText(msg);
    // Real time, so that a toast over the pause menu goes away.
    co_await engine::WaitRealtime(2.0);
    if (UITweenPosition* tween = toastMsg.tweenPos_ToastMsgGO.Get()) tween->PlayReverse();
}

void UINotificationMgr::ShowUserAlertMsg(const std::string& msg, AlertType alertType,
                                         const std::string& msgSpriteName) {
    ShowUserAlertMsg(msg, nullptr, nullptr, alertType, msgSpriteName);
}

void UINotificationMgr::ShowUserAlertMsg(const std::string& msg, std::function<void()> confirmAction,
                                         std::function<void()> cancelAction, AlertType alertType,
                                         const std::string& msgSpriteName) {
    EnsureStarted();
    ++alertShows_;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_Alert, 1.0f, 1.0f);
    userAlertMsg.Show(msg, std::move(confirmAction), std::move(cancelAction), alertType == AlertType::Once,
                      msgSpriteName);
}

void UINotificationMgr::CloseAlert(const std::function<void()>& action) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
    const int shows = alertShows_;
    // A copy: the action may open another alert, which replaces the stored callbacks.
    if (std::function<void()> call = action) call();
    // An alert opened by the action stays open.
    if (alertShows_ == shows) DisableUserAlertMsg();
}

void UINotificationMgr::OnUserAlertMsg_Confirm() { CloseAlert(userAlertMsg.OnConfirm); }

void UINotificationMgr::OnUserAlertMsg_Cancel() { CloseAlert(userAlertMsg.OnCancel); }

void UINotificationMgr::DisableUserAlertMsg() { userAlertMsg.Hide(); }

void UINotificationMgr::ShowScrollingMsg(const std::string& msg, std::optional<engine::Color> msgColor) {
    EnsureStarted();
    scrollingMsg.scrollMsgQueue.push_back({msg, msgColor});
    auto& task = scrollingMsg.tast_ShowScrollMsg;
    if (task) return;
    task = std::make_shared<engine::TaskHandle>(this, scrollingMsg.Run());
    engine::TaskHandle* mine = task.get();
    task->Finished().Add([this, mine](bool) {
        if (scrollingMsg.tast_ShowScrollMsg.get() == mine) scrollingMsg.tast_ShowScrollMsg.reset();
    });
    // Ended at once (no widgets) or could not start (inactive presenter): the next line starts afresh.
    if (!task->Running()) task.reset();
}

bool UINotificationMgr::IsScreenActive(UIActiveScreen activeScreen) {
    const unsigned want = static_cast<unsigned>(activeScreen);
    return (static_cast<unsigned>(D::GameUIActiveScreen) & want) == want;
}

glm::vec3 UINotificationMgr::GetUICameraSide(ScreenSide screenSide) {
    int i = static_cast<int>(screenSide);
    return (i >= 0 && i < 4) ? UICameraSides[i] : glm::vec3(0.0f);
}
