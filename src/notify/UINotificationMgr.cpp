/*
 * Presents two kinds of notice on the widget kit: a banner that crosses the screen and a toast
 * that slides in and back. A banner asks fieldLines for its turn, and StartBanner runs its
 * sequence when that comes; the end of the task frees both the task slot and the turn. Toasts skip
 * that arbitration and start their routine at once. Both sequences have a reduced-motion branch
 * that fades in place and then puts the widget back where it began.
 */
#include "notify/UINotificationMgr.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Screen.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "notify/Motion.hpp"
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
}  // namespace

void UINotificationMgr::ComputeSides() {
    engine::Canvas* canvas = nullptr;
    // The rectangle's own canvas comes first, then one among the parents, then one found in the
    // scene; the screen size is the last resort.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) canvas = rt->canvas();
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    if (!canvas && scene()) canvas = scene()->FindObjectOfType<engine::Canvas>();
    glm::vec2 size = canvas ? canvas->size()
                            : glm::vec2(static_cast<float>(engine::Screen::width),
                                        static_cast<float>(engine::Screen::height));
    // Sides are measured from the centre: a size of 1920 by 1080 puts Left at x = -960 and Top at
    // y = 540.
    glm::vec2 half = size * 0.5f;
    UICameraSides[static_cast<int>(ScreenSide::Left)] = {-half.x, 0.0f, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide::Top)] = {0.0f, half.y, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide::Right)] = {half.x, 0.0f, 0.0f};
    UICameraSides[static_cast<int>(ScreenSide::Bottom)] = {0.0f, -half.y, 0.0f};
}

void UINotificationMgr::StartOwnParts() {
    if (UITweenPosition* tween = toastMsg.tweenPos_ToastMsgGO.Get()) {
        // Disabled and rewound, so the toast rests at its beginning until a message plays it.
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }
    if (engine::GameObject* go = floatingMsgH.FloatingMsgGO.Get())
        if (engine::GameObject* start = floatingMsgH.hStartPoint.Get()) SetWorldPos(go, WorldPos(start));
}

// A message that comes while a banner's task exists is dropped. One that comes while a banner
// still waits for its turn replaces the waiting text, because StartBanner reads bannerText_ only
// when it starts.
void UINotificationMgr::ShowFloatingMsgH(const std::string& msg) {
    EnsureStarted();
    auto& task = floatingMsgH.task_ShowFloatingMsgH;
    if (task) {
        if (task->Running()) engine::Log::Info("Already Runnig");
        return;
    }
    bannerText_ = msg;
    // Zero means no request. A stored id alone does not prove one is waiting: should Ask start the
    // banner before it returns, the id is written after StartBanner has zeroed it, so IsWaiting
    // decides.
    if (bannerWaiting_ && fieldLines.IsWaiting(bannerWaiting_)) return;
    bannerWaiting_ = fieldLines.Ask(FieldLines::Channel::Banner, [this](int id) { return StartBanner(id); });
}

bool UINotificationMgr::StartBanner(int id) {
    bannerWaiting_ = 0;
    auto& task = floatingMsgH.task_ShowFloatingMsgH;
    task = std::make_shared<engine::TaskHandle>(this, FloatingMsgHSequence(bannerText_));
    // Kept only for comparison: the callback clears the slot if it still holds this very task, so
    // a late finish cannot drop a newer banner.
    engine::TaskHandle* mine = task.get();
    task->Finished().Add([this, mine, id](bool) {
        if (floatingMsgH.task_ShowFloatingMsgH.get() == mine) floatingMsgH.task_ShowFloatingMsgH.reset();
        fieldLines.End(id);
    });
    // A sequence that could not start (inactive presenter) must not block the next message.
    if (!task->Running()) {
        // An occupied slot would make ShowFloatingMsgH turn away each later message.
        task.reset();
        return false;
    }
    return true;
}

// The message is taken by value because the routine outlives the call that started it. In the
// moving case the banner slides in for 2 seconds, stands for 1, slides out from 3.0 to 5.0, and is
// back at its start point at 5.2.
engine::Routine UINotificationMgr::FloatingMsgHSequence(std::string msg) {
    if (engine::Label* label = floatingMsgH.label_FloatingMsg.Get()) label->SetText(msg);
    if (Motion::Reduced()) {
        // In the middle from the start, fading in and out; it leaves when it would have begun to slide out.
        engine::Ref<engine::GameObject> line = floatingMsgH.FloatingMsgGO;
        if (engine::GameObject* go = line.Get()) {
            glm::vec3 p = WorldPos(go);
            SetWorldPos(go, {0.0f, p.y, p.z});
        }
        Motion::Fade fade(line.Get());
        // The fade out takes the last kFadeSeconds, so it begins at 3.0, just when the slide out
        // would.
        constexpr double kSpan = 3.0 + Motion::kFadeSeconds;
        for (double t = 0; t < kSpan && line; t += engine::Time::deltaTime) {
            fade.Apply(Motion::TurnAlpha(t, kSpan));
            co_await engine::NextFrame();
        }
        fade.Apply(1);
        if (engine::GameObject* go = line.Get())
            if (engine::GameObject* start = floatingMsgH.hStartPoint.Get()) SetWorldPos(go, WorldPos(start));
        co_return;
    }
    if (engine::GameObject* go = floatingMsgH.FloatingMsgGO.Get()) {
        glm::vec3 p = WorldPos(go);
        // Only x changes; the banner keeps its own height and depth.
        engine::Tween::MoveTo(go, {0.0f, p.y, p.z}, 2.0f);
    }
    co_await engine::Wait(3.0);
    if (engine::GameObject* go = floatingMsgH.FloatingMsgGO.Get()) {
        glm::vec3 p = WorldPos(go);
        // With no end point the banner stays where it is until it is put back.
        float endX = floatingMsgH.hEndPoint ? WorldPos(floatingMsgH.hEndPoint.Get()).x : p.x;
        engine::Tween::MoveTo(go, {endX, p.y, p.z}, 2.0f);
    }
    // Slightly longer than the 2.0 second slide, so the tween is over before the banner is moved
    // back.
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
    if (Motion::Reduced()) {
        // At its resting place, fading in and out, for as long as it would have stayed.
        engine::Ref<UITweenPosition> slide = toastMsg.tweenPos_ToastMsgGO;
        if (engine::Label* label = toastMsg.label_toastMsg.Get()) label->SetText(msg);
        if (UITweenPosition* tween = slide.Get()) tween->SetPosition(tween->to);
        Motion::Fade fade(slide ? slide->gameObject() : nullptr);
        constexpr double kSpan = 2.0 + Motion::kFadeSeconds;
        // Unscaled time, as in the sliding case below, so the toast also fades while game time
        // stands still.
        for (double t = 0; t < kSpan && slide; t += engine::Time::unscaledDeltaTime) {
            fade.Apply(Motion::TurnAlpha(t, kSpan));
            co_await engine::NextFrame();
        }
        fade.Apply(1);
        // Back to where the reverse slide would have left it, ready for the next toast.
        if (UITweenPosition* tween = slide.Get()) tween->SetPosition(tween->from);
        co_return;
    }
    if (UITweenPosition* tween = toastMsg.tweenPos_ToastMsgGO.Get()) tween->PlayForward();
    if (engine::Label* label = toastMsg.label_toastMsg.Get()) label->SetText(msg);
    // Real time, so that a toast over the pause menu goes away.
    co_await engine::WaitRealtime(2.0);
    if (UITweenPosition* tween = toastMsg.tweenPos_ToastMsgGO.Get()) tween->PlayReverse();
}
