#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Canvas;

// Base of the drawn widgets: a colour and whether the pointer can hit it. Drawn by its canvas.
class Graphic : public Component {
public:
    Graphic* AsGraphic() override { return this; }
    const Color& color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Hit by the pointer (the event system's ray); a hit goes to the nearest handler above, a Button say.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);
    // Multiplies color; set by the Selectable that shows its state through this graphic.
    const Color& tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    void Awake() override;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // color times tint.
    Color drawColor() const;
    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

    // rect: screen pixels, before rotation by pose.angle about its centre.
    virtual void Paint(RenderContext& ctx, const ScreenRect& rect, const WidgetPose& pose) = 0;
    // Asked only for points inside the rectangle, to narrow the hit (a round shape, say); in the widget's
    // own units (RectTransform::rect()).
    virtual bool HitTest(glm::vec2 localPoint, const Rect& localRect) const {
        return localPoint.x >= localRect.x && localPoint.x <= localRect.x + localRect.width &&
               localPoint.y >= localRect.y && localPoint.y <= localRect.y + localRect.height;
    }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
