#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"

namespace engine {
class Grid;
}

// The older achievement panel: one AchievementLabel row per achievement, in order, in the grid.
class CreateAchieveLabels : public engine::Component {
public:
    engine::Template rowTemplate;  // carries an AchievementLabel
    engine::Ref<engine::Grid> uiGrid;

    void Awake() override;

private:
    bool built_ = false;
};
