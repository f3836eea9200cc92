/*
 * Keeps the playback settings and state itself and drives a replaceable voice, so the voice can
 * change in mid-sound. Most setters store a value and pass it on at once; Update then follows what
 * can change from outside, namely the listener's volume and pause and the object's position, and
 * notices when a clip has ended. Play trades the initial silent voice for one from the device, and
 * ReleaseVoice trades it back when the device closes; both go through SwapVoice.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioLowPassFilter.hpp"
#include "engine/audio/AudioReverbFilter.hpp"
#include "engine/audio/SilentVoice.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

// Starts on a silent voice so that voice_ is never null, and uses Peek so that creating a source
// opens no device.
AudioSource::AudioSource() : voice_(std::make_unique<SilentVoice>()) { AudioDevice::Peek().Register(this); }

AudioSource::~AudioSource() { AudioDevice::Peek().Unregister(this); }

// --- settings ---

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    voice_->SetClip(clip.get());  // before the old clip can go, so its buffer is detached first
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    if (std::isnan(v)) return;
    volume_ = std::clamp(v, 0.0f, 1.0f);
    voice_->SetGain(effectiveGain());
}

void AudioSource::SetPitch(float p) {
    if (!std::isfinite(p)) return;
    pitch_ = p;
    voice_->SetPitch(effectivePitch());
}

// A pitch of -2 plays at 2 and 0 plays at 0.01, while pitch() still returns what was set.
float AudioSource::effectivePitch() const { return std::clamp(std::fabs(pitch_), kMinPitch, kMaxPitch); }

void AudioSource::SetLoop(bool l) {
    loop_ = l;
    voice_->SetLoop(l);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    voice_->SetGain(effectiveGain());
}

void AudioSource::SetSpatial(bool s) {
    spatial_ = s;
    voice_->SetPlacement(placement());
}

void AudioSource::SetMinDistance(float d) {
    if (std::isnan(d)) return;
    minDistance_ = std::max(d, 0.0f);
    voice_->SetPlacement(placement());
}

void AudioSource::SetMaxDistance(float d) {
    if (std::isnan(d)) return;
    maxDistance_ = std::max(d, 0.0f);
    voice_->SetPlacement(placement());
}

void AudioSource::SetIgnoreListenerVolume(bool i) {
    ignoreListenerVolume_ = i;
    voice_->SetGain(effectiveGain());
}

float AudioSource::effectiveGain() const {
    if (mute_) return 0.0f;
    return volume_ * (ignoreListenerVolume_ ? 1.0f : AudioListener::effectiveVolume());
}

AudioVoice::Placement AudioSource::placement() const {
    const glm::vec3 at = gameObject() ? transform()->position() : glm::vec3(0.0f);
    return {spatial_, minDistance_, maxDistance_, at};
}

void AudioSource::RefreshEffects() {
    const auto* lp = gameObject() ? GetComponent<AudioLowPassFilter>() : nullptr;
    // A filter that is missing or not enabled clears the effect, so one call covers switching on,
    // changing and switching off.
    if (lp && lp->enableNotified())
        voice_->SetLowPass(AudioVoice::LowPass{lp->cutoffFrequency(), lp->lowpassResonanceQ(), lp->gainHF()});
    else
        voice_->SetLowPass(std::nullopt);
    const auto* rv = gameObject() ? GetComponent<AudioReverbFilter>() : nullptr;
    if (rv && rv->audible())
        voice_->SetReverb(rv->properties());
    else
        voice_->SetReverb(std::nullopt);
}

// --- playback ---

void AudioSource::Play() {
    if (!gameObject() || !enabled() || !gameObject()->activeInHierarchy()) {
        Log::Warningf("audio: cannot play on '{}': its audio source is disabled", gameObject() ? name() : "?");
        return;
    }
    if (!clip_) return;
    const double len = clip_->length();
    // A source already playing or paused restarts at 0. A stopped one starts at time_, but a start
    // within kEndEpsilon of the end goes back to 0, since the sound would otherwise be over at
    // once.
    double start = playing_ ? 0.0 : std::clamp(time_, 0.0, len);
    if (start >= len - AudioVoice::kEndEpsilon) start = 0.0;
    if (!voice_->current()) SwapVoice(AudioDevice::Get().NewVoice());
    playing_ = true;
    paused_ = false;
    time_ = start;
    // Set before Play so that a sound started during the listener's pause begins held.
    voice_->Hold(held());
    voice_->Play(start);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    voice_->Stop();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    if (!voice_->active()) {  // it ended before we noticed
        Stop();
        return;
    }
    paused_ = true;
    voice_->Pause();
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    voice_->Resume();
}

// The voice can reach its end between two updates while playing_ is still true, so it is asked as
// well.
bool AudioSource::isPlaying() const { return playing_ && !paused_ && voice_->active(); }

double AudioSource::time() const {
    if (playing_) return voice_->position();
    return std::clamp(time_, 0.0, clip_ ? clip_->length() : 0.0);
}

void AudioSource::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    time_ = std::clamp(seconds, 0.0, clip_ ? clip_->length() : 0.0);
    if (playing_) voice_->Seek(time_);
}

bool AudioSource::held() const { return AudioListener::pause && !ignoreListenerPause_; }

void AudioSource::Ended() {
    playing_ = paused_ = false;
    time_ = 0;
    voice_->Stop();
}

void AudioSource::Update() {
    voice_->SetGain(effectiveGain());  // follows AudioListener::volume
    if (spatial_) voice_->SetPosition(transform()->position());
    if (!playing_) return;
    // The pause state goes in before the clock moves, and the clock is unscaled, so slowing or
    // stopping game time does not affect the sound.
    voice_->Hold(held());
    voice_->Update(Time::unscaledDeltaTime);
    if (!voice_->active()) Ended();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The OpenAL source goes back to the device now rather than with the object's memory.
void AudioSource::OnDestroy() { voice_ = std::make_unique<SilentVoice>(); }

// --- voices ---

void AudioSource::SwapVoice(std::unique_ptr<AudioVoice> next) {
    // Both values are read before the assignment below destroys the old voice.
    const bool sounding = playing_ && voice_->active();
    const double at = sounding ? voice_->position() : 0.0;
    voice_ = std::move(next);
    voice_->SetClip(clip_.get());
    voice_->SetLoop(loop_);
    voice_->SetPitch(effectivePitch());
    voice_->SetGain(effectiveGain());
    voice_->SetPlacement(placement());
    RefreshEffects();
    if (!sounding) {
        // The old sound had ended unnoticed, so the state is cleared instead of starting it again.
        if (playing_) Ended();
        return;
    }
    voice_->Hold(held());
    // A sound paused at 3 s is started at 3 s on the new voice and paused again straight away.
    voice_->Play(at);
    if (paused_) voice_->Pause();
}

void AudioSource::ReleaseVoice() { SwapVoice(std::make_unique<SilentVoice>()); }

}  // namespace engine
