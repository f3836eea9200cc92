#pragma once
#include <array>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/render/RenderContext.hpp"
#include "notify/AlertType.hpp"
#include "notify/FieldLines.hpp"
#include "notify/FloatingMsgV.hpp"
#include "notify/MsgStyleType.hpp"
#include "notify/ScreenSide.hpp"
#include "notify/ScrollingMsg.hpp"
#include "notify/UserAlertMsg.hpp"
#include "persistence/D.hpp"
#include "util/Singleton.hpp"

// The enumerations, the open-screen flags and the ticker layout of one interface generation.
template <class AlertT, class StyleT, class ScreenT, class SideT, const ScreenT& openScreens,
          ScrollingMsg::Layout tickerLayout>
struct NoticeKinds {
    using Alert = AlertT;
    using Style = StyleT;
    using Screen = ScreenT;
    using Side = SideT;
    static ScreenT OpenScreens() { return openScreens; }
    static constexpr ScrollingMsg::Layout kTickerLayout = tickerLayout;
};

// The widget kit sizes a ticker line to the label's printed size in whole units, the canvas to the
// text's preferred size.
using WidgetKitNotices = NoticeKinds<AlertType, MsgStyleType, UIActiveScreen, ScreenSide, D::GameUIActiveScreen,
                                     ScrollingMsg::Layout::Printed>;
using CanvasNotices = NoticeKinds<AlertType2, MsgStyleType2, UIActiveScreen2, ScreenSide2, D::GameUIActiveScreen2,
                                  ScrollingMsg::Layout::Preferred>;

// What both notification presenters do alike: the vertical floating line, the alert box, the ticker,
// the open-screen flags, the side table and the developer key. Each presenter adds its own parts
// (the widget kit's toast and horizontal line, the canvas's toast copies) and says where the edges
// of its view are. Operations may be called before the presenter has started (from other
// components' creation or start hooks): the first call does the start-up first.
template <class Self, class Kinds>
class NotificationPresenter : public Singleton<Self> {
public:
    static constexpr const char* UINotificationTag = UserAlertMsg::kOnceKeyPrefix;
    static constexpr const char* defaultAlertSpriteName = UserAlertMsg::kDefaultIcon;
    // Midpoints of the left, top, right and bottom edges of the view, in the interface root's coordinates.
    static inline std::array<glm::vec3, 4> UICameraSides{};

    UserAlertMsg userAlertMsg;
    FloatingMsgV floatingMsgV;
    ScrollingMsg scrollingMsg;
    // At most two lines over the field at once; the others wait their turn.
    FieldLines fieldLines;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Error draws yellow, Normal white; any other value shows nothing.
    void ShowFloatingMsgV(const std::string& msg, typename Kinds::Style msgStyle);
    // White when no colour is given. An answer to the player: shows at once, in place of the floating
    // line on show (an announcement steps aside when both slots over the field are taken).
    void ShowFloatingMsgV(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);
    // A line being spelt out (the player's word as it stands, a hint letter by letter): shown as an answer
    // is, at once and in place of the floating line on show.
    void ShowSpelling(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);
    void ShowUserAlertMsg(const std::string& msg, typename Kinds::Alert alertType, const std::string& msgSpriteName = "");
    // Without a cancel action the box has only OK, centred.
    void ShowUserAlertMsg(const std::string& msg, std::function<void()> confirmAction,
                          std::function<void()> cancelAction, typename Kinds::Alert alertType,
                          const std::string& msgSpriteName = "");
    void OnUserAlertMsg_Confirm();
    void OnUserAlertMsg_Cancel();
    void DisableUserAlertMsg();
    // Queues a ticker line; yellow when no colour is given.
    void ShowScrollingMsg(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);

    // Every flag of activeScreen is set among the open screens (None: always).
    static bool IsScreenActive(typename Kinds::Screen activeScreen);
    static glm::vec3 GetUICameraSide(typename Kinds::Side screenSide);

    // The start-up steps, once; Start and every operation call it.
    void EnsureStarted();
    bool presenterStarted() const { return initDone_; }

protected:
    // Fills UICameraSides from the presenter's view; asked again for each ticker line, so a resized
    // window lays the next line out right.
    virtual void ComputeSides() = 0;
    // The start-up of the presenter's own parts.
    virtual void StartOwnParts() {}

private:
    // OK and Cancel call the presenter (once, whichever of Awake and the start-up comes first).
    void BindButtons();
    // The floating line on show has risen and faded.
    bool FloatingLineDone() const;
    void CloseAlert(const std::function<void()>& action);

    bool initDone_ = false;
    int alertShows_ = 0;
    int okToken_ = 0, cancelToken_ = 0;
    int floatingId_ = 0;            // the floating line on show, 0 when none
    int tickerId_ = 0;              // the ticker line running, 0 when none
    std::deque<int> tickerGrants_;  // ticker lines given their turn, not yet taken up by the ticker
};
