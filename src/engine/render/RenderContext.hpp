#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; white when malformed.
    static Color FromHex(std::string_view hex);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Drawing calls in screen pixels (origin bottom left). The SDL backend implements them;
// nothing is drawn without a renderer. Angles are in degrees, counter-clockwise as seen on screen
// (the way an object turns about z); rectangles and pictures turn about their centre, text about its anchor point.
class RenderContext {
public:
    virtual ~RenderContext() = default;
    virtual void FillRect(const ScreenRect& r, Color c, float cornerRadius = 0, float angleDeg = 0) = 0;
    virtual void StrokeRect(const ScreenRect& r, Color c, float width, float cornerRadius = 0, float angleDeg = 0) = 0;
    virtual void FillCircle(glm::vec2 centre, float radius, Color c) = 0;
    virtual void StrokeCircle(glm::vec2 centre, float radius, Color c, float width) = 0;
    virtual void VerticalGradient(const ScreenRect& r, Color bottom, Color top) = 0;
    // Pictures from assets/, by path relative to it; loaded once.
    virtual void DrawPicture(std::string_view picture, const ScreenRect& r, Color tint, float angleDeg = 0) = 0;
    // Text is rasterised once per (font, pixel size, text) and cached; lines break at newlines and
    // the anchor places the whole block.
    virtual void DrawText(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                          TextAnchor anchor, Color c, float angleDeg = 0) = 0;
    virtual glm::vec2 MeasureText(std::string_view text, std::string_view font, int pixelSize) = 0;
    virtual void PushClip(const ScreenRect& r) = 0;
    virtual void PopClip() = 0;

    // A rounded, turned rectangle filled with a vertical gradient (in its own frame, before turning).
    virtual void FillRectGradient(const ScreenRect& r, Color bottom, Color top, float cornerRadius = 0,
                                  float angleDeg = 0) {
        if (cornerRadius <= 0 && angleDeg == 0) return VerticalGradient(r, bottom, top);
        FillRect(r, Color{(bottom.r + top.r) / 2, (bottom.g + top.g) / 2, (bottom.b + top.b) / 2, (bottom.a + top.a) / 2},
                 cornerRadius, angleDeg);
    }
    // A rounded box's whole look, as a shape drawable has it (sizes in pixels, turned about its centre).
    struct BoxLook {
        glm::vec2 size{0};
        float radius = 0;
        Color bottom, top;        // the fill: a vertical gradient, or flat (bottom) when gradient is false
        bool gradient = false;
        Color outline = Color::Clear();
        float border = 0;         // the outline's width inside the edge
        bool operator==(const BoxLook&) const = default;
    };
    // Draws it with the calls above: an outline under an opaque fill is the outline's shape filled, with
    // the fill inset on top; otherwise the fill stops halfway into the stroke. Backends may draw it from
    // a picture of the look made once.
    virtual void DrawBox(const BoxLook& look, glm::vec2 centre, float angleDeg);

    // A soft halo of glowRadius pixels around the text that DrawText would draw with the same arguments;
    // drawn first, behind it. Cached like the text itself.
    virtual void DrawTextGlow(std::string_view text, std::string_view font, int pixelSize, glm::vec2 anchorPoint,
                              TextAnchor anchor, Color glowColor, int glowRadius, float angleDeg = 0) {
        (void)text, (void)font, (void)pixelSize, (void)anchorPoint, (void)anchor, (void)glowColor, (void)glowRadius,
            (void)angleDeg;
    }
    // Draws nothing: makes sure DrawText with these arguments will find the text rasterised, and keeps it
    // as if drawn this frame. For texts a widget will show later (the next line of a ticker).
    virtual void PrepareText(std::string_view text, std::string_view font, int pixelSize) {
        (void)text, (void)font, (void)pixelSize;
    }
};

}  // namespace engine
