#include "util/kInvokeMethod.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/MethodRegistry.hpp"

void kInvokeMethod::Awake() {
    if (invokeIn == OnAwake) Begin();
}

void kInvokeMethod::Start() {
    if (invokeIn == OnStart) Begin();
}

void kInvokeMethod::OnEnable() {
    if (invokeIn == OnEnabled) Begin();
}

void kInvokeMethod::Begin() {
    // Enabled again while a repeating run still waits: one run at a time.
    if (running_) StopRoutine(running_);
    running_ = 0;
    // A repeat calls at once; a target that is missing now ends it before any routine starts.
    if (loopMode == LoopMode::Repeat && !CallTarget()) return;
    running_ = StartRoutine(Run());
}

bool kInvokeMethod::CallTarget() {
    engine::GameObject* go = refGO.Get();
    if (!go) {
        engine::Log::Error(" Reference GO Missing!!");
        return false;
    }
    engine::Component* target = go->GetComponentByName(monoComponentName);
    if (!target) {
        engine::Log::Errorf("Component '{}' is missing on '{}'", monoComponentName, go->name());
        return false;
    }
    if (!engine::MethodRegistry::Has(monoComponentName, methodName)) {
        engine::Log::Error("Method is null!");
        return false;
    }
    return engine::MethodRegistry::Invoke(*target, methodName);
}

engine::Routine kInvokeMethod::Run() {
    if (loopMode == LoopMode::Repeat) {
        while (true) {
            co_await engine::Wait(delay);
            if (!isActiveAndEnabled() || !CallTarget()) break;
        }
    } else {
        co_await engine::Wait(delay);
        CallTarget();
    }
    running_ = 0;
}
