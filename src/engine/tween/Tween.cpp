/*
 * Starts tweens on scene objects and hands back handles to them. Each starting call packs its
 * arguments into a TweenState through Make, and Start adds that state to the object's TweenRunner.
 * Nothing is animated here: the runner holds the state from then on, and Stop and Count go to the
 * same component.
 */
#include "engine/tween/Tween.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenRunner.hpp"

namespace engine {
namespace {
TweenHandle Start(GameObject* go, TweenState s, const char* what) {
    // An object that is missing or being destroyed gets a warning and a default handle, so callers
    // need not check first.
    if (!go || go->IsDestroying()) {
        Log::Warningf("Tween.{}: no scene object to tween", what);
        return {};
    }
    TweenRunner* runner = go->GetComponent<TweenRunner>();
    // The runner is added with the first tween and reused by later ones.
    if (!runner) runner = go->AddComponent<TweenRunner>();
    uint64_t id = runner->Add(std::move(s));
    return TweenHandle(runner, id);
}

TweenState Make(TweenKind kind, glm::vec3 to, float duration, Ease ease, float delay) {
    TweenState s;
    s.kind = kind;
    s.to = to;
    s.duration = duration;
    s.ease = ease;
    // A negative delay counts as none.
    s.delay = delay > 0 ? delay : 0;
    return s;
}
}  // namespace

TweenHandle Tween::MoveTo(GameObject* go, glm::vec3 target, float duration, Ease ease, float delay) {
    return Start(go, Make(TweenKind::Move, target, duration, ease, delay), "MoveTo");
}

TweenHandle Tween::MoveLocalTo(GameObject* go, glm::vec3 target, float duration, Ease ease, float delay) {
    return Start(go, Make(TweenKind::MoveLocal, target, duration, ease, delay), "MoveLocalTo");
}

TweenHandle Tween::ScaleTo(GameObject* go, glm::vec3 target, float duration, Ease ease, float delay) {
    return Start(go, Make(TweenKind::Scale, target, duration, ease, delay), "ScaleTo");
}

TweenHandle Tween::PunchScale(GameObject* go, glm::vec3 amount, float duration, int vibrato, float elasticity) {
    // For a punch, the "to" field carries the amount passed in, not a scale to end at.
    TweenState s = Make(TweenKind::PunchScale, amount, duration, Ease::Linear, 0);
    s.vibrato = vibrato;
    s.elasticity = elasticity;
    return Start(go, std::move(s), "PunchScale");
}

TweenHandle Tween::RotateTo(GameObject* go, float zDegrees, float duration, Ease ease, float delay) {
    // Rotations travel as a single Z angle in degrees in the x component; y and z are unused.
    return Start(go, Make(TweenKind::Rotate, {zDegrees, 0, 0}, duration, ease, delay), "RotateTo");
}

TweenHandle Tween::RotateLocalTo(GameObject* go, float zDegrees, float duration, Ease ease, float delay) {
    return Start(go, Make(TweenKind::RotateLocal, {zDegrees, 0, 0}, duration, ease, delay), "RotateLocalTo");
}

TweenHandle Tween::Value(GameObject* go, float from, float to, float duration, std::function<void(float)> onUpdate,
                         Ease ease) {
    TweenState s = Make(TweenKind::Value, {to, 0, 0}, duration, ease, 0);
    // Value is the one call here that sets its own start; the others leave "from" at its default.
    s.from = {from, 0, 0};
    s.onValue = std::move(onUpdate);
    return Start(go, std::move(s), "Value");
}

void Tween::Stop(GameObject* go, bool complete) {
    if (!go) return;
    // Looks the runner up without adding one, so stopping an object that was never tweened does
    // nothing.
    if (auto* runner = go->GetComponent<TweenRunner>()) runner->KillAll(complete);
}

int Tween::Count(GameObject* go) {
    if (!go) return 0;
    auto* runner = go->GetComponent<TweenRunner>();
    return runner ? runner->activeCount() : 0;
}

}  // namespace engine
