/*
 * Writes one game's figures into the labels that the pause and result menus share. Each label is
 * tested by itself, so a menu may leave some out and still get the others; the texts stay as they
 * are until the next call.
 */
#include "gameplay/InGameStatsMenuBase.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameStatsModel.hpp"
#include "util/kUtility.hpp"

void InGameStatsMenuBase::FillStats(const GameStatsModel& gameStats) {
    if (engine::Label* l = m_ScoreText.Get()) l->SetText(std::to_string(gameStats.GetScore()));
    if (engine::Label* l = m_CoinText.Get()) l->SetText(std::to_string(gameStats.GetCoins()));
    if (engine::Label* l = m_TimeText.Get()) l->SetText(kUtility::FromSecondsToHHMMSS(gameStats.GetTime()));
    if (engine::Label* l = m_CorrectWordsText.Get()) l->SetText(std::to_string(gameStats.GetCorrectAttempt()));
    if (engine::Label* l = m_IncorrectWordsText.Get()) l->SetText(std::to_string(gameStats.GetInCorrectAttempt()));
}
