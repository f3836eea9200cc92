#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

// One achievement row: shows its "Enable" child when reached, its "Disable" child when not, and
// neither when the stored value cannot be read.
class AchivementLabel2 : public engine::Component {
public:
    int achieveIndex = 0;
    engine::Ref<engine::Label> label_AchieveName;

    void Start() override;
    // The achievement's name with blanks for underscores ("Score 100").
    static std::string DisplayName(int achieveIndex);
};
