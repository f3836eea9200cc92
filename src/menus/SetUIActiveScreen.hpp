#pragma once
#include "engine/core/Component.hpp"
#include "persistence/D.hpp"

// Marks its object as an open in-game or alert screen in D::GameUIActiveScreen while it is enabled.
class SetUIActiveScreen : public engine::Component {
public:
    UIActiveScreen curUIActiveScreen = UIActiveScreen::None;
    void OnEnable() override;
    void OnDisable() override;
};
