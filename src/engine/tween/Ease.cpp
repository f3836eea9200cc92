/*
 * Maps normalised time to eased progress, one formula per curve, and gives each curve a printable
 * name. EaseValue clamps the time first, so the formulas only deal with 0 to 1. Bounce and Elastic
 * are written once in their Out form; the In and InOut forms are mirrored and halved from it.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: BackOut peaks at about 1.1.
constexpr float kBack = 1.70158f;

// Four parabolas with the same curvature. The first rises to 1 at t = 1/2.75; the others dip to
// 0.75, 0.9375 and 0.984375, each rebound a quarter as deep as the last. At t = 0.5 the second
// gives 7.5625 * 0.04545^2 + 0.75 = 0.7656.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float ElasticOut(float t) {
    // The decaying sine has not quite died out at t = 1, where it would leave about 1.0005, so the
    // ends are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
}
}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::SineIn: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::SineOut: return std::sin(t * kPi / 2.0f);
        case Ease::SineInOut: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::QuadIn: return t * t;
        case Ease::QuadOut: return 1.0f - (1.0f - t) * (1.0f - t);
        // The second half is the first turned about (0.5, 0.5): t = 0.25 gives 0.125 and t = 0.75
        // gives 1 - 0.5^2 / 2 = 0.875.
        case Ease::QuadInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::CubicIn: return t * t * t;
        case Ease::CubicOut: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::CubicInOut: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        // The exponential curves are pinned to their end points (2^-10 is not quite 0).
        case Ease::ExpoIn: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::ExpoOut: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::ExpoInOut:
            // t is already clamped, so this returns exactly 0 or 1.
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::BackIn: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::BackOut: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::BackInOut: {
            // Each half of the curve is scaled by a half, which would shrink the overshoot; the
            // larger constant keeps it at about 10%.
            constexpr float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::ElasticIn: return 1.0f - ElasticOut(1.0f - t);
        case Ease::ElasticOut: return ElasticOut(t);
        case Ease::ElasticInOut:
            return t < 0.5f ? (1.0f - ElasticOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + ElasticOut(2.0f * t - 1.0f)) / 2.0f;
        // Running the Out curve backwards and upside down gives the In curve: at t = 0.5 this is 1
        // - 0.7656 = 0.2344.
        case Ease::BounceIn: return 1.0f - BounceOut(1.0f - t);
        case Ease::BounceOut: return BounceOut(t);
        case Ease::BounceInOut:
            return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Spring:
            // Overshoots and settles: a sine whose frequency rises with t, damped by (1 - t)^2.2.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::SineIn: return "SineIn";
        case Ease::SineOut: return "SineOut";
        case Ease::SineInOut: return "SineInOut";
        case Ease::QuadIn: return "QuadIn";
        case Ease::QuadOut: return "QuadOut";
        case Ease::QuadInOut: return "QuadInOut";
        case Ease::CubicIn: return "CubicIn";
        case Ease::CubicOut: return "CubicOut";
        case Ease::CubicInOut: return "CubicInOut";
        case Ease::ExpoIn: return "ExpoIn";
        case Ease::ExpoOut: return "ExpoOut";
        case Ease::ExpoInOut: return "ExpoInOut";
        case Ease::BackIn: return "BackIn";
        case Ease::BackOut: return "BackOut";
        case Ease::BackInOut: return "BackInOut";
        case Ease::ElasticIn: return "ElasticIn";
        case Ease::ElasticOut: return "ElasticOut";
        case Ease::ElasticInOut: return "ElasticInOut";
        case Ease::BounceIn: return "BounceIn";
        case Ease::BounceOut: return "BounceOut";
        case Ease::BounceInOut: return "BounceInOut";
        case Ease::Spring: return "Spring";
    }
    return "?";
}

}  // namespace engine
