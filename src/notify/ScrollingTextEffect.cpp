/*
 * Shows texts as a marquee by writing one precomputed window after another to the label. Enabling
 * the object starts Scroll, which goes round the texts without end and waits scrollSpeed between
 * windows.
 */
#include "notify/ScrollingTextEffect.hpp"

#include <algorithm>

#include "engine/ui/Label.hpp"
#include "util/kUtf.hpp"

void ScrollingTextEffect::OnEnable() { StartRoutine(Scroll()); }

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

engine::Routine ScrollingTextEffect::Scroll() {
    for (size_t t = 0;; ++t) {
        // No texts at all scroll a blank window, as an empty text does.
        const std::string text = TextsToScroll.empty() ? std::string() : TextsToScroll[t % TextsToScroll.size()];
        for (std::string& window : Windows(text, maxDisplayText)) {
            if (engine::Label* l = uiLabel_Output.Get()) l->text = std::move(window);
            co_await engine::Wait(scrollSpeed);
        }
    }
}
