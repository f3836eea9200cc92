#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"

namespace engine {

// The ear. The static master volume and pause apply whether or not a listener component exists;
// an enabled component places the ear at its object (spatial sources fall off with distance to it).
class AudioListener : public Component {
public:
    // Master volume 0..1 for every source that does not ignore it. OpenAL's listener gain cannot exempt
    // a source, so each source multiplies this into its own gain.
    static inline float volume = 1.0f;
    // Pauses every source that does not ignore the listener's pause.
    static inline bool pause = false;

    // volume clamped to 0..1 (NaN reads as 0).
    static float effectiveVolume();

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
    glm::vec3 placed_{0.0f};
    bool placedOnce_ = false;
};

}  // namespace engine
