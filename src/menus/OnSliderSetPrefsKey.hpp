#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

// Keeps the slider on its own object in a float preference key and, when asked, calls a named
// operation (engine::MethodRegistry) after every change.
class OnSliderSetPrefsKey : public engine::Component {
public:
    std::string prefsKeyToSet;
    bool invokeMethod = false;
    engine::Ref<engine::GameObject> refGO;
    std::string monoComponentName;
    std::string methodName;
    engine::Ref<engine::Slider> slider;

    void Start() override;
    void OnDestroy() override;
    void OnSliderValueChange();

private:
    int token_ = 0;
};
