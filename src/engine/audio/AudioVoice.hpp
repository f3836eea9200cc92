#pragma once
#include <AL/efx-presets.h>

#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class AudioClip;

// One sounding channel of an AudioSource, on the backend it was made for: an OpenAL source or the silent
// clock. The component keeps the settings and hands them over; the voice plays and keeps the play clock,
// so the component never asks which backend runs.
class AudioVoice {
public:
    // A sound this close to the end of its clip has ended: float pitches must not cost an extra frame.
    static constexpr double kEndEpsilon = 1e-6;

    struct LowPass {
        float cutoffFrequency;
        float resonanceQ;
        float gainHF;  // what EFX plays
    };
    struct Placement {
        bool spatial;
        float minDistance;
        float maxDistance;
        glm::vec3 position;
    };

    virtual ~AudioVoice() = default;

    // Right for the backend as it is now; otherwise its source takes a new voice at the next Play.
    virtual bool current() const = 0;
    // The OpenAL source name; 0 for the silent voice.
    virtual unsigned int handle() const { return 0; }

    // Settings. A new clip stops the sound; the pitch comes clamped and positive.
    virtual void SetClip(AudioClip* clip) = 0;
    virtual void SetGain(float gain) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual void SetPlacement(const Placement& placement) = 0;
    // The world position of a spatial voice, every frame.
    virtual void SetPosition(const glm::vec3& position) = 0;
    // The filters of the source's object; none while a filter is disabled or missing.
    virtual void SetLowPass(const std::optional<LowPass>& lowPass) = 0;
    virtual void SetReverb(const std::optional<EFXEAXREVERBPROPERTIES>& reverb) = 0;
    virtual const std::optional<LowPass>& lowPass() const = 0;
    virtual const std::optional<EFXEAXREVERBPROPERTIES>& reverb() const = 0;

    // Transport. Play starts from `from` seconds of the clip; Resume counts again from this frame on.
    virtual void Play(double from) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // The listener's pause: held, the sound keeps its place.
    virtual void Hold(bool held) = 0;
    // Once a frame while the source plays.
    virtual void Update(double unscaledDelta) = 0;
    // Started and not yet at the end of a clip that does not loop; a paused sound counts.
    virtual bool active() const = 0;
    // The play position in seconds of the clip.
    virtual double position() const = 0;
    virtual void Seek(double seconds) = 0;
};

}  // namespace engine
