#pragma once
#include <string>

#include "gameplay/InGameStatsMenuBase.hpp"

// The result menu's figures of the game just lost: score, coins, play time, and the counts of
// accepted and rejected words.
class InGameResultMenuManager : public InGameStatsMenuBase {
public:
    // Optional: the best score, and the notice shown when this game set it.
    engine::Ref<engine::Label> m_BestScoreText;
    engine::Ref<engine::Label> m_NewBestText;

    void SetGameResultStats(const GameStatsModel& gameStats) { FillStats(gameStats); }
    void SetBestScore(int bestScore, bool isNewBest);

    // Optional: the title, the lines about the deal (its date and code, a challenger's score).
    engine::Ref<engine::Label> m_TitleText;
    engine::Ref<engine::Label> m_DealText;
    void SetDeal(const std::string& title, const std::string& lines, const std::string& code);
    // The code the card shows.
    const std::string& Code() const { return code_; }

private:
    std::string code_;
};
