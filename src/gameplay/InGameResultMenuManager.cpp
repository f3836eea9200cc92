#include "gameplay/InGameResultMenuManager.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"

void InGameResultMenuManager::SetBestScore(int bestScore, bool isNewBest) {
    if (engine::Label* l = m_BestScoreText.Get()) l->SetText("Best " + std::to_string(bestScore));
    if (engine::Label* l = m_NewBestText.Get()) l->gameObject()->SetActive(isNewBest);
}
