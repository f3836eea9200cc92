#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"

// Holds the four powerup templates of the game scene; the spawner draws from a shuffled copy of the list.
class PowerupMgr : public engine::Component {
public:
    // Scene data.
    engine::Template powerup_Bomb;
    engine::Template powerup_WordHint;
    engine::Template powerup_FastTime;
    engine::Template powerup_SlowTime;

    // [bomb, word hint, fast time, slow time], built when the component starts.
    std::vector<engine::Template> powerupList;

    void Start() override;

    // The kind a template drops, as the summary names it: "bomb", "word_hint", "fast_time", "slow_time";
    // the template's own name for another.
    std::string_view KindName(const engine::Template& t) const;
};
