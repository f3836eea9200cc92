#pragma once
#include "engine/core/Component.hpp"

// For frame-rate figures: stops the game's drops, raises the top wall out of the way (so the pile can
// never lose) and drops `letters` of the game's own letters one by one onto the pile, each from just
// above the highest, then leaves the pile to come to rest. The game is otherwise played as usual.
class PileBuilder : public engine::Component {
public:
    int letters = 60;
    double interval = 0.3;  // game seconds between two drops

    int dropped() const { return dropped_; }

protected:
    void Start() override;
    void Update() override;

private:
    int dropped_ = 0;
    double next_ = 0;
    bool ready_ = false;
};
