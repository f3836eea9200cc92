#pragma once
#include "menus/FsmState.hpp"

class InGameMenu;

// The game runs: the back key pauses.
class GameRun : public FsmState<InGameMenu> {
public:
    void begin() override;
    void update(float deltaTime) override;
    void end() override;
};

// The game is paused: the back key runs it again.
class GamePaused : public FsmState<InGameMenu> {
public:
    void begin() override;
    void update(float deltaTime) override;
    void end() override;
};

// The level is won: time stands still, the level's progress is stored; left only by loading a scene.
class GameWin : public FsmState<InGameMenu> {
public:
    void begin() override;
    void update(float deltaTime) override;
    void end() override;
};
