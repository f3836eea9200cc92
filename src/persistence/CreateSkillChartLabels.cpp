#include "persistence/CreateSkillChartLabels.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Grid.hpp"
#include "gameplay/SkillChartLabelType.hpp"
#include "persistence/D.hpp"
#include "persistence/SkillChartController.hpp"
#include "persistence/SkillChartLabel.hpp"
#include "persistence/kPrefs.hpp"
#include "util/kTween.hpp"

void CreateSkillChartLabels::Awake() {
    if (built_) return;
    built_ = true;
    highestDistinctWordLengthCount = SkillChartController::HighestCount();
    engine::Grid* grid = uiGrid.Get();
    if (!grid || !rowTemplate.valid()) {
        engine::Log::Warning("CreateSkillChartLabels: no row template or grid; the chart stays empty");
        return;
    }
    for (int i = 0; i < static_cast<int>(SkillChartLabelType::ENUM_SIZE); ++i) {
        const auto type = static_cast<SkillChartLabelType>(i);
        const int count = kPrefs::GetInt(D::Keys::WordStats::DistinctLengthWordsCountKey(SkillChartNumber(type)), 0);
        engine::GameObject* row = engine::Instantiate(rowTemplate, grid->transform());
        auto* label = row ? row->GetComponent<SkillChartLabel>() : nullptr;
        if (!label) continue;
        std::string name(ToString(type));
        std::replace(name.begin(), name.end(), '_', ' ');
        const float target = highestDistinctWordLengthCount > 0
                                 ? kTween::LerpMinMaxValuePair(static_cast<float>(count), 0.0f,
                                                               static_cast<float>(highestDistinctWordLengthCount), 0, 1)
                                 : 0.0f;
        label->Show(name, count, target, kBarSeconds);
    }
}
