#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/TypeName.hpp"
#include "notify/AnimationCurve.hpp"
#include "notify/UITweenCallback.hpp"

// Animates one value of a widget (or any scene object) from a start to an end over a duration: eased,
// shaped by a curve, once, looping or back and forth, either way, on game time or unscaled time.
// It steps on every frame tick while enabled (and once when it starts) and disables itself at the end
// of a one-shot run. The direction lives in the sign of the rate.
class UITweenerBase : public engine::Component {
public:
    enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };
    enum class Direction { Reverse = -1, Forward = 1 };

    Method method = Method::Linear;
    Style style = Style::Once;
    AnimationCurve animationCurve = AnimationCurve::Default();  // empty: no curve
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    bool steeperCurves = false;
    // Several tweeners of one kind may share an object; Begin only reuses one of group 0.
    int tweenGroup = 0;
    std::vector<UITweenCallback> onFinished;
    // callWhenFinished is called by name (engine::MethodRegistry) on the receiver's components at the end;
    // the tweener is `current` meanwhile.
    engine::Ref<engine::GameObject> eventReceiver;
    std::string callWhenFinished;

    // The tweener whose finish callbacks are running; null otherwise.
    static inline UITweenerBase* current = nullptr;

    // Change of the factor per second; its sign is the direction.
    float amountPerDelta();
    float tweenFactor() const { return mFactor; }
    void SetTweenFactor(float f);
    Direction direction() { return amountPerDelta() < 0 ? Direction::Reverse : Direction::Forward; }
    bool started() const { return mStarted; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Apply the eased factor.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    // What an editor's reset does: before the first run, both ends take the current value.
    void Reset();

    void Play() { Play(true); }
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the current direction, applied at once.
    void ResetToBeginning();
    void Toggle();
    void Sample(float factor, bool isFinished);

    void SetOnFinished(std::function<void()> fn) { SetOnFinished(UITweenCallback(std::move(fn))); }
    void SetOnFinished(const UITweenCallback& cb);
    // Returns the entry made for fn, to remove it later.
    UITweenCallback AddOnFinished(std::function<void()> fn);
    void AddOnFinished(const UITweenCallback& cb);
    void RemoveOnFinished(const UITweenCallback& cb);

    // The eased factor of a method, before the curve.
    static float Ease(Method method, bool steeper, float factor);
    static float Bounce(float v);

    // Finds (a group 0 one) or adds a T on go and prepares a forward one-shot run; null, with an error,
    // when none can be added.
    template <class T>
    static T* Begin(engine::GameObject* go, float duration);

protected:
    bool mStarted = false;
    double mStartTime = 0;
    float mDuration = 0;
    float mAmountPerDelta = 1000;
    float mFactor = 0;
    std::vector<UITweenCallback> mTemp;

private:
    void Step();
    void RunFinishCallbacks();
    void SendFinishMessage();
    static std::string PathOf(const engine::GameObject* go);
    static void LogUnableToAdd(const std::string& kind, const engine::GameObject* go);
    bool executing_ = false;
};

template <class T>
T* UITweenerBase::Begin(engine::GameObject* go, float duration) {
    T* comp = nullptr;
    if (go && !go->IsDestroying()) {
        comp = go->GetComponent<T>();
        if (comp && comp->tweenGroup != 0) {
            comp = nullptr;
            for (T* t : go->GetComponents<T>())
                if (t->tweenGroup == 0) {
                    comp = t;
                    break;
                }
        }
        if (!comp) comp = go->AddComponent<T>();
    }
    if (!comp) {
        LogUnableToAdd(engine::ShortTypeName(typeid(T)), go);
        return nullptr;
    }
    comp->duration = duration;
    comp->mStarted = false;
    comp->mFactor = 0;
    comp->mAmountPerDelta = std::abs(comp->amountPerDelta());
    comp->style = Style::Once;
    comp->animationCurve = AnimationCurve::Default();
    comp->eventReceiver.Reset();
    comp->callWhenFinished.clear();
    comp->SetEnabled(true);
    return comp;
}
