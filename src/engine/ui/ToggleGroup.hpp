#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, clicking the one that is on keeps it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Toggles join through Toggle::SetGroup.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Turns every other member off.
    void NotifyToggleOn(Toggle* on);
    Toggle* activeToggle() const;
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
