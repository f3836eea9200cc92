/*
 * Turns the saved game into JSON and back, leaving each letter cube and the figures to their own
 * models. Reading is all or nothing: the model is filled locally and returned only when each part
 * present could be read, so a caller never gets half a game. Parts that are missing keep their
 * defaults.
 */
#include "persistence/LastSavedGameModel.hpp"

#include "persistence/RecordJson.hpp"

engine::ordered_json LastSavedGameModel::ToJson() const {
    engine::ordered_json j;
    j["id"] = id_;
    // Made an array at once, so that a field without cubes is written as [] and not as null, which
    // FromJson would refuse.
    engine::ordered_json list = engine::ordered_json::array();
    for (const auto& a : alphabetList_) list.push_back(a.ToJson());
    j["alphabetList"] = std::move(list);
    // The best score goes with the figures, since FromJson looks for it only when "stats" is
    // there; one set without figures is not written.
    if (figures_) {
        j["stats"] = figures_->ToJson();
        j["bestScoreAtStart"] = bestScoreAtStart_;
    }
    // Leaving English out relies on the member's default "en", which stays when the name is
    // missing on reading.
    if (wordLanguage_ != "en") j["wordLanguage"] = wordLanguage_;
    return j;
}

std::optional<LastSavedGameModel> LastSavedGameModel::FromJson(const engine::ordered_json& j, std::string* why) {
    if (!j.is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    // The id is fixed; a stored one is not taken over.
    if (auto it = j.find("id"); it != j.end() && !it->is_string()) {
        if (why) *why = "\"id\" is not a text";
        return std::nullopt;
    }
    LastSavedGameModel m;
    if (auto it = j.find("stats"); it != j.end()) {
        std::string inner;
        auto figures = LastGameStatsticsModel::FromJson(*it, &inner);
        if (!figures) {
            // The prefix tells which part failed, as the inner reason speaks only of the figures.
            if (why) *why = "\"stats\": " + inner;
            return std::nullopt;
        }
        m.figures_ = *figures;
        if (!RecordJson::ReadInt(j, "bestScoreAtStart", m.bestScoreAtStart_, why, true)) return std::nullopt;
    }
    if (auto lang = j.find("wordLanguage"); lang != j.end()) {
        if (!lang->is_string()) {
            if (why) *why = "\"wordLanguage\" is not a text";
            return std::nullopt;
        }
        m.wordLanguage_ = lang->get<std::string>();
    }
    auto it = j.find("alphabetList");
    // No list means a game without cubes; only a list of another kind is refused.
    if (it == j.end()) return m;
    if (!it->is_array()) {
        if (why) *why = "\"alphabetList\" is not an array";
        return std::nullopt;
    }
    m.alphabetList_.reserve(it->size());
    for (const auto& e : *it) {
        auto a = AlphabetModel::FromJson(e, why);
        if (!a) return std::nullopt;
        m.alphabetList_.push_back(*a);
    }
    return m;
}
