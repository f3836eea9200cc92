#pragma once
#include "engine/core/Component.hpp"

// On a skip button: whenever it is enabled, a level that is not Unlocked (already skipped, finished,
// or locked) cannot be skipped, so the button is disabled and its label greyed.
class ButtonLevelSkip : public engine::Component {
public:
    void OnEnable() override;
};
