/*
 * Start and Update both advance one factor by the rate times the frame time, and Sample turns it
 * into an eased, curve-shaped value for OnUpdate. Clearing mStarted makes the next step count the
 * delay afresh. A one-shot run that passes its end is clamped, sampled a last time and disabled,
 * and then reports through the callbacks and the named operation. A changed duration takes effect
 * the next time the rate is read, even in the middle of a run.
 */
#include "notify/UITweenerBase.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Ease.hpp"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

float UITweenerBase::amountPerDelta() {
    // The rate is rebuilt only when duration has changed, and it keeps its sign so that a reversed
    // tween stays reversed: 0.5 seconds gives 2 per second, or -2 in reverse.
    if (mDuration != duration) {
        mDuration = duration;
        float rate = duration > 0 ? std::abs(1.0f / duration) : 1000.0f;
        mAmountPerDelta = mAmountPerDelta < 0 ? -rate : rate;
    }
    return mAmountPerDelta;
}

void UITweenerBase::SetTweenFactor(float f) { mFactor = std::clamp(f, 0.0f, 1.0f); }

void UITweenerBase::Start() { Step(); }

void UITweenerBase::Update() { Step(); }

void UITweenerBase::OnDisable() { mStarted = false; }

void UITweenerBase::Reset() {
    if (!mStarted) {
        SetStartToCurrentValue();
        SetEndToCurrentValue();
    }
}

