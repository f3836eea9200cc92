/*
 * Copies the state of the running game into the JSON object that becomes the summary line. It
 * reads live objects, so it has to run before the app shuts down, as Program's Finish does.
 * Several keys are written only when they apply, so a reader must accept their absence.
 */
#include "app/GameSummary.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "gameplay/Deal.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/Tutorial.hpp"
#include "gameplay/WordLanguage.hpp"
#include "persistence/D.hpp"
#include "util/kUtf.hpp"
#include "world/Alphabet.hpp"

void WriteGameSummary(nlohmann::ordered_json& j) {
    GameManagerVornel* game = GameManagerVornel::I();
    // Without a game controller the object is left untouched, and the line keeps just what the
    // other writers add.
    if (!game) return;
    j["words_language"] = WordLanguage::Current();
    j["state"] = std::string(ToString(game->GetCurrentGameState()));
    j["score"] = game->curGameScore;
    j["coins"] = game->curGameCoin;
    j["correct_words"] = game->curGameCorrectWords;
    j["incorrect_words"] = game->curGameIncorrectWords;
    j["play_time"] = game->CountedPlayTime();  // the run goes on after a loss: that is game_seconds
    j["level"] = game->curLevel;
    const auto letters = engine::GameObject::FindGameObjectsWithTag(D::Tag::Alphabet);
    // Counts tagged objects, while the text below takes a character only from those with an
    // Alphabet component.
    j["letters_in_play"] = letters.size();
    std::string text;
    for (engine::GameObject* go : letters)
        if (auto* a = go->GetComponent<Alphabet>()) text += kUtf::ToUtf8(a->GetChar());
    j["letters"] = text;
    j["powerups_in_play"] = engine::GameObject::FindGameObjectsWithTag(D::Tag::Powerup).size();
    j["words_dropped"] = game->wordsDroppedList.size();
    j["drops"] = game->Drops();
    if (game->IsDaily()) j["daily"] = DailyDate::Format(game->deal().date);
    j["code"] = DealCode::Encode(game->deal());
    if (game->IsDaily()) j["practice"] = game->IsPractice();
    // Both keys are left out of other games, so "relaxed" is never written as false.
    if (game->IsRelaxed()) {
        j["relaxed"] = true;
        j["relaxed_clears"] = game->RelaxedClears();
    }
    // Once the game is over: the line a player shares, with the code carrying the score.
    if (game->GetCurrentGameState() == GameState::IDLE && game->Finished()) j["share"] = game->ShareLine("");
    if (Tutorial* tutorial = Tutorial::I()) j["start_panel_shown"] = tutorial->IsStartGamePanelShown();
}
