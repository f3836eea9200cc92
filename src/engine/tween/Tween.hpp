#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {

class GameObject;

// Tweens of scene objects. Each runs in the object's TweenRunner (added on demand), starts advancing the
// frame after the call, on game time unless SetIgnoreTimeScale, and ends exactly at its target.
// Starting a move, scale or rotation stops the running tween of that channel on the object when it begins.
// A null object logs a warning and gives an empty handle.
class Tween {
public:
    static constexpr float kDefaultDuration = 1.0f;
    static constexpr Ease kDefaultEase = Ease::ExpoOut;

    // World position.
    static TweenHandle MoveTo(GameObject* go, glm::vec3 target, float duration = kDefaultDuration,
                              Ease ease = kDefaultEase, float delay = 0);
    static TweenHandle MoveLocalTo(GameObject* go, glm::vec3 target, float duration = kDefaultDuration,
                                   Ease ease = kDefaultEase, float delay = 0);
    // Local scale.
    static TweenHandle ScaleTo(GameObject* go, glm::vec3 target, float duration = kDefaultDuration,
                               Ease ease = kDefaultEase, float delay = 0);
    // A damped wobble of the local scale by amount around its rest scale, ending exactly at rest.
    // vibrato: sign changes per second; elasticity 0..1: how far the swings go back past the rest.
    // A punch over a running punch keeps the first one's rest scale.
    static TweenHandle PunchScale(GameObject* go, glm::vec3 amount, float duration, int vibrato = 10,
                                  float elasticity = 1);
    // World rotation about z, in degrees, the short way round.
    static TweenHandle RotateTo(GameObject* go, float zDegrees, float duration = kDefaultDuration,
                                Ease ease = kDefaultEase, float delay = 0);
    static TweenHandle RotateLocalTo(GameObject* go, float zDegrees, float duration = kDefaultDuration,
                                     Ease ease = kDefaultEase, float delay = 0);
    // Calls onUpdate with the eased value every frame; the last call gets exactly `to`.
    static TweenHandle Value(GameObject* go, float from, float to, float duration, std::function<void(float)> onUpdate,
                             Ease ease = kDefaultEase);

    // Ends every tween of the object. Without complete they stay where they are (a punch returns to rest)
    // and their completions do not run; with complete they jump to their ends and run them.
    static void Stop(GameObject* go, bool complete = false);
    static int Count(GameObject* go);
    static bool IsTweening(GameObject* go) { return Count(go) > 0; }
};

}  // namespace engine
