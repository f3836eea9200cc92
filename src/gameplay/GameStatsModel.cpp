/*
 * Stores the five figures of one game exactly as given, without clamping or conversion.
 */
#include "gameplay/GameStatsModel.hpp"

GameStatsModel::GameStatsModel(int score, int coins, float time, int correctAttempt, int incorrectAttempt)
    : m_Score(score),
      m_Coins(coins),
      m_Time(time),
      m_CorrectAttempt(correctAttempt),
      m_IncorrectAttempt(incorrectAttempt) {}
