/*
 * Computes the centred game rectangle once in Fit, then maps points with the stored result. Window
 * points and normalised touches are first turned into output pixels, and OutputToScreen then
 * removes the bar offset and flips y.
 */
#include "engine/render/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int fieldW, int fieldH, int outputW, int outputH, int windowW, int windowH) {
    Letterbox b;
    fieldW = std::max(fieldW, 1);
    fieldH = std::max(fieldH, 1);
    b.outW_ = std::max(outputW, 1);
    b.outH_ = std::max(outputH, 1);
    // Compare aspects in integers so an exact fit has no bars at all.
    const long long wide = static_cast<long long>(b.outW_) * fieldH, tall = static_cast<long long>(b.outH_) * fieldW;
    // A 9x16 field in 1920x1080 output compares 30720 with 9720, so the height stays 1080, the
    // width rounds from 607.5 to 608 and x_ becomes 656.
    if (wide >= tall) {
        b.h_ = b.outH_;
        b.w_ = std::clamp(static_cast<int>(std::lround(static_cast<double>(b.outH_) * fieldW / fieldH)), 1, b.outW_);
    } else {
        b.w_ = b.outW_;
        b.h_ = std::clamp(static_cast<int>(std::lround(static_cast<double>(b.outW_) * fieldH / fieldW)), 1, b.outH_);
    }
    b.x_ = (b.outW_ - b.w_) / 2;
    b.y_ = (b.outH_ - b.h_) / 2;
    // Without a window size, points count as output pixels.
    b.pointScaleX_ = windowW > 0 ? static_cast<float>(b.outW_) / static_cast<float>(windowW) : 1.0f;
    b.pointScaleY_ = windowH > 0 ? static_cast<float>(b.outH_) / static_cast<float>(windowH) : 1.0f;
    return b;
}

glm::vec2 Letterbox::OutputToScreen(glm::vec2 o) const {
    // Nothing is clamped: a point over the left bar gives a negative x.
    return {o.x - static_cast<float>(x_), static_cast<float>(y_ + h_) - o.y};
}

glm::vec2 Letterbox::ScreenToOutput(glm::vec2 s) const {
    return {s.x + static_cast<float>(x_), static_cast<float>(y_ + h_) - s.y};
}

glm::vec2 Letterbox::WindowToScreen(glm::vec2 w) const {
    return OutputToScreen({w.x * pointScaleX_, w.y * pointScaleY_});
}

glm::vec2 Letterbox::NormalisedToScreen(glm::vec2 n) const {
    return OutputToScreen({n.x * static_cast<float>(outW_), n.y * static_cast<float>(outH_)});
}

}  // namespace engine
