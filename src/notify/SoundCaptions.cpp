/*
 * Keeps the newest caption in static state and lets a line component poll it. Raise stores the
 * text, the time and a new serial; CaptionLine compares that serial with the last one it saw in
 * LateUpdate, so neither side needs a reference to the other.
 */
#include "notify/SoundCaptions.hpp"
#include "settings/Language.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Label.hpp"
#include "persistence/AccessOptions.hpp"

void SoundCaptions::Raise(std::string_view caption) {
    if (caption.empty() || !AccessOptions::SoundCaptions()) return;
    latest_.assign(caption);
    raisedAt_ = engine::Time::unscaledTime;
    ++serial_;
}

void SoundCaptions::Clear() {
    latest_.clear();
    raisedAt_ = 0;
    ++serial_;
}

// Taking the current serial as seen keeps captions raised before this line started from appearing.
void CaptionLine::Start() {
    seen_ = SoundCaptions::Serial();
    Show(false);
}

void CaptionLine::Show(bool on) {
    showing_ = on;
    if (engine::Label* l = label.Get()) l->gameObject()->SetActive(on);
    if (engine::GameObject* p = plate.Get()) p->SetActive(on);
}

void CaptionLine::LateUpdate() {
    if (SoundCaptions::Serial() != seen_) {
        seen_ = SoundCaptions::Serial();
        const std::string& latest = SoundCaptions::Latest();
        if (engine::Label* l = label.Get(); l && !latest.empty()) {
            // Translated when shown, as the stored caption is the untranslated key.
            const std::string text = Tr(latest.c_str());
            if (l->text() != text) l->SetText(text);
            Show(true);
        }
    }
    if (!showing_) return;
    // Gone after its time, or at once when the option is switched off.
    if (engine::Time::unscaledTime - SoundCaptions::RaisedAt() >= SoundCaptions::kShowSeconds ||
        !AccessOptions::SoundCaptions())
        Show(false);
}
