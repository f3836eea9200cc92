/*
 * Ties the JSON names of the two daily record types to their members, one table per type, which
 * the shared RecordJson code follows when writing a record.
 */
#include "persistence/DailyResultModel.hpp"

#include <array>

#include "persistence/RecordJson.hpp"

std::span<const RecordField<DailyResultModel>> DailyResultModel::Fields() {
    using M = DailyResultModel;
    // Static because the returned span only points at the array and must outlive the call. The
    // names are the stored format, so a renamed one no longer matches records already written.
    static const std::array<RecordField<M>, 6> kFields{{
        {"date", &M::date},
        {"score", &M::score, true},
        {"correctWords", &M::correctWords, true},
        {"time", &M::time, true},
        {"longestWord", &M::longestWord},
        {"wordLengths", &M::wordLengths},
    }};
    return kFields;
}

engine::ordered_json DailyResultModel::ToJson() const { return RecordJson::Write(*this, Fields()); }

std::optional<DailyResultModel> DailyResultModel::FromJson(const engine::ordered_json& j, std::string* why) {
    return RecordJson::ReadRecord<DailyResultModel>(j, why);
}

std::span<const RecordField<BestScoreEntry>> BestScoreEntry::Fields() {
    using M = BestScoreEntry;
    static const std::array<RecordField<M>, 3> kFields{{
        {"score", &M::score, true},
        {"date", &M::date},
        {"longestWord", &M::longestWord},
    }};
    return kFields;
}
