/*
 * Runs an achievement card from its creation to its removal. Awake hides it and asks the scene's
 * presenter for a turn; the callbacks given there switch onShow_ on and off. While that is on,
 * Update advances age_, the one clock from which line changes, pop, fades and removal are worked
 * out. Lines may be added before the turn comes and wait with the card.
 */
#include "gameplay/AchievementMsg.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "notify/Motion.hpp"
#include "notify/UINotificationMgr.hpp"

using engine::Time;

void AchievementMsg::Awake() {
    createdFrame_ = Time::frameCount;
    // The template's own alphas must be read before ApplyAlpha(0) overwrites them, as later fades
    // are fractions of them.
    if (label) labelAlpha_ = label->alpha();
    if (background) backgroundAlpha_ = background->alpha();
    ApplyAlpha(0);  // not a frame on show before its turn
    AskForTurn();   // now, so it takes its place in the order the notices were made
}

void AchievementMsg::AskForTurn() {
    UINotificationMgr* presenter = scene() ? scene()->FindObjectOfType<UINotificationMgr>() : nullptr;
    if (!presenter) {
        // With no presenter to wait for, the card shows at once.
        onShow_ = true;
        return;
    }
    presenter_ = presenter;
    presenter->EnsureStarted();
    // The callbacks may be called after the notice is gone, so they hold a Ref and test it instead
    // of using a bare this.
    engine::Ref<AchievementMsg> self(this);
    fieldLine_ = presenter->fieldLines.Ask(
        FieldLines::Channel::Card,
        [self](int id) {
            if (!self || self->gameObject()->IsDestroying()) return false;
            // Stored here as well as from Ask's result, so the id is known even if the turn is
            // given inside Ask.
            self->fieldLine_ = id;
            self->onShow_ = true;
            return true;
        },
        {},
        [self](int) {
            if (!self) return;
            // Stops the clock too: back on show, the card goes on with the same line where it left
            // off.
            self->onShow_ = false;
            self->ApplyAlpha(0);
        });
}

void AchievementMsg::OnDestroy() {
    // Gives the turn back; the Ref is empty if the presenter was destroyed first.
    if (UINotificationMgr* presenter = presenter_.Get()) presenter->fieldLines.End(fieldLine_);
}

void AchievementMsg::AddLine(const std::string& text) {
    lines_.push_back(text);
    // Only the first line is shown from here; Update brings the later ones when their time comes.
    if (shown_ < 0) Show(0);
}

std::vector<std::string> AchievementMsg::PendingLines() const {
    // With three lines and shown_ 0 this gives the last two; with shown_ -1 it gives all of them.
    return std::vector<std::string>(lines_.begin() + std::min<size_t>(lines_.size(), static_cast<size_t>(shown_ + 1)),
                                    lines_.end());
}

void AchievementMsg::Show(int index) {
    shown_ = index;
    shownAt_ = age_;
    // Read once, at the first line, so a changed setting does not mix pops and fades within one
    // card.
    if (index == 0) still_ = Motion::Reduced();
    engine::Label* l = label.Get();
    if (!l) return;
    // The texts are the game's own; no code in them is taken for markup but the decoration's.
    l->SetText(decoration + "  " + lines_[static_cast<size_t>(index)] + "  " + decoration);
    // With the default sizes, text 300 wide gives 356, 100 gives the minimum 220 and 600 the
    // maximum 500. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp requires.
    if (auto* card = background ? dynamic_cast<engine::RectTransform*>(background->transform()) : nullptr)
        card->SetSizeDelta({std::clamp(l->preferredWidth() + paddingX * 2.0f, minWidth, std::max(minWidth, maxWidth)),
                            card->sizeDelta().y});
}

void AchievementMsg::ApplyAlpha(float a) {
    if (label) label->SetAlpha(labelAlpha_ * a);
    if (background) background->SetAlpha(backgroundAlpha_ * a);
}

void AchievementMsg::Update() {
    if (!onShow_) return;
    age_ += Time::unscaledDeltaTime;
    if (shown_ < 0) return;
    const int last = static_cast<int>(lines_.size()) - 1;
    if (shown_ < last && age_ - shownAt_ >= lineSeconds) Show(shown_ + 1);
    // Each line pops in with a small overshoot.
    const double sinceShown = age_ - shownAt_;
    float scale = 1.0f;
    // Grows from 0.6 to 1, passing 1 briefly on the way.
    if (sinceShown < popSeconds && !still_)
        scale = 0.6f + 0.4f * engine::EaseValue(engine::Ease::BackOut, static_cast<float>(sinceShown / popSeconds));
    transform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    // Counted from all lines, so a line added later puts off the fade: two lines of 2.4 s fade
    // from 4.8 s and the card goes at 5.4 s.
    const double fadeStart = lineSeconds * static_cast<double>(lines_.size());
    float alpha = 1.0f;
    // Reduced motion: the card fades in where it stands instead of popping.
    if (still_ && popSeconds > 0 && age_ < popSeconds) alpha = static_cast<float>(age_ / popSeconds);
    if (age_ > fadeStart) alpha = std::max(0.0f, 1.0f - static_cast<float>((age_ - fadeStart) / fadeSeconds));
    ApplyAlpha(alpha);
    if (age_ >= Lifetime()) engine::Destroy(gameObject());
}
