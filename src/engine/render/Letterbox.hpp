#pragma once
#include <glm/glm.hpp>

namespace engine {

// Where the game's screen sits in the window: the largest rectangle of the play field's aspect that fits
// the renderer's output, centred, with bars around it. The one place where the window's top-left origin
// becomes the game's bottom-left one.
class Letterbox {
public:
    Letterbox() = default;
    // field: the play field's size (its aspect counts); output: the renderer's size in pixels;
    // window: the window's size in points (differs from output on high-density displays).
    static Letterbox Fit(int fieldW, int fieldH, int outputW, int outputH, int windowW = 0, int windowH = 0);

    // Game screen rectangle in output pixels, top-left origin.
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }

    // Output pixels (top-left origin) to game screen pixels (bottom-left origin), and back.
    glm::vec2 OutputToScreen(glm::vec2 output) const;
    glm::vec2 ScreenToOutput(glm::vec2 screen) const;
    // Window points (mouse events) to game screen pixels.
    glm::vec2 WindowToScreen(glm::vec2 window) const;
    // Normalised touch coordinates (0..1 over the window, top-left origin) to game screen pixels.
    glm::vec2 NormalisedToScreen(glm::vec2 normalised) const;

    bool operator==(const Letterbox&) const = default;

private:
    int x_ = 0, y_ = 0, w_ = 1, h_ = 1;
    int outW_ = 1, outH_ = 1;
    float pointScaleX_ = 1, pointScaleY_ = 1;
};

}  // namespace engine
