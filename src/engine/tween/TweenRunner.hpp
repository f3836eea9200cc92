#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

enum class TweenKind { Move, MoveLocal, Scale, PunchScale, Rotate, RotateLocal, Value };

// One tween of a scene object. Start values are taken when it begins (after its delay).
struct TweenState {
    uint64_t id = 0;
    TweenKind kind = TweenKind::Value;
    glm::vec3 from{0};
    glm::vec3 to{0};  // target; the amount for a punch; x holds the angle or the value
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::ExpoOut;
    bool ignoreTimeScale = false;
    int vibrato = 10;
    float elasticity = 1;
    std::function<void(float)> onValue;
    std::function<void()> onComplete;

    double elapsed = 0;  // seconds on its clock since creation, delay included
    bool begun = false;
    bool finished = false;  // completed or killed
    int64_t createdFrame = -1;
    glm::vec3 rest{1};  // a punch's rest scale
    bool restKnown = false;
};

// Runs the tweens of its scene object: added on demand by Tween, so they die with the object.
// Tweens advance in Update from the frame after their creation, on game time unless ignoreTimeScale.
// A tween that begins stops the running ones of the same channel (position, scale or rotation);
// a punch that is cut short first puts the scale back at its rest.
class TweenRunner : public Component {
public:
    uint64_t Add(TweenState state);
    // Null once the tween has finished or was killed.
    TweenState* Find(uint64_t id);
    // complete: jump to the end value and run the completion.
    void Kill(uint64_t id, bool complete);
    void KillAll(bool complete);
    int activeCount() const;

    void Update() override;

private:
    void Begin(TweenState& t, bool resolveConflicts);
    void Apply(TweenState& t, float u);
    void Finish(TweenState& t, bool complete);
    void Compact();

    std::vector<std::unique_ptr<TweenState>> tweens_;
    int depth_ = 0;  // > 0 while callbacks run: the list is only appended to
};

}  // namespace engine