void UITweenerBase::Step() {
    const float delta =
        static_cast<float>(ignoreTimeScale ? engine::Time::unscaledDeltaTime : engine::Time::deltaTime);
    const double now = ignoreTimeScale ? engine::Time::unscaledTime : engine::Time::time;

    if (!mStarted) {
        mStarted = true;
        // The delay counts from this first step; with a delay of 0, now equals mStartTime and the
        // factor moves in the same step.
        mStartTime = now + delay;
    }
    if (now < mStartTime) return;

    mFactor += amountPerDelta() * delta;

    if (style == Style::Loop) {
        if (mFactor > 1) mFactor -= std::floor(mFactor);
    } else if (style == Style::PingPong) {
        if (mFactor > 1) {
            // Overshoot is folded back instead of cut off: 1.2 becomes 0.8 and the rate turns
            // negative. Below zero, -0.3 becomes 0.3 and the rate turns positive.
            mFactor = 1 - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }

    // Landing exactly on 1 is not yet the end; a later step has to go past it.
    if (style == Style::Once && (duration <= 0 || mFactor > 1 || mFactor < 0)) {
        // A zero duration ends in the step itself, whatever the frame's delta was.
        if (duration <= 0) mFactor = mAmountPerDelta < 0 ? 0.0f : 1.0f;
        mFactor = std::clamp(mFactor, 0.0f, 1.0f);
        Sample(mFactor, true);
        // Disabled before the callbacks run, so a callback that plays this tweener again is not
        // undone.
        if (duration <= 0 || (mFactor == 1 && mAmountPerDelta > 0) || (mFactor == 0 && mAmountPerDelta < 0))
            SetEnabled(false);
        // A run that ends inside another tweener's finish callbacks reports nothing itself, which
        // also keeps current unchanged for the outer one.
        if (current == nullptr) {
            current = this;
            RunFinishCallbacks();
            SendFinishMessage();
            current = nullptr;
        }
        return;
    }
    Sample(mFactor, false);
}

void UITweenerBase::RunFinishCallbacks() {
    // Emptying onFinished first means that entries added by a callback wait for the next finish.
    mTemp = std::move(onFinished);
    onFinished.clear();
    executing_ = true;
    // By index: a callback may remove entries (they are blanked, not erased) while this runs.
    for (size_t i = 0; i < mTemp.size(); ++i) {
        // A copy, because the callback may blank its own entry through RemoveOnFinished while it
        // runs.
        UITweenCallback cb = mTemp[i];
        if (cb) cb();
    }
    executing_ = false;
    for (const UITweenCallback& cb : mTemp)
        if (cb && !cb.oneShot()) AddOnFinished(cb);
    mTemp.clear();
}

void UITweenerBase::SendFinishMessage() {
    engine::GameObject* receiver = eventReceiver.Get();
    if (!receiver || callWhenFinished.empty()) return;
    // Components without the operation are skipped quietly.
    std::vector<engine::Component*> targets;
    // Gathered before the calls, so an operation that adds components does not disturb this loop.
    for (auto& c : receiver->components())
        if (engine::MethodRegistry::Has(c->TypeName(), callWhenFinished)) targets.push_back(c.get());
    for (engine::Component* c : targets) engine::MethodRegistry::Invoke(*c, callWhenFinished);
}

void UITweenerBase::Play(bool forward) {
    mAmountPerDelta = std::abs(amountPerDelta());
    if (!forward) mAmountPerDelta = -mAmountPerDelta;
    SetEnabled(true);
    Step();
    engine::Log::Info("Play");
}

void UITweenerBase::ResetToBeginning() {
    mStarted = false;
    mFactor = amountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

void UITweenerBase::Toggle() {
    // At 0 the tween can only go forward; above 0 the current direction flips, so a second call in
    // mid-run turns it back.
    if (mFactor > 0)
        mAmountPerDelta = -amountPerDelta();
    else
        mAmountPerDelta = std::abs(amountPerDelta());
    SetEnabled(true);
}

float UITweenerBase::Bounce(float v) {
    if (v < 0.363636f) return 7.5685f * v * v;
    // From here on each arc is a parabola around its own low point: 0.5 shifts to about -0.045 and
    // gives about 0.7656.
    if (v < 0.727272f) {
        v -= 0.545454f;
        return 7.5625f * v * v + 0.75f;
    }
    if (v < 0.90909f) {
        v -= 0.818181f;
        return 7.5625f * v * v + 0.9375f;
    }
    v -= 0.9545454f;
    return 7.5625f * v * v + 0.984375f;
}

float UITweenerBase::Ease(Method m, bool steeper, float factor) {
    float v = std::clamp(factor, 0.0f, 1.0f);
    switch (m) {
        case Method::Linear: return v;
        case Method::EaseIn: {
            float e = engine::EaseValue(engine::Ease::SineIn, v);
            return steeper ? e * e : e;
        }
        case Method::EaseOut: {
            float e = engine::EaseValue(engine::Ease::SineOut, v);
            return steeper ? 1 - (1 - e) * (1 - e) : e;
        }
        case Method::EaseInOut: {
            if (!steeper) return v - std::sin(2 * kPi * v) / (2 * kPi);
            // Both halves share one curve, mirrored around the middle: 0.25 gives w = -0.5, then
            // 0.5, and the result is 0.5 - 0.75 / 2 = 0.125.
            float w = v * 2 - 1;
            float s = w < 0 ? -1.0f : 1.0f;
            w = 1 - std::abs(w);
            return 0.5f + s * (1 - w * w) * 0.5f;
        }
        case Method::BounceIn: return Bounce(v);
        case Method::BounceOut: return 1 - Bounce(1 - v);
    }
    return v;
}

void UITweenerBase::Sample(float factor, bool isFinished) {
    float v = Ease(method, steeperCurves, factor);
    if (!animationCurve.empty()) v = animationCurve.Evaluate(v);
    OnUpdate(v, isFinished);
}

void UITweenerBase::SetOnFinished(const UITweenCallback& cb) {
    onFinished.clear();
    if (cb) onFinished.push_back(cb);
}

UITweenCallback UITweenerBase::AddOnFinished(std::function<void()> fn) {
    UITweenCallback cb(std::move(fn));
    AddOnFinished(cb);
    return cb;
}

void UITweenerBase::AddOnFinished(const UITweenCallback& cb) {
    if (!cb) return;
    if (std::find(onFinished.begin(), onFinished.end(), cb) != onFinished.end()) return;
    onFinished.push_back(cb);
}

void UITweenerBase::RemoveOnFinished(const UITweenCallback& cb) {
    std::erase(onFinished, cb);
    if (executing_) {
        // A blank entry is neither called later in the run nor put back into onFinished.
        for (auto& e : mTemp)
            if (e == cb) e = UITweenCallback();
    } else {
        std::erase(mTemp, cb);
    }
}

std::string UITweenerBase::PathOf(const engine::GameObject* go) {
    if (!go) return "(none)";
    std::string path = go->name();
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

void UITweenerBase::LogUnableToAdd(const std::string& kind, const engine::GameObject* go) {
    engine::Log::Error("Unable to add " + kind + " to " + PathOf(go));
}
