#include "gameplay/GameHUD2.hpp"

#include "engine/ui/Label.hpp"
#include "util/kUtility.hpp"

void GameHUD2::Show(const std::string& selectedWord, int score, int coins, float playSeconds) {
    // Formatted only when what it shows changes: the clock once a second, the figures when they do.
    if (const long long second = kUtility::ClockSeconds(playSeconds); second != shownSecond_) {
        shownSecond_ = second;
        if (engine::Label* l = m_TimeText.Get()) l->SetText(kUtility::FromSecondsToHHMMSS(playSeconds));
    }
    if (engine::Label* l = m_SelectedWord.Get()) l->SetText(selectedWord);
    if (score != shownScore_) {
        shownScore_ = score;
        if (engine::Label* l = m_Score.Get()) l->SetText(std::to_string(score));
    }
    if (coins != shownCoins_) {
        shownCoins_ = coins;
        if (engine::Label* l = m_Coins.Get()) l->SetText(std::to_string(coins));
    }
}
