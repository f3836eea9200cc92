#pragma once
#include <string_view>

namespace engine {

// Easing curves over normalised time: f(0) = 0 and f(1) = 1; Back, Elastic and Spring overshoot on the way.
enum class Ease {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    ExpoIn, ExpoOut, ExpoInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
    Spring,
};

// The eased value at t; t is clamped to 0..1.
float EaseValue(Ease ease, float t);
// "Linear", "ExpoOut", ...; for logs and test names.
std::string_view EaseName(Ease ease);

}  // namespace engine
