#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}
class GameStatsModel;

// The result menu's figures of the game just lost: score, coins, play time, and the counts of
// accepted and rejected words.
class InGameResultMenuManager : public engine::Component {
public:
    engine::Ref<engine::Label> m_ScoreText;
    engine::Ref<engine::Label> m_CoinText;
    engine::Ref<engine::Label> m_TimeText;
    // Optional: the word counts, where the menu shows them.
    engine::Ref<engine::Label> m_CorrectWordsText;
    engine::Ref<engine::Label> m_IncorrectWordsText;
    // Optional: the best score, and the notice shown when this game set it.
    engine::Ref<engine::Label> m_BestScoreText;
    engine::Ref<engine::Label> m_NewBestText;

    void SetGameResultStats(const GameStatsModel& gameStats);
    void SetBestScore(int bestScore, bool isNewBest);
};
