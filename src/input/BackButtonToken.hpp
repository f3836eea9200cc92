#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}
class BackButtonMgr;

// Marks a screen that the back key closes: names the operation (registered with the engine's method
// registry) that a back press runs while this screen is the last one shown.
class BackButtonToken : public engine::Component {
public:
    static constexpr double kPushDelay = 0.2;  // seconds of game time after the screen shows

    engine::Ref<engine::GameObject> refGO;
    std::string monoComponentName;
    std::string methodName;
    engine::Ref<BackButtonMgr> backButtonMgr;
    // Scene-editor choice lists only.
    int selectedMethodIndex = 0;
    int selectedMonoScriptIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Runs the operation, then onSuccess; on a missing object, component or operation logs and runs
    // neither. Returns whether the operation ran.
    bool OnPressBackButton(const std::function<void()>& onSuccess);

private:
    engine::Routine PushLater();
};
