#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Drawable.hpp"

namespace engine {

// A picture from assets/ at its object's pose, sized in world units and tinted.
class SpriteRenderer : public Drawable {
public:
    bool WantsFrameCallbacks() const override { return false; }  // drawn only
    std::string picture;  // path under assets/, e.g. "pictures/coin.png"
    glm::vec2 size{1.0f, 1.0f};
    // Tint; its alpha fades the picture.
    const Color& color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    void Draw(RenderContext& ctx, const Camera& camera) override;

private:
    Color color_ = Color::White();
};

}  // namespace engine
