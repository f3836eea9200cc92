#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Routine.hpp"
#include "engine/render/RenderContext.hpp"
#include "notify/AlertType.hpp"
#include "notify/FloatingMsgH.hpp"
#include "notify/FloatingMsgV.hpp"
#include "notify/MsgStyleType.hpp"
#include "notify/ScreenSide.hpp"
#include "notify/ScrollingMsg.hpp"
#include "notify/ToastMsg.hpp"
#include "notify/UserAlertMsg.hpp"
#include "persistence/D.hpp"
#include "util/Singleton.hpp"

// The presenter of the widget kit interface: floating lines, the ticker, the toast and the alert box.
// Its operations may be called before it has started (from other components' creation or start hooks):
// the first call does its start-up first.
class UINotificationMgr : public Singleton<UINotificationMgr> {
public:
    static constexpr const char* UINotificationTag = UserAlertMsg::kOnceKeyPrefix;
    static constexpr const char* defaultAlertSpriteName = UserAlertMsg::kDefaultIcon;
    // The developer keys (M queues a test line on the ticker); the program sets it from --dev.
    static inline bool devKeys = false;
    // Midpoints of the left, top, right and bottom edges of the view, in the interface root's coordinates.
    static inline std::array<glm::vec3, 4> UICameraSides{};

    UserAlertMsg userAlertMsg;
    ToastMsg toastMsg;
    FloatingMsgH floatingMsgH;
    FloatingMsgV floatingMsgV;
    ScrollingMsg scrollingMsg;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Error draws yellow, Normal white; any other value shows nothing.
    void ShowFloatingMsgV(const std::string& msg, MsgStyleType msgStyle);
    // White when no colour is given.
    void ShowFloatingMsgV(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);
    // Dropped (and logged) while another one is still on its way.
    void ShowFloatingMsgH(const std::string& msg);
    void ShowToastMsg(const std::string& msg);
    void ShowUserAlertMsg(const std::string& msg, AlertType alertType, const std::string& msgSpriteName = "");
    // Without a cancel action the box has only OK, centred.
    void ShowUserAlertMsg(const std::string& msg, std::function<void()> confirmAction,
                          std::function<void()> cancelAction, AlertType alertType,
                          const std::string& msgSpriteName = "");
    void OnUserAlertMsg_Confirm();
    void OnUserAlertMsg_Cancel();
    void DisableUserAlertMsg();
    // Queues a ticker line; yellow when no colour is given.
    void ShowScrollingMsg(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);

    // Every flag of activeScreen is set among the open screens (None: always).
    static bool IsScreenActive(UIActiveScreen activeScreen);
    static glm::vec3 GetUICameraSide(ScreenSide screenSide);

    // The start-up steps, once; Start and every operation call it.
    void EnsureStarted();
    bool presenterStarted() const { return initDone_; }

private:
    // OK and Cancel call the presenter (once, whichever of Awake and the start-up comes first).
    void BindButtons();
    engine::Routine FloatingMsgHSequence(std::string msg);
    engine::Routine ToastSequence(std::string msg);
    void CloseAlert(const std::function<void()>& action);
    void ComputeCameraSides();

    bool initDone_ = false;
    int alertShows_ = 0;
    int okToken_ = 0, cancelToken_ = 0;
};
