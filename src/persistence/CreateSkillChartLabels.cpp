/*
 * Builds the chart once, on waking: the highest count is fetched first because the rows are
 * computed from it, then each row is made from the template under the grid and its label is given
 * the row's figures.
 */
#include "persistence/CreateSkillChartLabels.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Grid.hpp"
#include "persistence/SkillChartController.hpp"
#include "persistence/SkillChartLabel.hpp"

void CreateSkillChartLabels::Awake() {
    // built_ is set before the grid and template are checked, so a call that finds either missing
    // still uses up the single attempt.
    if (built_) return;
    built_ = true;
    highestDistinctWordLengthCount = SkillChartController::HighestCount();
    engine::Grid* grid = uiGrid.Get();
    if (!grid || !rowTemplate.valid()) {
        engine::Log::Warning("CreateSkillChartLabels: no row template or grid; the chart stays empty");
        return;
    }
    // The bars are computed as the newer chart's are.
    for (const SkillChartController::Row& r : SkillChartController::Rows(highestDistinctWordLengthCount)) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, grid->transform());
        // A row that was not created, or that carries no label component, is passed over and the
        // remaining rows are still built.
        if (auto* label = row ? row->GetComponent<SkillChartLabel>() : nullptr)
            label->Show(r.name, r.count, r.bar, kBarSeconds);
    }
}
