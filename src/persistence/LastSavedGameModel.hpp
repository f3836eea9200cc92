#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Json.hpp"
#include "persistence/AlphabetModel.hpp"

// The one saved game, stored under "last_saved_game": the letter cubes of the play field.
class LastSavedGameModel {
public:
    static constexpr const char* kId = "save_last_game_id";

    const std::string& GetId() const { return id_; }
    // Filled by adding to the list returned here.
    std::vector<AlphabetModel>& GetList() { return alphabetList_; }
    const std::vector<AlphabetModel>& GetList() const { return alphabetList_; }

    // {"id":"save_last_game_id","alphabetList":[...]}
    engine::ordered_json ToJson() const;
    static std::optional<LastSavedGameModel> FromJson(const engine::ordered_json& j, std::string* why = nullptr);

    bool operator==(const LastSavedGameModel&) const = default;

private:
    std::string id_ = kId;
    std::vector<AlphabetModel> alphabetList_;
};
