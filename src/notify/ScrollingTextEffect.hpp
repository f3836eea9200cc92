#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Label;
}

// A marquee: each text in turn slides through the label's rectangle, entering from the right and leaving
// to the left in as many steps as it has characters plus maxDisplayText (the window's width in characters),
// one step every scrollSpeed seconds, for as long as the object is shown. The label holds the whole text
// and is drawn moved and clipped, so a text is rasterised once, not once a step; all of them are
// rasterised while the first passes, so a still screen rasterises nothing when the next comes round.
class ScrollingTextEffect : public engine::Component {
public:
    int maxDisplayText = 0;
    float scrollSpeed = 0.08f;  // game seconds per step
    std::vector<std::string> TextsToScroll{""};
    engine::Ref<engine::Label> uiLabel_Output;

    void OnEnable() override;

    // The characters a window of `width` characters holds at each step, for a font of one width.
    static std::vector<std::string> Windows(const std::string& text, int width);
    // The steps of one text: the window empty, the text coming in, going out, and empty again.
    static int StepCount(const std::string& text, int width);
    // Where the text's left edge is drawn at a step, in units from the window's left edge: at the right
    // edge at step 0, past the left edge (-textWidth) at the last, evenly between.
    static float OffsetAt(int step, int steps, float windowWidth, float textWidth);

    // The text passing (an index into TextsToScroll) and its step.
    size_t textIndex() const { return textIndex_; }
    int step() const { return step_; }

private:
    engine::Routine Scroll();

    size_t textIndex_ = 0;
    int step_ = 0;
};
