/*
 * Shows the warning from the controller's running count, m_Time. LateUpdate decides each frame
 * whether the count deserves a warning, calls Show only when that changes, then drives the pulse
 * from the count itself. The label and the alarm change only when the whole second does, with
 * shownSeconds_ as the memory of the last one.
 */
#include "gameplay/LossWarning.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "notify/Motion.hpp"
#include "settings/Language.hpp"

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kSteadyPulse = 0.75f;
}

// Hides whatever the scene left visible; LateUpdate wouldn't, since showing_ already starts false.
void LossWarning::Start() { Show(false); }

void LossWarning::Show(bool on) {
    showing_ = on;
    // Forgetting the second makes the next warning write its label and sound its alarm at once,
    // even if it starts at the same number.
    if (!on) shownSeconds_ = 0;
    // The casts give the list one element type, as images and a label share only the base.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(band.Get()), static_cast<engine::Graphic*>(line.Get()),
                               static_cast<engine::Graphic*>(badge.Get()), static_cast<engine::Graphic*>(count.Get())})
        if (g) g->gameObject()->SetActive(on);
}

void LossWarning::LateUpdate() {
    GameManagerVornel* game = GameManagerVornel::I();
    const GameState state = game ? game->GetCurrentGameState() : GameState::IDLE;
    const bool counting = game && (state == GameState::PLAY || state == GameState::PAUSE) &&
                          game->m_Time > kGraceSeconds;
    if (!counting) {
        if (showing_) Show(false);
        return;
    }
    if (!showing_) Show(true);
    const double limit = GameManagerVornel::kGameOverSeconds;
    // Past the limit the count is held there, so urgency stays within 0 to 1.
    const double t = std::clamp(game->m_Time, 0.0, limit);
    // The pulse quickens from 1.5 to 4 beats a second; it follows the count, so it holds while paused.
    const float urgency = static_cast<float>(t / limit);
    const float phase = static_cast<float>(t) * (1.5f + 2.5f * urgency);
    // Reduced motion: a steady band, the count says how near the loss is.
    const float pulse = Motion::Reduced() ? kSteadyPulse : 0.5f + 0.5f * std::sin(phase * kTwoPi);
    if (engine::Image* b = band.Get()) b->SetGradientTop(b->gradientTop().WithAlpha(0.35f + 0.4f * pulse));
    if (engine::Image* l = line.Get()) l->SetAlpha(0.55f + 0.45f * pulse);
    if (engine::Image* b = badge.Get()) b->SetOutlineColor(b->outlineColor().WithAlpha(0.4f + 0.6f * pulse));

    // Rounds up, so 2.4 seconds left reads 3; the tiny subtraction keeps rounding noise just above
    // 3 from reading 4.
    const int left = std::max(0, static_cast<int>(std::ceil(limit - t - 1e-9)));
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    if (engine::Label* c = count.Get()) c->SetText(left > 0 ? TrF("Too high! {0}", left) : std::string(Tr("Too high!")));
    // One alarm a second, higher as the end nears.
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_Alert, 0.8f, 1.0f + 0.08f * urgency * limit);
}
