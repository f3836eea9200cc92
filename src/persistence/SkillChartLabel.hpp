#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
class ProgressBar;
}  // namespace engine

// One row of the older skill chart: the word length, its count, and a progress bar that rises to its
// share of the best length.
class SkillChartLabel : public engine::Component {
public:
    engine::Ref<engine::Label> label_SkillName;
    engine::Ref<engine::Label> label_WordCount;
    engine::Ref<engine::ProgressBar> slider_RelativeProgress;

    // Sets the texts and starts the bar's rise from 0 to target over `seconds` of game time (once the
    // row is active).
    void Show(const std::string& name, int count, float target, float seconds);
    float target() const { return target_; }
    float barValue() const;

    void Start() override;

private:
    float target_ = 0;
    float seconds_ = 1;
};
