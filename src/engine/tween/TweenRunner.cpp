/*
 * Advances one object's tweens each frame and writes the results to its transform or a callback. A
 * tween is added, waits out its delay, begins by capturing its start value, is applied with
 * progress from 0 to 1, then finishes. Finished tweens are only flagged at first, because
 * callbacks can add or kill tweens while the list is being walked. The depth counter holds back
 * their removal until the outermost update or completion is over.
 */
#include "engine/tween/TweenRunner.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {
uint64_t g_nextId = 1;

// Tweens with the same nonzero channel write the same property, so they replace each other;
// channel 0 never conflicts.
int Channel(TweenKind k) {
    switch (k) {
        case TweenKind::Move:
        case TweenKind::MoveLocal: return 1;
        case TweenKind::Scale:
        case TweenKind::PunchScale: return 2;
        case TweenKind::Rotate:
        case TweenKind::RotateLocal: return 3;
        case TweenKind::Value: return 0;
    }
    return 0;
}

// A damped wobble: `half-waves` sign changes, the swings back scaled by elasticity, the envelope falling
// linearly to exactly 0 at u = 1.
float PunchWave(float u, float duration, int vibrato, float elasticity) {
    if (u <= 0.0f || u >= 1.0f) return 0.0f;
    // A whole number of half waves, at least one. Vibrato 10 over 0.5 s gives 5: at u = 0.1 the
    // result is 0.9, and at u = 0.3 with elasticity 0.5 it is -0.35.
    float halfWaves = std::max(1.0f, std::round(static_cast<float>(vibrato) * duration));
    float s = std::sin(std::numbers::pi_v<float> * halfWaves * u);
    if (s < 0.0f) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return s * (1.0f - u);
}

// Shortest turn from a to b in degrees.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign, hence both corrections: 350 to 10 gives -340, which becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

uint64_t TweenRunner::Add(TweenState state) {
    state.id = g_nextId++;
    state.createdFrame = Time::frameCount;
    state.elapsed = 0;
    state.begun = false;
    state.finished = false;
    uint64_t id = state.id;
    // Each state has its own allocation, so pointers to it survive growth of the list.
    tweens_.push_back(std::make_unique<TweenState>(std::move(state)));
    return id;
}

TweenState* TweenRunner::Find(uint64_t id) {
    for (auto& t : tweens_)
        if (t->id == id) return t->finished ? nullptr : t.get();
    return nullptr;
}

int TweenRunner::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->finished; }));
}

void TweenRunner::Kill(uint64_t id, bool complete) {
    if (TweenState* t = Find(id)) Finish(*t, complete);
    Compact();
}

void TweenRunner::KillAll(bool complete) {
    // Index loop: a completion may add tweens, which stay.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i)
        if (!tweens_[i]->finished) Finish(*tweens_[i], complete);
    Compact();
}

void TweenRunner::Begin(TweenState& t, bool resolveConflicts) {
    t.begun = true;
    Transform* tr = transform();
    if (int ch = Channel(t.kind); ch && resolveConflicts) {
        for (auto& other : tweens_) {
            // Tweens still waiting on their delay are left alone; they take over the channel when
            // they begin.
            if (other.get() == &t || other->finished || !other->begun || Channel(other->kind) != ch) continue;
            if (other->kind == TweenKind::PunchScale && t.kind == TweenKind::PunchScale) {
                // The rest scale is taken over because the current scale may be mid-wobble.
                t.rest = other->rest;
                t.restKnown = true;
            }
            Finish(*other, false);
        }
    }
    // Start values are read after the conflicts end, so a scale tween replacing a punch starts
    // from the restored rest scale.
    switch (t.kind) {
        case TweenKind::Move: t.from = tr->position(); break;
        case TweenKind::MoveLocal: t.from = tr->localPosition(); break;
        case TweenKind::Scale: t.from = tr->localScale(); break;
        case TweenKind::PunchScale:
            if (!t.restKnown) t.rest = tr->localScale();
            t.restKnown = true;
            break;
        case TweenKind::Rotate: t.from.x = ZAngleDegrees(tr->rotation()); break;
        case TweenKind::RotateLocal: t.from.x = ZAngleDegrees(tr->localRotation()); break;
        case TweenKind::Value: break;
    }
}

void TweenRunner::Apply(TweenState& t, float u) {
    Transform* tr = transform();
    float e = EaseValue(t.ease, u);
    switch (t.kind) {
        case TweenKind::Move: tr->SetPosition(t.from + (t.to - t.from) * e); break;
        case TweenKind::MoveLocal: tr->SetLocalPosition(t.from + (t.to - t.from) * e); break;
        case TweenKind::Scale: tr->SetLocalScale(t.from + (t.to - t.from) * e); break;
        case TweenKind::PunchScale: tr->SetLocalScale(t.rest + t.to * PunchWave(u, t.duration, t.vibrato, t.elasticity)); break;
        case TweenKind::Rotate:
        case TweenKind::RotateLocal: {
            // The short way from 350 to 10 climbs towards 370, so the end sets the target itself.
            float angle = u >= 1.0f ? t.to.x : t.from.x + DeltaAngle(t.from.x, t.to.x) * e;
            if (t.kind == TweenKind::Rotate)
                tr->SetRotation(FromZAngleDegrees(angle));
            else
                tr->SetLocalRotation(FromZAngleDegrees(angle));
            break;
        }
        case TweenKind::Value:
            if (t.onValue) {
                float v = t.from.x + (t.to.x - t.from.x) * e;
                scene()->SafeCall(this, "tween value", [&] { t.onValue(u >= 1.0f ? t.to.x : v); });
            }
            break;
    }
}

void TweenRunner::Finish(TweenState& t, bool complete) {
    if (t.finished) return;
    if (complete) {
        // Completing a tween early still needs its start values, but does not stop others on its
        // channel.
        if (!t.begun) Begin(t, false);
        Apply(t, 1.0f);
    } else if (t.kind == TweenKind::PunchScale && t.begun) {
        transform()->SetLocalScale(t.rest);  // a wobble cut short returns to rest
    }
    // Flagged before the completion runs, so killing this tween from inside it does nothing.
    t.finished = true;
    if (complete && t.onComplete) {
        auto fn = std::move(t.onComplete);
        ++depth_;
        scene()->SafeCall(this, "tween completion", fn);
        --depth_;
    }
}

void TweenRunner::Compact() {
    if (depth_ == 0) std::erase_if(tweens_, [](auto& t) { return t->finished; });
}

void TweenRunner::Update() {
    ++depth_;
    // Index loop: completions may add tweens (they start next frame) or kill others.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenState* t = tweens_[i].get();
        if (t->finished || t->createdFrame == Time::frameCount) continue;
        t->elapsed += t->ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
        if (!TimeReached(t->elapsed, t->delay)) continue;
        if (!t->begun) Begin(*t, true);
        // Time past the delay counts: delay 0.5, elapsed 0.6 and duration 1 give progress 0.1.
        const double run = t->elapsed - t->delay;
        if (TimeReached(run, t->duration)) {
            Finish(*t, true);
        } else {
            Apply(*t, static_cast<float>(std::max(run, 0.0) / t->duration));
        }
    }
    --depth_;
    Compact();
}

}  // namespace engine
