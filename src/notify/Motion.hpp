#pragma once
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

#include "engine/tween/TweenHandle.hpp"

namespace engine {
class GameObject;
class Graphic;
class ShapeRenderer;
class TextMesh;
}  // namespace engine

// Motion that is only decoration gives way to the player's (or the system's) wish for reduced motion.
namespace Motion {

// Whether motion is reduced now (asked where motion starts, so a change applies at once).
bool Reduced();

// A scale punch, none while motion is reduced (an empty handle then).
engine::TweenHandle Punch(engine::GameObject* go, glm::vec3 amount, float duration);

// The length of a fade that stands in for a move while motion is reduced.
inline constexpr float kFadeSeconds = 0.3f;

// The strength (0 to 1) of something that fades in, holds and fades out over `span` seconds, `t` seconds in.
float TurnAlpha(double t, double span, double fade = kFadeSeconds);

// The widgets, texts and shapes of an object's tree faded together, each relative to the alpha it had
// when this was made.
class Fade {
public:
    explicit Fade(engine::GameObject* go);
    void Apply(float strength);

private:
    std::vector<std::pair<engine::Ref<engine::Graphic>, float>> graphics_;
    std::vector<std::pair<engine::Ref<engine::TextMesh>, float>> texts_;
    struct ShapeAlphas {
        engine::Ref<engine::ShapeRenderer> shape;
        float fill, bottom, top, outline;
    };
    std::vector<ShapeAlphas> shapes_;
};

}  // namespace Motion
