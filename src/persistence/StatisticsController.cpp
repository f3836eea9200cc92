/*
 * Shows a snapshot of the player's figures. Awake copies the statistics into the component and
 * Start formats that copy into the labels, so Awake must have run before Start, and nothing here
 * refreshes the texts afterwards.
 */
#include "persistence/StatisticsController.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/ui/Label.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "util/kUtility.hpp"

namespace {
// A label that is not set is skipped, so the remaining figures still appear.
void Put(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}
}  // namespace

void StatisticsController::Awake() {
    // The static initialiser runs once per process, so further panels waking up do not register
    // the method again.
    static const bool registered = [] {
        engine::MethodRegistry::Register<StatisticsController>("StatisticsController", "HideStatisticsMenu",
                                                               &StatisticsController::HideStatisticsMenu);
        return true;
    }();
    (void)registered;
    statistics = PlayerPrefsManager::GetVornelStatistics();
}

void StatisticsController::Start() {
    const auto& last = statistics.LastGameStatsticsData();
    const auto& life = statistics.LifeTimeStatistics();
    Put(m_LastGameScore, std::to_string(last.Score()));
    Put(m_LastGameTime, kUtility::FromSecondsToHHMMSS(last.Time()));
    Put(m_LastGameCorrectWord, std::to_string(last.CorrectWords()));
    Put(m_LifeTimeScore, std::to_string(life.Score()));
    Put(m_LifeTimeTime, kUtility::FromSecondsToHHMMSS(life.Time()));
    Put(m_TotalGame, std::to_string(life.TotalGames()));
}

// Deactivates the whole object without destroying it, so the copied statistics stay in place.
void StatisticsController::HideStatisticsMenu() { gameObject()->SetActive(false); }
