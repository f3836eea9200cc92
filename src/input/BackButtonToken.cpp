/*
 * Puts this token on the manager's stack a moment after its object is enabled and takes it off on
 * disable. In between, the manager can call OnPressBackButton, which finds a component and method
 * by name and runs it.
 */
#include "input/BackButtonToken.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "input/BackButtonMgr.hpp"

void BackButtonToken::Awake() { backButtonMgr = engine::Ref<BackButtonMgr>(BackButtonMgr::I()); }

void BackButtonToken::OnEnable() { StartRoutine(PushLater()); }

engine::Routine BackButtonToken::PushLater() {
    co_await engine::Wait(kPushDelay);
    // The reference is read again after the wait, because the manager may be gone by then.
    if (BackButtonMgr* mgr = backButtonMgr.Get()) mgr->PushToken(this);
}

void BackButtonToken::OnDisable() {
    if (BackButtonMgr* mgr = backButtonMgr.Get()) mgr->PopToken(this);
}

bool BackButtonToken::OnPressBackButton(const std::function<void()>& onSuccess) {
    engine::GameObject* target = refGO.Get();
    if (!target) {
        engine::Log::Info(" Reference GO Missing!!");
        return false;
    }
    engine::Component* component = target->GetComponentByName(monoComponentName);
    if (!component) {
        engine::Log::Infof("Component {} is missing on {}", monoComponentName, target->name());
        return false;
    }
    if (!engine::MethodRegistry::Has(monoComponentName, methodName)) {
        engine::Log::Infof("Method {} is missing on {}", methodName, monoComponentName);
        return false;
    }
    engine::MethodRegistry::Invoke(*component, methodName);
    // Reached only once every lookup has succeeded, so a failed press leaves the token on the
    // manager's stack.
    if (onSuccess) onSuccess();
    engine::Log::Info("Method invoked");
    return true;
}
