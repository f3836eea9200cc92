#pragma once
#include <memory>

#include "engine/audio/AudioVoice.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioClip;

// Plays a clip through a voice (AudioVoice) that the backend gives at the first Play: an OpenAL source
// on a live device, else the silent voice, which keeps the same state and clock (a clip plays for
// length / |pitch| seconds of real time), so the game behaves the same with no device. The component
// keeps the settings and hands them to whichever voice it has. A low-pass or reverb filter on the same
// object goes to the voice too.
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
    unsigned int voice() const { return voice_->handle(); }
    // The voice this source plays through now.
    const AudioVoice& currentVoice() const { return *voice_; }
    // Hands the low-pass and reverb filters of this object to the voice (they call this when they change).
    void RefreshEffects();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioDevice;
    // Moves to `next`, with the settings and a sound that is playing at its place.
    void SwapVoice(std::unique_ptr<AudioVoice> next);
    // The device is closing: the sound goes on on the silent clock.
    void ReleaseVoice();
    void Ended();
    AudioVoice::Placement placement() const;
    bool held() const;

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
    double time_ = 0;  // where the next Play starts while stopped
    // Declared after clip_: it goes first and lets go of the clip's buffer.
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace engine
