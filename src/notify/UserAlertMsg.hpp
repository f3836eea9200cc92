#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Object.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

// The modal alert box: a message, an icon, OK and (when there is a cancel action) Cancel.
struct UserAlertMsg {
    engine::Ref<engine::GameObject> userAlertMsgGO;
    engine::Ref<engine::Label> label_AlertMsgText;
    engine::Ref<engine::Image> msgSprite;
    engine::Ref<engine::Button> uiBtn_Okay;
    engine::Ref<engine::Button> uiBtn_Cancel;
    std::function<void()> OnConfirm;
    std::function<void()> OnCancel;
    // The OK button's world position when the presenter started.
    glm::vec3 okayBtn_InitialLocalPos{0.0f};

    // Prefix of the preference keys that remember the show-once alerts already shown.
    static constexpr const char* kOnceKeyPrefix = "UINotificationTag";
    static constexpr const char* kDefaultIcon = "msg-alert";

    void RecordOkButtonPosition();
    // Opens the box; a show-once text already shown leaves it closed (text and callbacks still set).
    void Show(const std::string& msg, std::function<void()> confirmAction, std::function<void()> cancelAction,
              bool once, const std::string& msgSpriteName);
    void Hide();
    bool IsOpen() const;

private:
    glm::vec2 okAnchored_{0.0f};
    bool okRecorded_ = false;
};
