/*
 * Shows one chart row: Show sets the texts, empties the bar and stores the target and duration,
 * and Start animates with those stored values. Show therefore has to run before Start, since a
 * later call resets the bar without starting another rise.
 */
#include "persistence/SkillChartLabel.hpp"

#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "util/kTween.hpp"

void SkillChartLabel::Show(const std::string& name, int count, float target, float seconds) {
    if (engine::Label* l = label_SkillName.Get()) l->SetText(name);
    if (engine::Label* l = label_WordCount.Get()) l->SetText(std::to_string(count));
    if (engine::ProgressBar* bar = slider_RelativeProgress.Get()) bar->SetValue(0);
    target_ = target;
    seconds_ = seconds;
}

void SkillChartLabel::Start() {
    // The callback holds its own Ref and resolves it at every step, skipping the step when it
    // yields null.
    engine::Ref<engine::ProgressBar> bar = slider_RelativeProgress;
    kTween::LerpFloat(
        this, 0.0f, target_,
        [bar](float v, Phase) {
            if (engine::ProgressBar* b = bar.Get()) b->SetValue(v);
        },
        seconds_, false);
}

float SkillChartLabel::barValue() const {
    engine::ProgressBar* bar = slider_RelativeProgress.Get();
    return bar ? bar->value() : 0;
}
