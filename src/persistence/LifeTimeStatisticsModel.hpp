#pragma once
#include <optional>
#include <string>

#include "engine/prefs/Json.hpp"

// Sums over all games, stored under "life_time_statistics".
class LifeTimeStatisticsModel {
public:
    LifeTimeStatisticsModel() = default;
    LifeTimeStatisticsModel(int score, int coins, float time, int correctWords, int inCorrectWords, int totalGames)
        : score_(score),
          coins_(coins),
          time_(time),
          correctWords_(correctWords),
          inCorrectWords_(inCorrectWords),
          totalGames_(totalGames) {}

    int Score() const { return score_; }
    void SetScore(int v) { score_ = v; }
    int Coins() const { return coins_; }
    void SetCoins(int v) { coins_ = v; }
    float Time() const { return time_; }
    void SetTime(float v) { time_ = v; }
    int CorrectWords() const { return correctWords_; }
    void SetCorrectWords(int v) { correctWords_ = v; }
    int InCorrectWords() const { return inCorrectWords_; }
    void SetInCorrectWords(int v) { inCorrectWords_ = v; }
    int TotalGames() const { return totalGames_; }
    void SetTotalGames(int v) { totalGames_ = v; }

    // The five members of a game's record in the same order, then "totalGames".
    engine::ordered_json ToJson() const;
    static std::optional<LifeTimeStatisticsModel> FromJson(const engine::ordered_json& j, std::string* why = nullptr);

    bool operator==(const LifeTimeStatisticsModel&) const = default;

private:
    int score_ = 0;
    int coins_ = 0;
    float time_ = 0;
    int correctWords_ = 0;
    int inCorrectWords_ = 0;
    int totalGames_ = 0;
};
