#pragma once
#include <nlohmann/json.hpp>

// Adds the running game's figures to the summary line when the active scene has a game controller:
// "state", "score", "coins", "correct_words", "incorrect_words", "play_time" (as the lifetime record counts
// it: it stops at the loss), "level", "letters_in_play"
// and "powerups_in_play" (the active bodies tagged "alphabet" and "powerup"), "letters" (the characters of the
// letters in play, oldest first), "words_dropped" (words whose letters have been queued), "drops" (what the
// spawner dropped, in order: letters as text, powerups by kind), "code" (the deal's code) and, in a daily
// game, "daily" (its date).
void WriteGameSummary(nlohmann::ordered_json& j);
