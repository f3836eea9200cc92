#pragma once
#include "engine/core/Component.hpp"

// Copies the theme button's state colours onto the button of its own object.
class GetThemeButton : public engine::Component {
public:
    bool getBtnColor = true;
    void Awake() override;
};
