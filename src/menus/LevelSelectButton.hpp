#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

// One button of the level-select panel: shows its level's status whenever it is enabled; a locked
// level cannot be pressed; a press plays the level.
class LevelSelectButton : public engine::Component {
public:
    int level = 1;
    engine::Ref<engine::Label> label_Status;

    void Awake() override;
    void OnEnable() override;
    void Refresh();
    void PlayLevel();
};
