#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {
class Label;
}

// Flashes its label (the highlight colour fading back to the label's own) and bounces it whenever the
// label's text changes.
class TweenOnChangeTextEffect : public engine::Component {
public:
    static constexpr float kFadeSpeed = 3.0f;  // colour units per game second

    engine::Color highlightColor = engine::Color::White();
    engine::Ref<engine::Label> uiLabel;
    engine::Color initialLabelColor = engine::Color::White();
    std::string old_LabelText;

    void Start() override;
    void Update() override;
    // Hidden during a flash: the label gets its own colour back.
    void OnDisable() override;

protected:
    // The label the effect watches (the text-mesh variant names it differently).
    virtual engine::Ref<engine::Label>& WatchedLabel() { return uiLabel; }
    virtual const char* EffectName() const { return "TweenOnChangeTextEffect"; }

private:
    void Flash();
    bool found_ = false;
};
