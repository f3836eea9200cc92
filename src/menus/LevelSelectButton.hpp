#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

// One button of the level-select panel: shows its level's status whenever it is enabled; a press
// plays the level. A locked level answers a press too: it shakes, the error sound plays and a toast
// says what unlocks it.
class LevelSelectButton : public engine::Component {
public:
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeAmplitude = 10;  // canvas units

    int level = 1;
    engine::Ref<engine::Label> label_Status;

    void Awake() override;
    void OnEnable() override;
    void Refresh();
    void PlayLevel();
    // What unlocks level n: "Finish or skip level n - 1 first" (short: one line of a toast).
    static std::string UnlockHint(int level);

private:
    void RefuseLocked();
    bool shaking_ = false;
    float restX_ = 0;
};
