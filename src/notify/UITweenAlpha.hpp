#pragma once
#include <vector>

#include "engine/core/Object.hpp"
#include "notify/UITweenerBase.hpp"

namespace engine {
class Drawable;
class GameObject;
class Graphic;
class Image;
class Label;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

// Fades the alpha of its object's image, text or sprite, or else of its world renderer's colour (a text
// mesh or a shape). A widget that draws none of these itself fades every graphic of the widget tree under
// its rectangle (or under the first rectangle among its children).
class UITweenAlpha : public UITweenerBase {
public:
    float from = 1;
    float to = 1;

    float value();
    void SetValue(float alpha);
    float alpha() { return value(); }
    void SetAlpha(float a) { SetValue(a); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Fades from the current alpha to `alpha`.
    static UITweenAlpha* Begin(engine::GameObject* go, float duration, float alpha);

private:
    void Cache();
    bool mCached = false;
    engine::Ref<engine::RectTransform> mRect;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Label> mText;
    engine::Ref<engine::SpriteRenderer> mSr;
    engine::Ref<engine::Drawable> mMat;  // a TextMesh or a ShapeRenderer
    // The graphics under mRect, for a widget that draws nothing itself.
    std::vector<engine::Ref<engine::Graphic>> mTree;
};
