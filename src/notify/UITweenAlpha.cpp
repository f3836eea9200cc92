#include "notify/UITweenAlpha.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

void UITweenAlpha::Cache() {
    mCached = true;
    engine::GameObject* go = gameObject();
    if (!go) return;
    mRect = dynamic_cast<engine::RectTransform*>(go->transform());
    mImage = go->GetComponent<engine::Image>();
    mText = go->GetComponent<engine::Label>();
    if (!mRect) {
        for (engine::Transform* child : go->transform()->children())
            if (auto* rt = dynamic_cast<engine::RectTransform*>(child)) {
                mRect = rt;
                break;
            }
    }
    if (!mImage && !mText && mRect)
        for (engine::Graphic* g : mRect->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
            mTree.emplace_back(g);
}

float UITweenAlpha::value() {
    if (!mCached) Cache();
    if (engine::Image* image = mImage.Get()) return image->color.a;
    if (engine::Label* text = mText.Get()) return text->color.a;
    for (auto& g : mTree)
        if (engine::Graphic* graphic = g.Get()) return graphic->color.a;
    return 1;
}

void UITweenAlpha::SetValue(float a) {
    if (!mCached) Cache();
    if (engine::Image* image = mImage.Get()) image->color.a = a;
    if (engine::Label* text = mText.Get()) text->color.a = a;
    if (!mImage && !mText)
        for (auto& g : mTree)
            if (engine::Graphic* graphic = g.Get()) graphic->color.a = a;
}

void UITweenAlpha::OnUpdate(float factor, bool /*isFinished*/) {
    float f = std::clamp(factor, 0.0f, 1.0f);
    SetValue(from + (to - from) * f);
}

UITweenAlpha* UITweenAlpha::Begin(engine::GameObject* go, float duration, float alpha) {
    auto* comp = UITweenerBase::Begin<UITweenAlpha>(go, duration);
    if (!comp) return nullptr;
    comp->from = comp->value();
    comp->to = alpha;
    if (duration <= 0) {
        comp->Sample(1, true);
        comp->SetEnabled(false);
    }
    return comp;
}
