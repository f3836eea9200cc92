#include "gameplay/AchievementMsg.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

using engine::Time;

void AchievementMsg::Awake() {
    createdFrame_ = Time::frameCount;
    if (label) labelAlpha_ = label->alpha();
    if (caption) captionAlpha_ = caption->alpha();
    if (background) backgroundAlpha_ = background->alpha();
    transform()->localScale = glm::vec3(0.6f, 0.6f, 1.0f);
}

void AchievementMsg::AddLine(const std::string& text) {
    lines_.push_back(text);
    if (engine::Label* l = label.Get()) {
        std::string all;
        for (const auto& line : lines_) {
            if (!all.empty()) all += '\n';
            all += line;
        }
        l->SetText(std::move(all));
    }
    Fit();
}

void AchievementMsg::Fit() {
    engine::Label* l = label.Get();
    auto* card = background ? dynamic_cast<engine::RectTransform*>(background->transform()) : nullptr;
    if (!l || !card) return;
    const float captionH = caption ? caption->preferredHeight() : 0.0f;
    const float captionW = caption ? caption->preferredWidth() : 0.0f;
    const float w = std::max(l->preferredWidth(), captionW) + paddingX * 2.0f;
    const float h = l->preferredHeight() + captionH + paddingY * 2.0f;
    card->sizeDelta = {w, h};
    if (auto* rt = dynamic_cast<engine::RectTransform*>(l->transform())) {
        rt->sizeDelta = {w - paddingX * 2.0f, l->preferredHeight()};
        rt->anchoredPosition = {0.0f, -captionH * 0.5f};
    }
    if (caption)
        if (auto* rt = dynamic_cast<engine::RectTransform*>(caption->transform())) {
            rt->sizeDelta = {w - paddingX * 2.0f, captionH};
            rt->anchoredPosition = {0.0f, h * 0.5f - paddingY - captionH * 0.5f};
        }
}

void AchievementMsg::ApplyAlpha(float a) {
    if (label) label->SetAlpha(labelAlpha_ * a);
    if (caption) caption->SetAlpha(captionAlpha_ * a);
    if (background) background->SetAlpha(backgroundAlpha_ * a);
}

void AchievementMsg::Update() {
    age_ += Time::unscaledDeltaTime;
    const double t = age_;
    // A quick overshooting pop, then still, then a fade.
    float scale = 1.0f;
    if (t < popSeconds) scale = 0.6f + 0.4f * engine::EaseValue(engine::Ease::BackOut, static_cast<float>(t / popSeconds));
    transform()->localScale = glm::vec3(scale, scale, 1.0f);
    const double fadeStart = popSeconds + holdSeconds;
    float alpha = 1.0f;
    if (t > fadeStart) alpha = std::max(0.0f, 1.0f - static_cast<float>((t - fadeStart) / fadeSeconds));
    ApplyAlpha(alpha);
    if (t >= Lifetime()) engine::Destroy(gameObject());
}
