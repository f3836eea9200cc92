#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}
class StateMachineBase;

// The goal of a classic level: once the game's score reaches targetScore, the game is finished
// (StateMachineBase::OnGameFinish), once. Shows the goal on its label.
class LevelGoal : public engine::Component {
public:
    int targetScore = 0;
    engine::Ref<StateMachineBase> game;
    engine::Ref<engine::Label> label_Goal;

    void Start() override;
    void Update() override;
    bool reached() const { return reached_; }

private:
    bool reached_ = false;
    int shownScore_ = -1;
};
