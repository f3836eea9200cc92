#include "persistence/SkillChartController.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "gameplay/SkillChartLabelType.hpp"
#include "persistence/D.hpp"
#include "persistence/SkillChartLabel2.hpp"
#include "persistence/kPrefs.hpp"
#include "util/kTween.hpp"

int SkillChartController::HighestCount() {
    int highest = 0;
    engine::PreferenceStore* store = kPrefs::Store();
    if (!store) return 0;
    for (int n = 1; n <= D::Keys::WordStats::MaxWordLength; ++n) {
        const std::string key = D::Keys::WordStats::DistinctLengthWordsCountKey(n);
        if (store->HasKey(key)) highest = std::max(highest, store->GetInt(key, 0));
    }
    return highest;
}

void SkillChartController::Awake() {
    if (built_) return;
    built_ = true;
    highestDistinctWordLengthCount = HighestCount();
    engine::Transform* container = m_ContainerTransform.Get();
    if (!container || !rowTemplate.valid()) {
        engine::Log::Warning("SkillChartController: no row template or container; the chart stays empty");
        return;
    }
    for (int i = 0; i < static_cast<int>(SkillChartLabelType::ENUM_SIZE); ++i) {
        const auto type = static_cast<SkillChartLabelType>(i);
        const int length = SkillChartNumber(type);
        const int count = kPrefs::GetInt(D::Keys::WordStats::DistinctLengthWordsCountKey(length), 0);
        engine::GameObject* row = engine::Instantiate(rowTemplate, container);
        auto* label = row ? row->GetComponent<SkillChartLabel2>() : nullptr;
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
