/*
 * Builds the older panel's rows once, under the grid's transform, giving each label the number of
 * its achievement.
 */
#include "persistence/CreateAchieveLabels.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Grid.hpp"
#include "gameplay/AchievementType.hpp"
#include "persistence/AchievementLabel.hpp"

void CreateAchieveLabels::Awake() {
    if (built_) return;
    // Set even when the check below fails, so a later call will not try again.
    built_ = true;
    engine::Grid* grid = uiGrid.Get();
    if (!grid || !rowTemplate.valid()) {
        engine::Log::Warning("CreateAchieveLabels: no row template or grid; the panel stays empty");
        return;
    }
    for (int i = 0; i < static_cast<int>(AchievementType::ENUM_SIZE); ++i) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, grid->transform());
        // A row that could not be made is skipped, and the later rows still keep their own
        // numbers.
        if (!row) continue;
        if (auto* label = row->GetComponent<AchievementLabel>()) label->achieveIndex = i;
    }
}
