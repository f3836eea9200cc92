#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/render/Drawable.hpp"

namespace engine {

// A small particle effect: bursts of circles flying from the object's position in random directions,
// turning from startColor to endColor (alpha eases out, so sparks stay bright until late). Simulated in
// Update on game time (so it pauses with the game and runs headless); particles live in world space.
class ParticleSystem : public Drawable {
public:
    bool playOnAwake = true;
    float duration = 1.0f;  // seconds of emission per cycle
    bool loop = false;
    int burstCount = 30;       // emitted at the start of every cycle
    float rateOverTime = 0.0f;  // further particles per second while emitting
    int maxParticles = 500;
    float startSpeedMin = 2.0f, startSpeedMax = 5.0f;  // world units per second
    float startSizeMin = 0.1f, startSizeMax = 0.3f;    // diameter in world units
    float startLifetimeMin = 0.5f, startLifetimeMax = 1.0f;
    const Color& startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }
    float endSizeScale = 1.0f;     // size at the end of a particle's life, relative to its start
    float gravityModifier = 0.0f;  // share of the world's gravity
    // Scales burst and rate counts, start speeds and start sizes of what is emitted from now on.
    float multiplier = 1.0f;

    // Starts a cycle; its burst is emitted at the next Update, wherever the object is then.
    void Play();
    // Ends the emission; live particles fly on unless clear is set.
    void Stop(bool clear = false);
    void Clear();
    // Emits count particles at once (not scaled by the multiplier).
    void Emit(int count);
    // True while emitting or while particles are alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Draw(RenderContext& ctx, const Camera& camera) override;

private:
    struct Particle {
        glm::vec2 position, velocity;
        float size, age, lifetime;
    };
    void EmitOne(glm::vec2 origin, float scale, float sizeFactor, float speedFactor);
    int Scaled(float count);

    Color startColor_ = Color::White();
    Color endColor_ = Color::White().WithAlpha(0);
    std::vector<Particle> particles_;
    Rng rng_;
    bool emitting_ = false;
    bool burstPending_ = false;
    double elapsed_ = 0;
    float rateCarry_ = 0;
    float countCarry_ = 0;
};

}  // namespace engine
