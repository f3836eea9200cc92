#include "engine/audio/AudioListener.hpp"

#include <algorithm>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

float AudioListener::effectiveVolume() {
    if (!(volume > 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

void AudioListener::OnEnable() {
    placedOnce_ = false;
    Place();
}

void AudioListener::LateUpdate() { Place(); }

void AudioListener::Place() {
    const glm::vec3 p = transform()->position();
    if (placedOnce_ && p == placed_) return;
    auto& dev = AudioDevice::Peek();
    if (dev.silent()) return;
    // OpenAL's default orientation (looking down -z, up +y) keeps +x on the right of the screen.
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    dev.Check("alListener3f(AL_POSITION)");
    placed_ = p;
    placedOnce_ = true;
}

}  // namespace engine
