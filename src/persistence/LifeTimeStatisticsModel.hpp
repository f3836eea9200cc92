#pragma once
#include <optional>
#include <span>
#include <string>

#include "persistence/LastGameStatsticsModel.hpp"

// Sums over all games, stored under "life_time_statistics": the members of a game's record,
// meaning sums, then the number of games added.
class LifeTimeStatisticsModel : public LastGameStatsticsModel {
public:
    LifeTimeStatisticsModel() = default;
    LifeTimeStatisticsModel(int score, int coins, float time, int correctWords, int inCorrectWords, int totalGames)
        : LastGameStatsticsModel(score, coins, time, correctWords, inCorrectWords), totalGames_(totalGames) {}

    int TotalGames() const { return totalGames_; }
    void SetTotalGames(int v) { totalGames_ = v; }

    bool operator==(const LifeTimeStatisticsModel&) const = default;
    // The five members of a game's record in the same order, then "totalGames".
    static std::span<const RecordField<LifeTimeStatisticsModel>> Fields();
    engine::ordered_json ToJson() const;
    static std::optional<LifeTimeStatisticsModel> FromJson(const engine::ordered_json& j, std::string* why = nullptr);

private:
    int totalGames_ = 0;
};
