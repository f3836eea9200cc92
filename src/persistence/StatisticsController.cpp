#include "persistence/StatisticsController.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/ui/Label.hpp"
#include "persistence/DailyRecords.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "util/kUtility.hpp"

namespace {
void Put(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}
}  // namespace

void StatisticsController::Awake() {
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
    const auto best = DailyRecords::BestScores();
    for (size_t i = 0; i < m_Best.size(); ++i) {
        const bool has = i < best.size();
        Put(m_Best[i].score, has ? std::to_string(i + 1) + ".  " + std::to_string(best[i].score) : "");
        Put(m_Best[i].word, has ? best[i].longestWord : "");
        Put(m_Best[i].date, has ? best[i].date : "");
    }
    if (engine::Label* l = m_BestEmpty.Get()) l->gameObject()->SetActive(best.empty());
}

void StatisticsController::HideStatisticsMenu() { gameObject()->SetActive(false); }
