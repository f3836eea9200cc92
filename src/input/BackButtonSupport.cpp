/*
 * Polls the back key on every update and calls a method chosen by name. The object reference is
 * resolved first, then the component, then the registered method, and the first of these that
 * fails logs its own message and returns false.
 */
#include "input/BackButtonSupport.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/input/Input.hpp"

void BackButtonSupport::Update() {
    if (engine::Input::GetKeyDown(engine::kBackKey)) OnBackPressed();
}

bool BackButtonSupport::OnBackPressed() {
    engine::GameObject* target = classRefGO.Get();
    if (!target || className.empty() || methodToCall.empty()) {
        engine::Log::Info(" Reference Missing!!");
        return false;
    }
    // As the token does: a name that does not exist logs and calls nothing.
    engine::Component* component = target->GetComponentByName(className);
    if (!component) {
        engine::Log::Infof("Component {} is missing on {}", className, target->name());
        return false;
    }
    // Asked before Invoke so that a missing method is logged with its name and class.
    if (!engine::MethodRegistry::Has(className, methodToCall)) {
        engine::Log::Infof("Method {} is missing on {}", methodToCall, className);
        return false;
    }
    return engine::MethodRegistry::Invoke(*component, methodToCall);
}
