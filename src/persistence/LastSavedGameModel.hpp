#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/Json.hpp"
#include "persistence/AlphabetModel.hpp"
#include "persistence/LastGameStatsticsModel.hpp"

// The one saved game, stored under "last_saved_game": the letter cubes of the play field and the
// game's figures at the moment of the save.
class LastSavedGameModel {
public:
    static constexpr const char* kId = "save_last_game_id";

    const std::string& GetId() const { return id_; }
    // Filled by adding to the list returned here.
    std::vector<AlphabetModel>& GetList() { return alphabetList_; }
    const std::vector<AlphabetModel>& GetList() const { return alphabetList_; }

    // Score, coins, play time and word counts of the game when it was saved; none in a save made
    // before the figures were kept (it resumes with them at zero). A save that has them was added to
    // the lifetime statistics up to these figures when it was written.
    const std::optional<LastGameStatsticsModel>& Figures() const { return figures_; }
    void SetFigures(const LastGameStatsticsModel& figures) { figures_ = figures; }
    // The stored highest score when the saved game began (0 when not kept).
    int BestScoreAtStart() const { return bestScoreAtStart_; }
    void SetBestScoreAtStart(int v) { bestScoreAtStart_ = v; }

    // The word language the game was played in; "en" for a save that names none (made before the
    // game had other languages).
    const std::string& WordLanguage() const { return wordLanguage_; }
    void SetWordLanguage(std::string code) { wordLanguage_ = std::move(code); }

    // {"id":"save_last_game_id","alphabetList":[...],"stats":{score,coins,time,correctWords,
    // inCorrectWords},"bestScoreAtStart":n,"wordLanguage":"de"}; the stats and best only when the figures
    // are kept, the language only when it is not English.
    engine::ordered_json ToJson() const;
    static std::optional<LastSavedGameModel> FromJson(const engine::ordered_json& j, std::string* why = nullptr);

    bool operator==(const LastSavedGameModel&) const = default;

private:
    std::string id_ = kId;
    std::vector<AlphabetModel> alphabetList_;
    std::optional<LastGameStatsticsModel> figures_;
    int bestScoreAtStart_ = 0;
    std::string wordLanguage_ = "en";
};
