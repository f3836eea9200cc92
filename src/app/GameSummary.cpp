#include "app/GameSummary.hpp"

#include <string>

#include "gameplay/GameManagerVornel.hpp"

void WriteGameSummary(nlohmann::ordered_json& j) {
    GameManagerVornel* game = GameManagerVornel::I();
    if (!game) return;
    j["state"] = std::string(ToString(game->GetCurrentGameState()));
    j["score"] = game->curGameScore;
    j["coins"] = game->curGameCoin;
    j["correct_words"] = game->curGameCorrectWords;
    j["incorrect_words"] = game->curGameIncorrectWords;
    j["play_time"] = game->curGameplayTime;
}
