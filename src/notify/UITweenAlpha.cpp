/*
 * Fades an object by reading and writing one alpha through whichever drawing component it carries.
 * The components are looked up once, at the first read or write, and the cached references are
 * tested again at each use. Begin takes the current alpha as the start, and OnUpdate then blends
 * towards the end and hands the result to SetValue. When no drawing component is found, the
 * graphics collected under a rectangle are faded together.
 */
#include "notify/UITweenAlpha.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
// Gives 1, fully opaque, for null or another kind of drawable; a shape answers with its fill
// alone.
float MaterialAlpha(engine::Drawable* d) {
    if (auto* text = dynamic_cast<engine::TextMesh*>(d)) return text->color().a;
    if (auto* shape = dynamic_cast<engine::ShapeRenderer*>(d)) return shape->fillColor().a;
    return 1;
}

void SetMaterialAlpha(engine::Drawable* d, float a) {
    if (auto* text = dynamic_cast<engine::TextMesh*>(d)) {
        text->SetColor(text->color().WithAlpha(a));
    } else if (auto* shape = dynamic_cast<engine::ShapeRenderer*>(d)) {
        // The whole shape fades: fill, gradient and outline.
        shape->SetFillColor(shape->fillColor().WithAlpha(a));
        shape->SetGradientBottom(shape->gradientBottom().WithAlpha(a));
        shape->SetGradientTop(shape->gradientTop().WithAlpha(a));
        if (shape->outlineWidth > 0) shape->SetOutlineColor(shape->outlineColor().WithAlpha(a));
    }
}
}  // namespace

void UITweenAlpha::Cache() {
    mCached = true;
    engine::GameObject* go = gameObject();
    if (!go) return;
    mRect = dynamic_cast<engine::RectTransform*>(go->transform());
    mSr = go->GetComponent<engine::SpriteRenderer>();
    mImage = go->GetComponent<engine::Image>();
    mText = go->GetComponent<engine::Label>();
    if (!mRect && !mSr) {
        if (auto* text = go->GetComponent<engine::TextMesh>())
            mMat = text;
        else if (auto* shape = go->GetComponent<engine::ShapeRenderer>())
            mMat = shape;
        // Only an object with no rectangle, sprite, text mesh or shape gets past this test; its
        // first child rectangle then becomes the root for the collection below.
        if (!mMat)
            for (engine::Transform* child : go->transform()->children())
                if (auto* rt = dynamic_cast<engine::RectTransform*>(child)) {
                    mRect = rt;
                    break;
                }
    }
    // Collected once, so graphics added under the rectangle later are not faded.
    if (!mImage && !mText && !mSr && !mMat && mRect)
        for (engine::Graphic* g : mRect->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
            mTree.emplace_back(g);
}

float UITweenAlpha::value() {
    if (!mCached) Cache();
    if (engine::Image* image = mImage.Get()) return image->color().a;
    if (engine::Label* text = mText.Get()) return text->color().a;
    if (engine::SpriteRenderer* sr = mSr.Get()) return sr->color().a;
    if (engine::Drawable* mat = mMat.Get()) return MaterialAlpha(mat);
    // The first graphic still present speaks for the whole tree, so differing alphas are levelled
    // to one value by the first write.
    for (auto& g : mTree)
        if (engine::Graphic* graphic = g.Get()) return graphic->color().a;
    return 1;
}

void UITweenAlpha::SetValue(float a) {
    if (!mCached) Cache();
    // Outside the chain below, so an object with both an image and a label has both faded.
    if (engine::Image* image = mImage.Get()) image->SetAlpha(a);
    if (engine::SpriteRenderer* sr = mSr.Get())
        sr->SetColor(sr->color().WithAlpha(a));
    else if (engine::Label* text = mText.Get())
        text->SetAlpha(a);
    else if (engine::Drawable* mat = mMat.Get())
        SetMaterialAlpha(mat, a);
    if (!mImage && !mText && !mSr && !mMat)
        for (auto& g : mTree)
            if (engine::Graphic* graphic = g.Get()) graphic->SetAlpha(a);
}

void UITweenAlpha::OnUpdate(float factor, bool /*isFinished*/) {
    // Keeps an overshooting curve between the two ends: from 1 to 0, a factor of 0.25 gives 0.75
    // and one of 1.2 gives 0.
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
