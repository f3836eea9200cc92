#pragma once
#include "gameplay/InGameStatsMenuBase.hpp"

// The result menu's figures of the game just lost: score, coins, play time, and the counts of
// accepted and rejected words.
class InGameResultMenuManager : public InGameStatsMenuBase {
public:
    void SetGameResultStats(const GameStatsModel& gameStats) { FillStats(gameStats); }
};
