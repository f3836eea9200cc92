#include "notify/ScrollingTextEffect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "notify/Motion.hpp"
#include "util/kUtf.hpp"

namespace {
// The same row of the anchor, on the left: the offset counts from the rectangle's left edge.
engine::TextAnchor LeftOf(engine::TextAnchor a) {
    using engine::TextAnchor;
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
        default: return TextAnchor::MiddleLeft;
    }
}
}  // namespace

void ScrollingTextEffect::OnEnable() { StartRoutine(Scroll()); }

void ScrollingTextEffect::OnDisable() {
    // A turn cut short gives the label its own alpha back.
    if (restAlpha_ < 0) return;
    if (engine::Label* l = uiLabel_Output.Get()) l->SetAlpha(restAlpha_);
    restAlpha_ = -1;
}

std::vector<std::string> ScrollingTextEffect::Windows(const std::string& text, int width) {
    const size_t n = static_cast<size_t>(std::max(0, width));
    std::u32string padded(n, U' ');
    for (size_t i = 0; i < text.size();) padded += kUtf::NextCodePoint(text, i);
    padded.append(n, U' ');
    std::vector<std::string> out;
    // "ab" at width 3 is padded to 8 characters and gives 6 windows, the first and last blank. At
    // least one window comes out even for an empty text or a zero width, so Scroll reaches its
    // wait on each pass.
    for (size_t start = 0; start + n <= padded.size(); ++start) {
        std::string window;
        for (size_t k = start; k < start + n; ++k) kUtf::AppendUtf8(window, padded[k]);
        out.push_back(std::move(window));
    }
    return out;
}

int ScrollingTextEffect::StepCount(const std::string& text, int width) {
    return static_cast<int>(kUtf::CodePointCount(text)) + std::max(0, width) + 1;
}

float ScrollingTextEffect::OffsetAt(int step, int steps, float windowWidth, float textWidth) {
    if (steps <= 1) return windowWidth;
    const float t = static_cast<float>(std::clamp(step, 0, steps - 1)) / static_cast<float>(steps - 1);
    return windowWidth - t * (windowWidth + textWidth);
}

void ScrollingTextEffect::FitTexts(engine::Label& label) {
    if (ownFontSize_ < 0) ownFontSize_ = label.fontSize();
    label.SetFontSize(ownFontSize_);
    auto* rt = label.rectTransform();
    const float window = rt ? rt->rect().width : 0.0f;
    if (!(window > 0)) return;
    // Widths follow the size nearly in proportion: a step or two settles it.
    for (int size = ownFontSize_, tries = 0; tries < 6 && size > label.minFontSize; ++tries) {
        float widest = 0;
        for (const std::string& t : TextsToScroll) {
            label.SetText(t);
            widest = std::max(widest, label.preferredWidth());
        }
        if (widest <= window) break;
        size = std::max(label.minFontSize, std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * window / widest))));
        label.SetFontSize(size);
    }
}

engine::Routine ScrollingTextEffect::Scroll() {
    // Every text rasterised while the first passes: the ones to come cost nothing when their turn comes.
    if (engine::Label* label = uiLabel_Output.Get()) {
        FitTexts(*label);
        label->SetPreparedTexts(TextsToScroll);
    }
    for (size_t t = 0;; ++t) {
        textIndex_ = TextsToScroll.empty() ? 0 : t % TextsToScroll.size();
        // No texts at all scroll a blank window, as an empty text does.
        const std::string text = TextsToScroll.empty() ? std::string() : TextsToScroll[textIndex_];
        engine::Label* label = uiLabel_Output.Get();
        if (label) {
            // Set once per text: the steps only move it.
            label->SetText(text);
            label->SetClipToRect(true);
            label->shrinkToFit = false;  // FitTexts chose a size at which every text fits the window
            label->SetAlignment(LeftOf(label->alignment()));
        }
        if (Motion::Reduced()) {
            co_await ShowInTurn();
            continue;
        }
        const float textWidth = label ? label->preferredWidth() : 0.0f;
        const int steps = StepCount(text, maxDisplayText);
        for (step_ = 0; step_ < steps; ++step_) {
            if (step_ > 0 && Motion::Reduced()) break;  // the next text comes in turn, standing still
            if (engine::Label* l = uiLabel_Output.Get()) {
                auto* rt = l->rectTransform();
                const float window = rt ? rt->rect().width : 0.0f;
                l->SetTextOffsetX(OffsetAt(step_, steps, window, textWidth));
            }
            co_await engine::Wait(scrollSpeed);
        }
    }
}

float ScrollingTextEffect::TurnAlpha(double t, double holdSeconds, double fadeSeconds) {
    if (t <= 0 || t >= holdSeconds) return 0.0f;
    const double fade = std::min(fadeSeconds, holdSeconds / 2);
    if (!(fade > 0)) return 1.0f;
    return static_cast<float>(std::clamp(std::min(t, holdSeconds - t) / fade, 0.0, 1.0));
}

engine::Routine ScrollingTextEffect::ShowInTurn() {
    step_ = 0;
    engine::Label* label = uiLabel_Output.Get();
    if (restAlpha_ < 0) restAlpha_ = label ? label->color().a : 1.0f;
    const float alpha = restAlpha_;
    if (label) {
        auto* rt = label->rectTransform();
        const float window = rt ? rt->rect().width : 0.0f;
        // In the middle of the window; a text wider than it starts at its left edge.
        label->SetTextOffsetX(std::max(0.0f, (window - label->preferredWidth()) / 2));
        label->SetAlpha(0);
    }
    for (double t = 0; t < holdSeconds; t += engine::Time::deltaTime) {
        if (engine::Label* l = uiLabel_Output.Get()) l->SetAlpha(alpha * TurnAlpha(t, holdSeconds, Motion::kFadeSeconds));
        co_await engine::NextFrame();
    }
    if (engine::Label* l = uiLabel_Output.Get()) l->SetAlpha(alpha);
    restAlpha_ = -1;
}
