#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {

class Camera;

// Anything drawn. World drawables go first, through the camera, ordered by (sortingLayer, sortingOrder,
// creation); overlays (widget canvases) follow in screen space, ordered the same way.
class Drawable : public Component {
public:
    Drawable* AsDrawable() override { return this; }
    int sortingLayer = 0;
    int sortingOrder = 0;
    virtual bool IsOverlay() const { return false; }
    virtual void Draw(RenderContext& ctx, const Camera& camera) = 0;
};

}  // namespace engine
