#pragma once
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
};
