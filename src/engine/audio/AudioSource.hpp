#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Component.hpp"

namespace engine {

class AudioClip;

// Plays a clip. On a live device it drives one OpenAL source (made at the first Play); on the silent
// backend it keeps the same state and a clock of its own: the play position advances by the unscaled
// frame time times the pitch in every frame after the one that started it, so a clip plays for
// length / pitch seconds of real time (exactly, headless), as a device would play it.
// A low-pass or reverb filter on the same object is applied to this source.
class AudioSource : public Component {
public:
    // The pitch range OpenAL is asked to play.
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 4.0f;

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the current sound.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float v);
    // Reads back what was set; plays as effectivePitch().
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    // |pitch| clamped to kMinPitch..kMaxPitch (no reverse playback).
    float effectivePitch() const;
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    bool mute() const { return mute_; }
    void SetMute(bool m);
    // Play whenever the component becomes enabled (default true).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Non-spatial (the default in this 2D game): the sound is heard at the listener, with no fall-off.
    // Spatial: placed at the object's world position, full volume up to minDistance, then an inverse
    // fall-off, no further beyond maxDistance. Only mono clips are placed; stereo ones stay unplaced.
    bool spatial() const { return spatial_; }
    void SetSpatial(bool s);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);

    // Gain independent of AudioListener::volume (the music).
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool i);
    // Keeps playing while AudioListener::pause is set.
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool i) { ignoreListenerPause_ = i; }

    // Starts the clip from time() when stopped (0 unless SetTime moved it), from 0 when already playing
    // or paused. Does nothing without a clip, and warns when the component or its object is inactive.
    void Play();
    // Back to the start.
    void Stop();
    void Pause();
    void UnPause();
    // Started, not paused, and not yet at the end of a clip that does not loop.
    bool isPlaying() const;
    bool isPaused() const { return playing_ && paused_; }
    // Play position in seconds of the clip.
    double time() const;
    // Clamped into the clip; when stopped, the next Play starts there.
    void SetTime(double seconds);

    // The gain the source plays at: 0 when muted, else volume times the listener's volume unless
    // ignored. Distance fall-off of spatial sources comes on top.
    float effectiveGain() const;

    // The OpenAL source name, 0 on the silent backend or before the first Play.
    unsigned int voice() const { return voice_; }
    // Re-reads the low-pass and reverb filters of this object (they call this when they change).
    void RefreshEffects();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioDevice;
    bool EnsureVoice();
    void ReleaseVoice();
    void AttachClip();
    void ApplyGain();
    void ApplyPitch();
    void ApplySpatial();
    void ApplyPosition();
    void ApplyRunState();
    void ApplyRunState(int voiceState);
    bool held() const;
    int VoiceState() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool spatial_ = false;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool ignoreListenerVolume_ = false;
    bool ignoreListenerPause_ = false;

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;            // the silent clock, and the start offset while stopped
    long long playFrame_ = -1;   // the frame that started the sound does not advance it

    unsigned int voice_ = 0;     // OpenAL source
    bool onVoice_ = false;       // this sound runs on the OpenAL source
    const AudioClip* voiceClip_ = nullptr;
    unsigned int filter_ = 0;    // EFX low-pass
    unsigned int effect_ = 0;    // EFX reverb
    unsigned int slot_ = 0;      // auxiliary effect slot holding effect_
    float appliedGain_ = -1.0f;
    glm::vec3 appliedPosition_{0.0f};
};

}  // namespace engine
