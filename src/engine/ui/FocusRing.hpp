#pragma once
#include "engine/render/Drawable.hpp"

namespace engine {

// The ring around the widget that has the keyboard and controller focus, drawn over every canvas.
// The event system puts one on its own object.
class FocusRing : public Drawable {
public:
    const Color& color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float width = 3;
    float margin = 5;  // pixels outside the widget
    float cornerRadius = 10;

    FocusRing() { sortingLayer = 1 << 20; }
    bool IsOverlay() const override { return true; }
    void Draw(RenderContext& ctx, const Camera& camera) override;

private:
    Color color_{1.0f, 0.86f, 0.3f, 1};
};

}  // namespace engine
