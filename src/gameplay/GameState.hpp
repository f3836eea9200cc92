#pragma once
#include <string_view>

// State of one game; stored as its int value.
enum class GameState : int {
    IDLE = 0,
    PLAY = 1,
    PAUSE = 2,
    RESUME = 3,
    RESTART = 4,
    WON = 5,
    LOSS = 6,
    LOAD = 7,
    SAVE = 8,
    EXIT = 9,
};

// The enumerator's name ("PLAY"); "UNKNOWN" for a value outside the list.
std::string_view ToString(GameState state);
