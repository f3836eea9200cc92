#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Toggle;
}

// Keeps the toggle on its own object in a boolean preference key ("True" / "False").
class OnToggleSetPrefsKey : public engine::Component {
public:
    std::string prefsKeyToSet;
    engine::Ref<engine::Toggle> toggle;

    void Awake() override;
    void OnDestroy() override;
    void OnToggleValueChange();

private:
    int token_ = 0;
};
