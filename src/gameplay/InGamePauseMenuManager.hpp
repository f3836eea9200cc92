#pragma once
#include "gameplay/InGameStatsMenuBase.hpp"

// The pause menu's figures: score, coins, play time, and the counts of accepted and rejected words.
class InGamePauseMenuManager : public InGameStatsMenuBase {
public:
    void SetPauseGameStats(const GameStatsModel& gameStats) { FillStats(gameStats); }
};
