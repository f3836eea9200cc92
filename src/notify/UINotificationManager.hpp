#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/RenderContext.hpp"
#include "notify/AlertType.hpp"
#include "notify/CanvasData.hpp"
#include "notify/FloatingMsgV.hpp"
#include "notify/MsgStyleType.hpp"
#include "notify/ScreenSide.hpp"
#include "notify/ScrollingMsg.hpp"
#include "notify/UserAlertMsg.hpp"
#include "persistence/D.hpp"
#include "util/Singleton.hpp"

namespace engine {
class Canvas;
}

// The presenter of the canvas interface. The game uses its toasts; its other operations mirror the
// widget kit presenter's. Like that one, it does its start-up on the first call if it has not started.
class UINotificationManager : public Singleton<UINotificationManager> {
public:
    static constexpr const char* UINotificationTag = UserAlertMsg::kOnceKeyPrefix;
    static constexpr const char* defaultAlertSpriteName = UserAlertMsg::kDefaultIcon;
    // Filled from the canvas's extent when the presenter starts.
    static inline std::array<glm::vec3, 4> UICameraSides{};

    engine::Ref<engine::Canvas> m_Canvas;
    // One toast; each ShowToast makes a copy of its own under the presenter.
    engine::Template m_ToastGo;
    FloatingMsgV floatingMsgV;
    ScrollingMsg scrollingMsg;
    UserAlertMsg userAlertMsg;
    CanvasData m_CanvasData;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowToast(const std::string& msg);
    void ShowFloatingMsgV(const std::string& msg, MsgStyleType2 msgStyle);
    void ShowFloatingMsgV(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);
    void ShowUserAlertMsg(const std::string& msg, AlertType2 alertType, const std::string& msgSpriteName = "");
    void ShowUserAlertMsg(const std::string& msg, std::function<void()> confirmAction,
                          std::function<void()> cancelAction, AlertType2 alertType,
                          const std::string& msgSpriteName = "");
    void OnUserAlertMsg_Confirm();
    void OnUserAlertMsg_Cancel();
    void DisableUserAlertMsg();
    void ShowScrollingMsg(const std::string& msg, std::optional<engine::Color> msgColor = std::nullopt);

    // Tests the canvas interface's own open-screen flags, which nothing sets: only None is true.
    static bool IsScreenActive(UIActiveScreen2 activeScreen);
    static glm::vec3 GetUICameraSide(ScreenSide2 screenSide);

    void EnsureStarted();
    bool presenterStarted() const { return initDone_; }

private:
    // OK and Cancel call the presenter (once, whichever of Awake and the start-up comes first).
    void BindButtons();
    void CloseAlert(const std::function<void()>& action);
    void ComputeCanvasData();

    bool initDone_ = false;
    int alertShows_ = 0;
    int okToken_ = 0, cancelToken_ = 0;
};
