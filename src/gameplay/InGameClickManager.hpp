#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class InGameMenuManager2;

// The operations the in-game buttons call, each a request to the game controller. It also answers the
// back key: in a running game it pauses, with the pause menu open it resumes, over the result menu
// it does nothing.
class InGameClickManager : public engine::Component {
public:
    // The menus the back key looks at; without them the back key only pauses.
    engine::Ref<InGameMenuManager2> m_MenuManager;

    // Raised by EnterPressed and OnBackspacePressed: listeners submit the word and take the last
    // letter back (the controller's OnEnterWord and RemoveLastCharacter).
    engine::Event<> onEnterWord;
    engine::Event<> onBackspace;

    void EnterPressed();
    void OnBackspacePressed();
    void PauseGame();
    void ResumeGame();
    void SaveGame();
    void RestartGame();
    void MainMenu();
    // The result card's Share: the game's line to the clipboard.
    void ShareResult();

    void Awake() override;
    void Update() override;

    // What a back-key press does now: pause, resume, or nothing.
    void OnBackKey();
};
