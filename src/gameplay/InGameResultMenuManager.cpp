/*
 * Adds the best score and the deal's texts to the result menu; the common figures come from
 * FillStats in the base.
 */
#include "gameplay/InGameResultMenuManager.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "settings/Language.hpp"

void InGameResultMenuManager::SetBestScore(int bestScore, bool isNewBest) {
    if (engine::Label* l = m_BestScoreText.Get()) l->SetText(TrF("Best {0}", bestScore));
    // Set both ways, so a notice from an earlier result is hidden again.
    if (engine::Label* l = m_NewBestText.Get()) l->gameObject()->SetActive(isNewBest);
}

void InGameResultMenuManager::SetDeal(const std::string& title, const std::string& lines, const std::string& code) {
    // Kept even when no label is linked, so Code() works regardless.
    code_ = code;
    if (engine::Label* l = m_TitleText.Get()) l->SetText(title);
    if (engine::Label* l = m_DealText.Get()) l->SetText(lines);
}
