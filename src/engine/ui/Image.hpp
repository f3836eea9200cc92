#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

// A filled rectangle (rounded when cornerRadius > 0) or a picture from assets/, tinted by its colour.
// fillAmount < 1 shows only part of it: from the fill origin across (Horizontal, Vertical) or round
// the centre (Radial360: an arc of dots, starting at the top).
class Image : public Graphic {
public:
    bool WantsFrameCallbacks() const override { return false; }  // drawn only
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string picture;      // path relative to assets/; empty: a plain shape
    float cornerRadius = 0;   // canvas units
    float fillAmount = 1;     // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  // from the right (Horizontal), the top (Vertical), anticlockwise (Radial360)
    // An outline drawn over the shape when outlineWidth > 0 (canvas units).
    const Color& outlineColor() const { return outlineColor_; }
    void SetOutlineColor(Color c) { outlineColor_ = c; }
    float outlineWidth = 0;
    // A vertical gradient from color (bottom) to gradientTop, for plain shapes.
    bool useGradient = false;
    const Color& gradientTop() const { return gradientTop_; }
    void SetGradientTop(Color c) { gradientTop_ = c; }

    void SetFillAmount(float f);
    void Paint(RenderContext& ctx, const ScreenRect& rect, const WidgetPose& pose) override;

private:
    Color outlineColor_ = Color::White();
    Color gradientTop_ = Color::Black();
    void PaintShape(RenderContext& ctx, const ScreenRect& rect, float radius, float angle, Color c);
};

}  // namespace engine
