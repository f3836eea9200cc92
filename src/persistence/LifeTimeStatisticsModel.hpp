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

    // The five members of a game's record in the same order, then "totalGames".
    engine::ordered_json ToJson() const;
    static std::optional<LifeTimeStatisticsModel> FromJson(const engine::ordered_json& j, std::string* why = nullptr);

    bool operator==(const LifeTimeStatisticsModel&) const = default;

    static std::span<const RecordField<LifeTimeStatisticsModel>> Fields();

private:
    int totalGames_ = 0;
};
