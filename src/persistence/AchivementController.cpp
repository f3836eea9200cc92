/*
 * Builds the panel's rows once, numbering them from 0 up to ENUM_SIZE, which is itself excluded.
 */
#include "persistence/AchivementController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "gameplay/AchievementType.hpp"
#include "persistence/AchivementLabel2.hpp"

void AchivementController::Awake() {
    if (built_) return;
    // Set before the checks, so a call that finds no template or container is not retried later.
    built_ = true;
    engine::Transform* container = m_Cotentainer.Get();
    if (!container || !rowTemplate.valid()) {
        engine::Log::Warning("AchivementController: no row template or container; the panel stays empty");
        return;
    }
    for (int i = 0; i < static_cast<int>(AchievementType::ENUM_SIZE); ++i) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, container);
        if (!row) continue;
        // The row's Start reads this index for its name and key, so it has to be set first.
        if (auto* label = row->GetComponent<AchivementLabel2>()) label->achieveIndex = i;
    }
}
