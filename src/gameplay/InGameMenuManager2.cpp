/*
 * Carries a game's figures to the pause and result screens by looking up the filling component on
 * the menu's root object at each call. Nothing is cached, so a menu can be swapped between calls.
 * A missing menu or component ends in a logged error, with the labels unchanged.
 */
#include "gameplay/InGameMenuManager2.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "gameplay/InGamePauseMenuManager.hpp"
#include "gameplay/InGameResultMenuManager.hpp"

void InGameMenuManager2::SetPauseMenuData(const GameStatsModel& gameStats) {
    InGamePauseMenuManager* menu = m_PauseMenu ? m_PauseMenu->GetComponent<InGamePauseMenuManager>() : nullptr;
    if (!menu) {
        engine::Log::Error(
            "InGameMenuManager2: the pause menu has no InGamePauseMenuManager; its figures stay as they were");
        return;
    }
    menu->SetPauseGameStats(gameStats);
}

void InGameMenuManager2::SetResultMenuData(const GameStatsModel& gameStats) {
    InGameResultMenuManager* menu = m_ResultMenu ? m_ResultMenu->GetComponent<InGameResultMenuManager>() : nullptr;
    if (!menu) {
        engine::Log::Error(
            "InGameMenuManager2: the result menu has no InGameResultMenuManager; its figures stay as they were");
        return;
    }
    menu->SetGameResultStats(gameStats);
}

// An unset menu reads as closed, so callers need no null check of their own.
bool InGameMenuManager2::IsPauseMenuOpen() const { return m_PauseMenu && m_PauseMenu->activeInHierarchy(); }

bool InGameMenuManager2::IsResultMenuOpen() const { return m_ResultMenu && m_ResultMenu->activeInHierarchy(); }
