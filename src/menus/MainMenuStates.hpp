/*
 * Gives each panel of the classic menu a state over one base that does the showing and hiding. A
 * state keeps no data of its own and reaches its panel through the menu held as the machine's
 * context.
 */
#pragma once
#include "menus/FsmState.hpp"

class MainMenu;
namespace engine {
class GameObject;
}

// The states of the classic main menu: each shows its panel while current.
namespace classic {

class PanelState : public FsmState<MainMenu> {
public:
    void begin() override;
    void update(float) override {}
    void end() override;

protected:
    // Asked anew at each begin and end, and may return null.
    virtual engine::GameObject* panel() const = 0;
};

class Main : public PanelState {
    engine::GameObject* panel() const override;
};
class Options : public PanelState {
    engine::GameObject* panel() const override;
};
class LevelSelect : public PanelState {
    engine::GameObject* panel() const override;
};
class Stats : public PanelState {
    engine::GameObject* panel() const override;
};
class SkillChart : public PanelState {
    engine::GameObject* panel() const override;
};
class Store : public PanelState {
public:
    // Replaces the base version, so it has to call PanelState::begin itself or the panel stays
    // hidden.
    void begin() override;

private:
    engine::GameObject* panel() const override;
};

}  // namespace classic
