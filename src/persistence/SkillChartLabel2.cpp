/*
 * Shows one chart row whose bar is an image's fill amount. Show writes the texts, sets the fill to
 * 0 and stores target and duration; Start passes those to the tween, so Show must come first.
 */
#include "persistence/SkillChartLabel2.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "util/kTween.hpp"

void SkillChartLabel2::Show(const std::string& name, int count, float target, float seconds) {
    if (engine::Label* l = label_SkillName.Get()) l->SetText(name);
    if (engine::Label* l = label_WordCount.Get()) l->SetText(std::to_string(count));
    if (engine::Image* bar = slider_RelativeProgress.Get()) bar->SetFillAmount(0);
    target_ = target;
    seconds_ = seconds;
}

void SkillChartLabel2::Start() {
    // Routines run only on active objects, so the rise starts when the row is first active.
    engine::Ref<engine::Image> bar = slider_RelativeProgress;
    kTween::LerpFloat(
        this, 0.0f, target_,
        [bar](float v, Phase) {
            if (engine::Image* img = bar.Get()) img->SetFillAmount(v);
        },
        seconds_, false);
}

// Gives the fill as it stands during the rise, not the target; 0 when the image is not set.
float SkillChartLabel2::barValue() const {
    engine::Image* bar = slider_RelativeProgress.Get();
    return bar ? bar->fillAmount : 0;
}
