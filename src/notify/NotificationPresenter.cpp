/*
 * Drives the floating line, the alert box and the ticker for both presenters. Each show operation
 * runs the start-up first if it is still due. Floating and ticker lines share the field through
 * fieldLines, which hands out ids: the id is kept while the line is on show and given back through
 * End, by Update for the floating line and by the lineDone hook for the ticker. The alert box
 * takes no turn; its buttons come back through CloseAlert.
 */
#include "notify/NotificationPresenter.hpp"

#include <algorithm>

#include "audio/AudioMgr.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/TaskHandle.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/UITweenAlpha.hpp"
#include "notify/UITweenPosition.hpp"
#include "notify/UINotificationManager.hpp"
#include "notify/UINotificationMgr.hpp"

namespace {
const char* const kDevLine = "Congrats!!! KKKKKKKKK LLLLLLLLLLLL **********";
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::Awake() {
    BindButtons();
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::BindButtons() {
    // The handlers hold a reference and test it, so a click that arrives after the presenter is
    // gone does nothing.
    engine::Ref<Self> self(static_cast<Self*>(this));
    if (engine::Button* ok = userAlertMsg.uiBtn_Okay.Get(); ok && !okToken_)
        okToken_ = ok->onClick.Add([self] {
            if (self) self->OnUserAlertMsg_Confirm();
        });
    if (engine::Button* cancel = userAlertMsg.uiBtn_Cancel.Get(); cancel && !cancelToken_)
        cancelToken_ = cancel->onClick.Add([self] {
            if (self) self->OnUserAlertMsg_Cancel();
        });
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::OnDestroy() {
    if (engine::Button* ok = userAlertMsg.uiBtn_Okay.Get()) ok->onClick.Remove(okToken_);
    if (engine::Button* cancel = userAlertMsg.uiBtn_Cancel.Get()) cancel->onClick.Remove(cancelToken_);
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::Start() {
    EnsureStarted();
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::EnsureStarted() {
    if (initDone_) return;
    // Set before the steps below, so a step that calls one of the operations does not begin the
    // start-up again.
    initDone_ = true;
    BindButtons();
    ComputeSides();
    userAlertMsg.RecordOkButtonPosition();
    StartOwnParts();
    fieldLines.Clear();
    floatingMsgV.Reset();
    scrollingMsg.layout = Kinds::kTickerLayout;
    scrollingMsg.rightEdgeX = [this] {
        ComputeSides();
        return UICameraSides[static_cast<int>(Kinds::Side::Right)].x;
    };
    // Each ticker line waits for its turn over the field and gives it back when it has crossed.
    scrollingMsg.takeTurn = [this] {
        // Turns are taken in the order they were granted. Moving the id from the deque to
        // tickerId_ marks the line as on its way, which the withdrawal handler in ShowScrollingMsg
        // relies on.
        if (tickerGrants_.empty()) return false;
        tickerId_ = tickerGrants_.front();
        tickerGrants_.pop_front();
        return true;
    };
    scrollingMsg.lineDone = [this] {
        const int id = tickerId_;
        tickerId_ = 0;
        fieldLines.End(id);
    };
    scrollingMsg.Init();
    scrollingMsg.LayoutLine();
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::Update() {
    if (floatingId_ && FloatingLineDone()) {
        // Zeroed before End, so that an id stored while End runs is not wiped out afterwards.
        const int id = floatingId_;
        floatingId_ = 0;
        fieldLines.End(id);  // may put up the next floating line at once
    }
    if (UINotificationMgr::devKeys && engine::Input::GetKeyDown(engine::KeyCode::M))
        ShowScrollingMsg(kDevLine + std::to_string(engine::Random::Range(1, 100)));
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::ShowFloatingMsgV(const std::string& msg, typename Kinds::Style msgStyle) {
    switch (msgStyle) {
        case Kinds::Style::Error: ShowFloatingMsgV(msg, NotifyColors::yellow); return;
        case Kinds::Style::Normal: ShowFloatingMsgV(msg, std::nullopt); return;
    }
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::ShowFloatingMsgV(const std::string& msg,
                                                          std::optional<engine::Color> msgColor) {
    EnsureStarted();
    // The player's latest answer shows within the frame: it restarts the line in place of the one on show
    // (an answer or the word being spelt), and an announcement steps aside when both slots are taken.
    floatingId_ = fieldLines.ShowFloatingNow();
    // The slot's id is already stored, and Update holds on to it until FloatingLineDone reports
    // that the line has finished.
    floatingMsgV.Show(msg, msgColor);
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::ShowSpelling(const std::string& msg, std::optional<engine::Color> msgColor) {
    ShowFloatingMsgV(msg, msgColor);
}

template <class Self, class Kinds>
bool NotificationPresenter<Self, Kinds>::FloatingLineDone() const {
    const engine::GameObject* go = floatingMsgV.FloatingMsgGO.Get();
    // A missing or hidden object counts as done, so a line nobody can see does not hold its slot.
    if (!go || !go->activeSelf()) return true;
    const UITweenPosition* pos = floatingMsgV.tweenPos_FloatingMsgGO.Get();
    const UITweenAlpha* alpha = floatingMsgV.tweenAlpha_FloatingMsgGO.Get();
    // Both tweens must be at rest; a missing one counts as such. While motion is reduced the path
    // tween stays disabled, so the fade alone decides.
    return !(pos && pos->enabled()) && !(alpha && alpha->enabled());
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::ShowUserAlertMsg(const std::string& msg, typename Kinds::Alert alertType,
                                                          const std::string& msgSpriteName) {
    ShowUserAlertMsg(msg, nullptr, nullptr, alertType, msgSpriteName);
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::ShowUserAlertMsg(const std::string& msg, std::function<void()> confirmAction,
                                                          std::function<void()> cancelAction,
                                                          typename Kinds::Alert alertType,
                                                          const std::string& msgSpriteName) {
    EnsureStarted();
    // Counted so that CloseAlert can tell whether an action has put up another alert.
    ++alertShows_;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_Alert, 1.0f, 1.0f);
    userAlertMsg.Show(msg, std::move(confirmAction), std::move(cancelAction), alertType == Kinds::Alert::Once,
                      msgSpriteName);
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::CloseAlert(const std::function<void()>& action) {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
    // If the count is 3 here and the action shows an alert, it becomes 4 and the box is left up.
    // If it is still 3, the box is hidden. Hiding without this check would close the new alert as
    // well.
    const int shows = alertShows_;
    // A copy: the action may open another alert, which replaces the stored callbacks.
    if (std::function<void()> call = action) call();
    // An alert opened by the action stays open.
    if (alertShows_ == shows) DisableUserAlertMsg();
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::OnUserAlertMsg_Confirm() {
    CloseAlert(userAlertMsg.OnConfirm);
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::OnUserAlertMsg_Cancel() {
    CloseAlert(userAlertMsg.OnCancel);
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::DisableUserAlertMsg() {
    userAlertMsg.Hide();
}

template <class Self, class Kinds>
void NotificationPresenter<Self, Kinds>::ShowScrollingMsg(const std::string& msg,
                                                          std::optional<engine::Color> msgColor) {
    EnsureStarted();
    // The text goes into the ticker's own queue, while fieldLines deals only in ids: a grant says
    // that a line may run, not which text it carries.
    scrollingMsg.scrollMsgQueue.push_back({msg, msgColor});
    fieldLines.Ask(
        FieldLines::Channel::Ticker,
        [this](int id) {
            // A grant does not start the line. It is parked here until the ticker collects it
            // through takeTurn.
            tickerGrants_.push_back(id);
            return true;
        },
        {},
        [this](int id) {
            // Not taken up yet: simply withdrawn; on its way: it goes back off the right edge.
            if (auto it = std::find(tickerGrants_.begin(), tickerGrants_.end(), id); it != tickerGrants_.end())
                tickerGrants_.erase(it);
            else if (tickerId_ == id) {
                // The line has lost its turn, so its id is dropped at once; the flag below tells
                // the ticker to take it off.
                tickerId_ = 0;
                scrollingMsg.stepAside = true;
            }
        });
    auto& task = scrollingMsg.tast_ShowScrollMsg;
    // While a task is stored no second one is started, and the new line just joins the queue.
    if (task) return;
    task = std::make_shared<engine::TaskHandle>(this, scrollingMsg.Run());
    // The handler clears the stored task only if it is still the one it was attached to, so a late
    // finish cannot drop a newer task. The raw pointer is only compared, and capturing it instead
    // of the shared pointer keeps the task from owning itself.
    engine::TaskHandle* mine = task.get();
    task->Finished().Add([this, mine](bool) {
        if (scrollingMsg.tast_ShowScrollMsg.get() == mine) scrollingMsg.tast_ShowScrollMsg.reset();
    });
    // Ended at once (no widgets) or could not start (inactive presenter): the next line starts afresh.
    if (!task->Running()) task.reset();
}

template <class Self, class Kinds>
bool NotificationPresenter<Self, Kinds>::IsScreenActive(typename Kinds::Screen activeScreen) {
    const unsigned want = static_cast<unsigned>(activeScreen);
    // With open flags 101 in binary, asking for 100 gives true, but asking for 110 gives false
    // because one of its flags is not set.
    return (static_cast<unsigned>(Kinds::OpenScreens()) & want) == want;
}

template <class Self, class Kinds>
glm::vec3 NotificationPresenter<Self, Kinds>::GetUICameraSide(typename Kinds::Side screenSide) {
    int i = static_cast<int>(screenSide);
    // A side outside the table gives the origin. The call neither starts the presenter nor
    // measures again, so it returns what ComputeSides last stored.
    return (i >= 0 && i < 4) ? UICameraSides[static_cast<size_t>(i)] : glm::vec3(0.0f);
}

// The member bodies are in a source file, so each pairing used elsewhere has to be instantiated
// here; a new presenter without its own line would fail to link.
template class NotificationPresenter<UINotificationMgr, WidgetKitNotices>;
template class NotificationPresenter<UINotificationManager, CanvasNotices>;
