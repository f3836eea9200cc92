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
    Color color = Color::White();  // tint; its alpha fades the picture

    void Draw(RenderContext& ctx, const Camera& camera) override;
};

}  // namespace engine
