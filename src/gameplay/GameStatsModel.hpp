#pragma once

// The figures of one game at a pause or at its end, handed to the in-game menus. Never changed once made.
class GameStatsModel {
public:
    GameStatsModel(int score, int coins, float time, int correctAttempt, int incorrectAttempt);

    int GetScore() const { return m_Score; }
    int GetCoins() const { return m_Coins; }
    // Play time in seconds.
    float GetTime() const { return m_Time; }
    int GetCorrectAttempt() const { return m_CorrectAttempt; }
    int GetInCorrectAttempt() const { return m_IncorrectAttempt; }

private:
    int m_Score;
    int m_Coins;
    float m_Time;
    int m_CorrectAttempt;
    int m_IncorrectAttempt;
};
