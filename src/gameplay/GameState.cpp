/*
 * Maps each state to fixed text; the views point at string literals, so they stay valid for the
 * whole run.
 */
#include "gameplay/GameState.hpp"

std::string_view ToString(GameState state) {
    switch (state) {
        case GameState::IDLE: return "IDLE";
        case GameState::PLAY: return "PLAY";
        case GameState::PAUSE: return "PAUSE";
        case GameState::RESUME: return "RESUME";
        case GameState::RESTART: return "RESTART";
        case GameState::WON: return "WON";
        case GameState::LOSS: return "LOSS";
        case GameState::LOAD: return "LOAD";
        case GameState::SAVE: return "SAVE";
        case GameState::EXIT: return "EXIT";
    }
    // Reached only by an int cast to no listed state, such as 10.
    return "UNKNOWN";
}
