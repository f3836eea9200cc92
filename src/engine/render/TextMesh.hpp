#pragma once
#include <string>
#include <utility>

#include "engine/render/Drawable.hpp"

namespace engine {

// Text placed in the world at its object's pose. The normal look is plain text; the glow look adds a soft
// halo of glowColor behind it (a selected letter).
class TextMesh : public Drawable {
public:
    bool WantsFrameCallbacks() const override { return false; }  // drawn only
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    std::string font = "regular";  // "regular" or "bold"
    float characterSize = 1.0f;    // the font's size (its em) in world units; a capital is about 0.73 of it
    const Color& color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool glow = false;
    const Color& glowColor() const { return glowColor_; }
    void SetGlowColor(Color c) { glowColor_ = c; }
    float glowWidth = 0.15f;  // halo reach in world units

    void Draw(RenderContext& ctx, const Camera& camera) override;
    // Pixel size the text is rasterised at under this camera (0 when too small to draw).
    int PixelSize(const Camera& camera) const;
    // Size of the text block in world units (at scale 1).
    glm::vec2 LocalSize() const;

private:
    std::string text_;
    Color color_ = Color::White();
    Color glowColor_{1.0f, 0.85f, 0.3f, 0.9f};
};

}  // namespace engine
