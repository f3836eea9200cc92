#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Label;
}  // namespace engine

// One row of the skill chart: the word length, its count, and a bar that rises to its share.
class SkillChartLabel2 : public engine::Component {
public:
    engine::Ref<engine::Label> label_SkillName;
    engine::Ref<engine::Label> label_WordCount;
    engine::Ref<engine::Image> slider_RelativeProgress;  // fill amount 0..1 is the bar

    // Sets the texts and starts the bar's rise from 0 to target over `seconds` of game time (once the
    // row is active: the rise plays when the chart is first shown).
    void Show(const std::string& name, int count, float target, float seconds);
    float target() const { return target_; }
    float barValue() const;

    void Start() override;

private:
    float target_ = 0;
    float seconds_ = 1;
};
