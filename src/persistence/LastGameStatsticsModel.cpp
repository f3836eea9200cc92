/*
 * Converts one game's figures to and from JSON by passing a single field table to the shared
 * RecordJson routines, so that reading and writing agree on names and order.
 */
#include "persistence/LastGameStatsticsModel.hpp"

#include <array>

#include "persistence/RecordJson.hpp"

// The table is a function-local static, so the returned span stays valid after the call. Renaming
// an entry makes records stored under the old name read that figure as 0.
std::span<const RecordField<LastGameStatsticsModel>> LastGameStatsticsModel::Fields() {
    using M = LastGameStatsticsModel;
    // Counts and times are never negative.
    static const std::array<RecordField<M>, 5> kFields{{
        {"score", &M::score_, true},
        {"coins", &M::coins_, true},
        {"time", &M::time_, true},
        {"correctWords", &M::correctWords_, true},
        {"inCorrectWords", &M::inCorrectWords_, true},
    }};
    return kFields;
}

engine::ordered_json LastGameStatsticsModel::ToJson() const { return RecordJson::Write(*this, Fields()); }

std::optional<LastGameStatsticsModel> LastGameStatsticsModel::FromJson(const engine::ordered_json& j, std::string* why) {
    return RecordJson::ReadRecord<LastGameStatsticsModel>(j, why);
}
