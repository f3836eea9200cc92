/*
 * Emits, moves and draws short-lived round particles in world space. Play arms a burst and a
 * steady rate; Update first ages and moves the live particles, then emits new ones at the
 * transform's position, and Draw turns age into size and colour. Particles do not follow the
 * transform once emitted.
 */
#include "engine/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"

namespace engine {
namespace {
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::Awake() {
    // Its own generator: effects must not shift the game's random sequence.
    rng_.Seed(0x5eed0000ULL ^ InstanceId());
    // A negative maxParticles would turn into a huge size_t, so it counts as 0.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Starts the cycle anew but keeps the live particles; the burst waits for the next Update.
void ParticleSystem::Play() {
    emitting_ = true;
    burstPending_ = true;
    elapsed_ = 0;
    rateCarry_ = 0;
}

// Without clear, live particles finish their lives: Update moves them before it looks at
// emitting_.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    burstPending_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

int ParticleSystem::Scaled(float count) {
    // Fractions carry over, so a multiplier of 0.5 on 3 particles gives 1, 2, 1, 2...
    float want = count * std::max(multiplier, 0.0f) + countCarry_;
    int n = static_cast<int>(std::floor(want));
    countCarry_ = want - static_cast<float>(n);
    return n;
}

void ParticleSystem::EmitOne(glm::vec2 origin, float scale, float sizeFactor, float speedFactor) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const float angle = rng_.Range(0.0f, 6.2831853f);
    const float speed = rng_.Range(startSpeedMin, startSpeedMax) * speedFactor * scale;
    Particle p;
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = rng_.Range(startSizeMin, startSizeMax) * sizeFactor * scale;
    p.age = 0;
    // Draw divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(rng_.Range(startLifetimeMin, startLifetimeMax), 1e-3f);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 o = transform()->position();
    const float scale = std::abs(transform()->lossyScale().x);
    for (int i = 0; i < count; ++i) EmitOne({o.x, o.y}, scale, 1.0f, 1.0f);
}

void ParticleSystem::Update() {
    const float dt = static_cast<float>(Time::deltaTime);
    const glm::vec3 o3 = transform()->position();
    const glm::vec2 origin{o3.x, o3.y};
    const float scale = std::abs(transform()->lossyScale().x);
    const float m = std::max(multiplier, 0.0f);
    // Age and move what is alive first, so new particles start at the origin.
    const glm::vec2 g = Physics::gravity() * gravityModifier;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays, so the moved one is handled in this
            // same pass. Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    if (burstPending_) {
        burstPending_ = false;
        for (int i = Scaled(static_cast<float>(burstCount)); i > 0; --i) EmitOne(origin, scale, m, m);
    }
    if (dt <= 0) return;
    elapsed_ += dt;
    if (rateOverTime > 0) {
        // At rate 30, m 1 and a step of 0.0625, the carry is 1.875: one particle now, 0.875 kept;
        // the next step reaches 2.75 and gives two.
        rateCarry_ += rateOverTime * m * dt;
        for (; rateCarry_ >= 1.0f; rateCarry_ -= 1.0f) EmitOne(origin, scale, m, m);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            // The overshoot is kept, so cycles do not drift: with duration 2, 2.25 becomes 0.25.
            elapsed_ -= std::max(static_cast<double>(duration), 1e-3);
            burstPending_ = true;
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::Draw(RenderContext& ctx, const Camera& camera) {
    const float ppu = camera.PixelsPerUnit();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // The size is a diameter. Size 0.4, endSizeScale 0.5, t 0.5 and 100 pixels per unit give
        // 0.5 * 0.4 * 0.75 * 100 = 15.
        const float r = 0.5f * p.size * (1.0f + (endSizeScale - 1.0f) * t) * ppu;
        if (r <= 0.05f) continue;
        const glm::vec3 s = camera.WorldToScreenPoint({p.position, 0});
        // Alpha eases out: sparks stay bright, then fade quickly instead of turning muddy.
        Color c = Lerp(startColor_, endColor_, t);
        // Halfway from alpha 1 to 0 this gives 0.75, where the linear blend gives 0.5.
        c.a = startColor_.a + (endColor_.a - startColor_.a) * t * t;
        ctx.FillCircle({s.x, s.y}, r, c);
    }
}

}  // namespace engine
