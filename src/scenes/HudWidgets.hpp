#pragma once

namespace engine {
class Button;
class Canvas;
class GameObject;
class Scene;
}  // namespace engine
class GameHUD;
class GameHUD2;
class InGameClickManager;
class InGameMenuManager2;
class InGamePauseMenuManager;
class InGameResultMenuManager;
class UIButtonState;

// What the game controller and the play-field walls need of the in-game UI.
struct GameUI {
    GameHUD* gameHUD = nullptr;                 // the visible HUD (top and bottom bars)
    GameHUD2* m_GameHUD2 = nullptr;             // its twin on the canvas kit, kept hidden
    InGameMenuManager2* m_MenuManager = nullptr;
    UIButtonState* enterButtonState = nullptr;  // on gameHUD->uiBtn_Enter
    InGameClickManager* clickManager = nullptr;
    engine::GameObject* bottomBar = nullptr;    // its height is the floor of the play field
    engine::Canvas* canvas = nullptr;           // the HUD's canvas, which holds bottomBar

    engine::Button* pauseButton = nullptr;
    engine::Button* enterButton = nullptr;
    engine::Button* backspaceButton = nullptr;
    InGamePauseMenuManager* pauseMenu = nullptr;
    InGameResultMenuManager* resultMenu = nullptr;
};

// The in-game UI, inside the scene's build scope: a top bar with the score, the play time, the coins and
// the pause button; a bottom bar with the current word, backspace and Enter; the pause menu (figures,
// resume, save, restart, main menu) and the result menu ("Game Over", figures, restart, main menu), each
// over a dim layer that takes every tap; the click manager the buttons call. Both menus start hidden.
// Adds an EventSystem when the scene has none.
GameUI BuildGameUI(engine::Scene& scene);
