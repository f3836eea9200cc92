#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

// Calls an argument-less operation, by component name and operation name (engine::MethodRegistry),
// on another scene object: once after a delay, or repeatedly while this component is active.
class kInvokeMethod : public engine::Component {
public:
    enum InvokeIn { OnAwake = 0, OnStart = 1, OnEnabled = 2 };
    enum class LoopMode { Once = 0, Repeat = 1 };

    engine::Ref<engine::GameObject> refGO;
    int invokeIn = OnStart;
    LoopMode loopMode = LoopMode::Once;
    float delay = 0;
    std::string monoComponentName;
    std::string methodName;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // One call of the target now; false (with a log line) when the object, the component or the
    // operation is missing.
    bool CallTarget();

private:
    void Begin();
    engine::Routine Run();
    engine::RoutineId running_ = 0;
};
