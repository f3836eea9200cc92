/*
 * Builds the countdown text anew from the shared list of running time powerups, fast lines before
 * slow ones, and compares it with the text last shown. Label and badge are touched only when the
 * two differ.
 */
#include "gameplay/PowerupTimer.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "util/kUtility.hpp"
#include "world/PowerupFastTime.hpp"
#include "world/PowerupSlowTime.hpp"
#include "settings/Language.hpp"

namespace {
constexpr float kLineHeight = 26;
constexpr float kLinePadding = 12;

template <class P>
void AddLines(const std::vector<PowerupTimeBase*>& running, const std::string& name, std::string& text) {
    for (PowerupTimeBase* base : running) {
        auto* p = dynamic_cast<P*>(base);
        // The list can hold both kinds, so the cast keeps only those of P.
        if (!p || !p->IsEffectRunning()) continue;
        if (!text.empty()) text += '\n';
        // Whole seconds rounded up: "0:10" at the tap, "0:01" in the last second.
        text += name;
        text += ' ';
        text += kUtility::FromSecondsToHHMMSS(static_cast<float>(std::ceil(p->EffectSecondsLeft())));
    }
}
}  // namespace

void PowerupTimer::Start() {
    fastName_ = Tr("Fast time");
    slowName_ = Tr("Slow time");
    if (engine::Image* b = badge.Get()) b->gameObject()->SetActive(false);
}

void PowerupTimer::LateUpdate() {
    // Most frames no time powerup runs and nothing shows: no search, no text.
    const auto& running = PowerupTimeBase::Running();
    // Testing shown_ too lets the first tick after the last powerup ends go on, to clear the text
    // and hide the badge.
    if (running.empty() && shown_.empty()) return;
    std::string text;
    AddLines<PowerupFastTime>(running, fastName_, text);
    AddLines<PowerupSlowTime>(running, slowName_, text);
    if (text == shown_) return;
    shown_ = text;
    if (engine::Label* l = label.Get()) l->SetText(text);
    if (engine::Image* b = badge.Get()) {
        b->gameObject()->SetActive(!text.empty());
        // One line a running powerup.
        const float lines = text.find('\n') == std::string::npos ? 1.0f : 2.0f;
        auto* rt = static_cast<engine::RectTransform*>(b->transform());
        // The width stays as it was; the height is 12 + 26 = 38 for one line, 12 + 52 = 64 for
        // two.
        rt->SetSizeDelta({rt->sizeDelta().x, kLinePadding + kLineHeight * lines});
    }
}
