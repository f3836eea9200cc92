#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class AudioSource;
}

// The burst left where a letter was destroyed: its own sound at a slightly varied pitch, then gone.
class Explosion : public engine::Component {
public:
    float TimeToDestroy = 1.5f;  // seconds of game time
    double time = 0;             // seconds alive
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    void Update() override;

private:
    bool done_ = false;
};
