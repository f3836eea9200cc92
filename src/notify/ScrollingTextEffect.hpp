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
// one step every scrollSpeed seconds, for as long as the object is shown. All texts are drawn at one size,
// the label's own or, where one is wider than the window, the largest at which each fits it (each can be
// read whole; a larger text size shows a size up to that). The label holds the whole text
// and is drawn moved and clipped, so a text is rasterised once, not once a step; all of them are
// rasterised while the first passes, so a still screen rasterises nothing when the next comes round.
// While motion is reduced the texts do not move: each stands still in the window's middle for
// holdSeconds, fading in and out, then the next; the change applies from the next step.
class ScrollingTextEffect : public engine::Component {
public:
    int maxDisplayText = 0;
    float scrollSpeed = 0.08f;  // game seconds per step
    float holdSeconds = 3.5f;   // each text's turn while motion is reduced, its fades included
    std::vector<std::string> TextsToScroll{""};
    engine::Ref<engine::Label> uiLabel_Output;

    void OnEnable() override;
    void OnDisable() override;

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

    // The label's alpha through a turn of holdSeconds at time t into it: a fade in, still, a fade out.
    static float TurnAlpha(double t, double holdSeconds, double fadeSeconds);

private:
    void FitTexts(engine::Label& label);
    engine::Routine Scroll();
    engine::Routine ShowInTurn();

    size_t textIndex_ = 0;
    int step_ = 0;
    int ownFontSize_ = -1;  // the label's size before FitTexts
    float restAlpha_ = -1;  // the label's own alpha while a turn fades it; negative outside a turn
};
