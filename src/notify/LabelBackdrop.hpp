#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

// Keeps its widget's rectangle fitted round a label's text plus padding: the pill behind a line.
// It measures only when the text or its size changes.
class LabelBackdrop : public engine::Component {
public:
    engine::Ref<engine::Label> label;
    glm::vec2 padding{48.0f, 18.0f};
    glm::vec2 minSize{0.0f, 0.0f};
    // The rectangle is never wider than its parent less this on each side; a longer text is drawn
    // smaller by its label (shrink to fit), so a line is never cut at the screen's edge.
    float edgeMargin = 12.0f;

    void LateUpdate() override;
    // Fits at once (also done every frame the text changes).
    void Fit();

private:
    std::string fitted_;
    int fittedSize_ = -1;
};
