/*
 * Builds the skill chart once from the stored word counters. Awake finds the largest counter, Rows
 * turns each word length into a name, a count and a share of that largest counter, and each result
 * fills one copy of the row template. HighestCount and Rows are static and touch no component, so
 * the figures can be had without a chart.
 */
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
#include "settings/Language.hpp"

int SkillChartController::HighestCount() {
    int highest = 0;
    // Fetched once for the whole loop, so that an app without a store logs one error line and not
    // one per length.
    engine::PreferenceStore* store = kPrefs::Store();
    if (!store) return 0;
    for (int n = 1; n <= D::Keys::WordStats::MaxWordLength; ++n) {
        const std::string key = D::Keys::WordStats::DistinctLengthWordsCountKey(n);
        if (store->HasKey(key)) highest = std::max(highest, store->GetInt(key, 0));
    }
    return highest;
}

std::vector<SkillChartController::Row> SkillChartController::Rows(int highest) {
    std::vector<Row> rows;
    // Walks the enum by number, which relies on its values running from 0 up to ENUM_SIZE without
    // gaps.
    for (int i = 0; i < static_cast<int>(SkillChartLabelType::ENUM_SIZE); ++i) {
        const auto type = static_cast<SkillChartLabelType>(i);
        Row r;
        r.count = kPrefs::GetInt(D::Keys::WordStats::DistinctLengthWordsCountKey(SkillChartNumber(type)), 0);
        // The English names read " 3 letter word", as the type's name with blanks for underscores.
        r.name = TrF(" {0} letter word", SkillChartNumber(type));
        // Maps 0..highest onto 0..1: a count of 5 with a highest of 20 gives 0.25. With no words
        // counted the range would be empty, so the bar is set to 0 directly.
        r.bar = highest > 0 ? kTween::LerpMinMaxValuePair(static_cast<float>(r.count), 0.0f, static_cast<float>(highest), 0, 1)
                            : 0.0f;
        rows.push_back(std::move(r));
    }
    return rows;
}

void SkillChartController::Awake() {
    // A second run would add a second set of rows. The flag is set before the checks below, so a
    // chart without its template or container warns once and is not tried again.
    if (built_) return;
    built_ = true;
    highestDistinctWordLengthCount = HighestCount();
    engine::Transform* container = m_ContainerTransform.Get();
    if (!container || !rowTemplate.valid()) {
        engine::Log::Warning("SkillChartController: no row template or container; the chart stays empty");
        return;
    }
    for (const Row& r : Rows(highestDistinctWordLengthCount)) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, container);
        // A row that could not be made, or that carries no SkillChartLabel2, is skipped and the
        // others are still filled.
        if (auto* label = row ? row->GetComponent<SkillChartLabel2>() : nullptr)
            label->Show(r.name, r.count, r.bar, kBarSeconds);
    }
}
