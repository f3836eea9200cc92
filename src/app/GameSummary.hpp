#pragma once
#include <nlohmann/json.hpp>

// Adds the running game's figures to the summary line when the active scene has a game controller:
// "state", "score", "coins", "correct_words", "incorrect_words", "play_time".
void WriteGameSummary(nlohmann::ordered_json& j);
