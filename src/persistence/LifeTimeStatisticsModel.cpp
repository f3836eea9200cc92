#include "persistence/LifeTimeStatisticsModel.hpp"

#include "persistence/RecordJson.hpp"

engine::ordered_json LifeTimeStatisticsModel::ToJson() const {
    engine::ordered_json j;
    j["score"] = score_;
    j["coins"] = coins_;
    j["time"] = engine::JsonFloat(time_);
    j["correctWords"] = correctWords_;
    j["inCorrectWords"] = inCorrectWords_;
    j["totalGames"] = totalGames_;
    return j;
}

std::optional<LifeTimeStatisticsModel> LifeTimeStatisticsModel::FromJson(const engine::ordered_json& j,
                                                                         std::string* why) {
    if (!j.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    LifeTimeStatisticsModel m;
    if (!RecordJson::ReadInt(j, "score", m.score_, why) || !RecordJson::ReadInt(j, "coins", m.coins_, why) ||
        !RecordJson::ReadFloat(j, "time", m.time_, why) ||
        !RecordJson::ReadInt(j, "correctWords", m.correctWords_, why) ||
        !RecordJson::ReadInt(j, "inCorrectWords", m.inCorrectWords_, why) ||
        !RecordJson::ReadInt(j, "totalGames", m.totalGames_, why))
        return std::nullopt;
    return m;
}
