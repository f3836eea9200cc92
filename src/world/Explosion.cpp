#include "world/Explosion.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "notify/Motion.hpp"

void Explosion::Start() {
    if (engine::AudioSource* src = audioSource.Get()) src->SetPitch(engine::Random::Range(0.9f, 1.1f));
    // The white flash under the sparks is left out while motion is reduced.
    if (Motion::Reduced())
        if (engine::Transform* flash = transform()->Find("Flash")) flash->gameObject()->SetActive(false);
    time = 0;
}

void Explosion::Update() {
    // The time counted before this frame decides, so it goes on the first frame past its time.
    if (!done_ && engine::TimeExceeded(time, TimeToDestroy)) {
        done_ = true;
        engine::Destroy(gameObject());
    }
    time += engine::Time::deltaTime;
}
