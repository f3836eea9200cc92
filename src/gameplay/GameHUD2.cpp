#include "gameplay/GameHUD2.hpp"

#include "engine/ui/Label.hpp"
#include "util/kUtility.hpp"

void GameHUD2::Show(const std::string& selectedWord, int score, int coins, float playSeconds) {
    if (engine::Label* l = m_TimeText.Get()) l->SetText(kUtility::FromSecondsToHHMMSS(playSeconds));
    if (engine::Label* l = m_SelectedWord.Get()) l->SetText(selectedWord);
    if (engine::Label* l = m_Score.Get()) l->SetText(std::to_string(score));
    if (engine::Label* l = m_Coins.Get()) l->SetText(std::to_string(coins));
}
