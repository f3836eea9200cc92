#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"

namespace engine {
class Grid;
}

// The older skill chart: for each word length 3 to 15 a SkillChartLabel row in the grid, its bar
// relative to the largest count, as the newer chart computes it.
class CreateSkillChartLabels : public engine::Component {
public:
    static constexpr float kBarSeconds = 1.0f;

    engine::Template rowTemplate;  // carries a SkillChartLabel
    engine::Ref<engine::Grid> uiGrid;
    int highestDistinctWordLengthCount = 0;

    void Awake() override;

private:
    bool built_ = false;
};
