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
    Color fillColor = Color::White();
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // inside the shape's edge
    bool gradient = false;      // fill from gradientBottom to gradientTop instead of fillColor
    Color gradientBottom = Color::Black();
    Color gradientTop = Color::White();

    void Draw(RenderContext& ctx, const Camera& camera) override;
};

}  // namespace engine
