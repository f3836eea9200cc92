#pragma once
#include <glm/glm.hpp>

#include "engine/render/Drawable.hpp"

namespace engine {

enum class ShapeKind { RoundedBox, Circle };

// A flat shape at its object's pose: a rounded box or a circle, filled (optionally with a vertical
// gradient) and outlined. Sizes are in world units and follow the object's scale.
class ShapeRenderer : public Drawable {
public:
    bool WantsFrameCallbacks() const override { return false; }  // drawn only
    ShapeKind kind = ShapeKind::RoundedBox;
    glm::vec2 size{1.0f, 1.0f};  // a circle's diameter is size.x
    float cornerRadius = 0.0f;
    const Color& fillColor() const { return fillColor_; }
    void SetFillColor(Color c) { fillColor_ = c; }
    const Color& outlineColor() const { return outlineColor_; }
    void SetOutlineColor(Color c) { outlineColor_ = c; }
    float outlineWidth = 0.0f;  // inside the shape's edge
    bool gradient = false;      // fill from gradientBottom to gradientTop instead of fillColor
    const Color& gradientBottom() const { return gradientBottom_; }
    void SetGradientBottom(Color c) { gradientBottom_ = c; }
    const Color& gradientTop() const { return gradientTop_; }
    void SetGradientTop(Color c) { gradientTop_ = c; }

    void Draw(RenderContext& ctx, const Camera& camera) override;

private:
    Color fillColor_ = Color::White();
    Color outlineColor_ = Color::Clear();
    Color gradientBottom_ = Color::Black();
    Color gradientTop_ = Color::White();
};

}  // namespace engine
