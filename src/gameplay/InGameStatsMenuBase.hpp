#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}
class GameStatsModel;

// What the pause and the result menu share: the labels of a game's figures and how they are filled.
class InGameStatsMenuBase : public engine::Component {
public:
    engine::Ref<engine::Label> m_ScoreText;
    engine::Ref<engine::Label> m_CoinText;
    engine::Ref<engine::Label> m_TimeText;
    // Optional: the word counts, where the menu shows them.
    engine::Ref<engine::Label> m_CorrectWordsText;
    engine::Ref<engine::Label> m_IncorrectWordsText;

protected:
    // Score and coins in decimal, the play time as the clock text, the word counts in decimal.
    void FillStats(const GameStatsModel& gameStats);
};
