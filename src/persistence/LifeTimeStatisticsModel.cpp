/*
 * Reads and writes the lifetime record through the same RecordJson routines as a single game's
 * record, with a field table that extends the base class's table.
 */
#include "persistence/LifeTimeStatisticsModel.hpp"

#include <vector>

#include "persistence/RecordJson.hpp"

std::span<const RecordField<LifeTimeStatisticsModel>> LifeTimeStatisticsModel::Fields() {
    using M = LifeTimeStatisticsModel;
    // A game's table, then the count of games.
    static const std::vector<RecordField<M>> kFields = [] {
        std::vector<RecordField<M>> fields;
        // Each base entry is copied into this class's field type. The visit unpacks the member
        // pointer with its real type, and a pointer to a base member converts to one of the
        // derived class, so a field added to the base table appears here too.
        for (const auto& f : LastGameStatsticsModel::Fields())
            std::visit([&](auto member) { fields.push_back({f.name, member, f.nonNegative}); }, f.member);
        fields.push_back({"totalGames", &M::totalGames_, true});
        return fields;
    }();
    return kFields;
}

engine::ordered_json LifeTimeStatisticsModel::ToJson() const { return RecordJson::Write(*this, Fields()); }

std::optional<LifeTimeStatisticsModel> LifeTimeStatisticsModel::FromJson(const engine::ordered_json& j, std::string* why) {
    return RecordJson::ReadRecord<LifeTimeStatisticsModel>(j, why);
}
