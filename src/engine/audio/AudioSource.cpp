#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioLowPassFilter.hpp"
#include "engine/audio/AudioReverbFilter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {
constexpr double kEndEpsilon = 1e-6;  // float pitches must not cost an extra frame

bool LiveDevice() { return !AudioDevice::Peek().silent(); }

void LoadReverb(AudioDevice& dev, ALuint effect, const EFXEAXREVERBPROPERTIES& r) {
    const auto& fx = dev.efx();
    dev.Check("before reverb");
    fx.Effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    if (alGetError() == AL_NO_ERROR) {
        fx.Effectf(effect, AL_EAXREVERB_DENSITY, r.flDensity);
        fx.Effectf(effect, AL_EAXREVERB_DIFFUSION, r.flDiffusion);
        fx.Effectf(effect, AL_EAXREVERB_GAIN, r.flGain);
        fx.Effectf(effect, AL_EAXREVERB_GAINHF, r.flGainHF);
        fx.Effectf(effect, AL_EAXREVERB_GAINLF, r.flGainLF);
        fx.Effectf(effect, AL_EAXREVERB_DECAY_TIME, r.flDecayTime);
        fx.Effectf(effect, AL_EAXREVERB_DECAY_HFRATIO, r.flDecayHFRatio);
        fx.Effectf(effect, AL_EAXREVERB_DECAY_LFRATIO, r.flDecayLFRatio);
        fx.Effectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, r.flReflectionsGain);
        fx.Effectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, r.flReflectionsDelay);
        fx.Effectfv(effect, AL_EAXREVERB_REFLECTIONS_PAN, r.flReflectionsPan);
        fx.Effectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, r.flLateReverbGain);
        fx.Effectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, r.flLateReverbDelay);
        fx.Effectfv(effect, AL_EAXREVERB_LATE_REVERB_PAN, r.flLateReverbPan);
        fx.Effectf(effect, AL_EAXREVERB_ECHO_TIME, r.flEchoTime);
        fx.Effectf(effect, AL_EAXREVERB_ECHO_DEPTH, r.flEchoDepth);
        fx.Effectf(effect, AL_EAXREVERB_MODULATION_TIME, r.flModulationTime);
        fx.Effectf(effect, AL_EAXREVERB_MODULATION_DEPTH, r.flModulationDepth);
        fx.Effectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF);
        fx.Effectf(effect, AL_EAXREVERB_HFREFERENCE, r.flHFReference);
        fx.Effectf(effect, AL_EAXREVERB_LFREFERENCE, r.flLFReference);
        fx.Effectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor);
        fx.Effecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
    } else {
        // Plain EFX reverb: the subset of the EAX values it knows.
        fx.Effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        fx.Effectf(effect, AL_REVERB_DENSITY, r.flDensity);
        fx.Effectf(effect, AL_REVERB_DIFFUSION, r.flDiffusion);
        fx.Effectf(effect, AL_REVERB_GAIN, r.flGain);
        fx.Effectf(effect, AL_REVERB_GAINHF, r.flGainHF);
        fx.Effectf(effect, AL_REVERB_DECAY_TIME, r.flDecayTime);
        fx.Effectf(effect, AL_REVERB_DECAY_HFRATIO, r.flDecayHFRatio);
        fx.Effectf(effect, AL_REVERB_REFLECTIONS_GAIN, r.flReflectionsGain);
        fx.Effectf(effect, AL_REVERB_REFLECTIONS_DELAY, r.flReflectionsDelay);
        fx.Effectf(effect, AL_REVERB_LATE_REVERB_GAIN, r.flLateReverbGain);
        fx.Effectf(effect, AL_REVERB_LATE_REVERB_DELAY, r.flLateReverbDelay);
        fx.Effectf(effect, AL_REVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF);
        fx.Effectf(effect, AL_REVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor);
        fx.Effecti(effect, AL_REVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
    }
    dev.Check("loading the reverb preset");
}
}  // namespace

AudioSource::AudioSource() { AudioDevice::Peek().Register(this); }

AudioSource::~AudioSource() {
    ReleaseVoice();
    AudioDevice::Peek().Unregister(this);
}

// --- settings ---

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    if (voice_) AttachClip();  // before the old clip can go, so its buffer is detached first
}

void AudioSource::SetVolume(float v) {
    if (std::isnan(v)) return;
    volume_ = std::clamp(v, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetPitch(float p) {
    if (!std::isfinite(p)) return;
    pitch_ = p;
    ApplyPitch();
}

float AudioSource::effectivePitch() const { return std::clamp(std::fabs(pitch_), kMinPitch, kMaxPitch); }

void AudioSource::SetLoop(bool l) {
    loop_ = l;
    if (voice_) {
        alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
        AudioDevice::Peek().Check("AL_LOOPING");
    }
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    ApplyGain();
}

void AudioSource::SetSpatial(bool s) {
    spatial_ = s;
    ApplySpatial();
}

void AudioSource::SetMinDistance(float d) {
    if (std::isnan(d)) return;
    minDistance_ = std::max(d, 0.0f);
    ApplySpatial();
}

void AudioSource::SetMaxDistance(float d) {
    if (std::isnan(d)) return;
    maxDistance_ = std::max(d, 0.0f);
    ApplySpatial();
}

void AudioSource::SetIgnoreListenerVolume(bool i) {
    ignoreListenerVolume_ = i;
    ApplyGain();
}

float AudioSource::effectiveGain() const {
    if (mute_) return 0.0f;
    return volume_ * (ignoreListenerVolume_ ? 1.0f : AudioListener::effectiveVolume());
}

// --- playback ---

void AudioSource::Play() {
    if (!gameObject() || !enabled() || !gameObject()->activeInHierarchy()) {
        Log::Warningf("audio: cannot play on '{}': its audio source is disabled", gameObject() ? name() : "?");
        return;
    }
    if (!clip_) return;
    const double start = playing_ ? 0.0 : std::clamp(time_, 0.0, clip_->length());
    playing_ = true;
    paused_ = false;
    time_ = start >= clip_->length() - kEndEpsilon ? 0.0 : start;
    playFrame_ = Time::frameCount;
    onVoice_ = false;
    if (EnsureVoice()) {
        auto& dev = AudioDevice::Peek();
        alSourceStop(voice_);
        if (voiceClip_ != clip_.get()) AttachClip();
        if (voiceClip_ == clip_.get() && clip_->hasBuffer()) {
            alSourcePlay(voice_);
            if (time_ > 0) alSourcef(voice_, AL_SEC_OFFSET, static_cast<float>(time_));
            onVoice_ = dev.Check("alSourcePlay");
            ApplyRunState();
        }
    }
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    onVoice_ = false;
    if (voice_) {
        alSourceStop(voice_);
        alSourceRewind(voice_);
        AudioDevice::Peek().Check("alSourceStop");
    }
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    if (onVoice_ && VoiceState() == AL_STOPPED) {  // it ended before we noticed
        Stop();
        return;
    }
    paused_ = true;
    ApplyRunState();
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    playFrame_ = Time::frameCount;
    ApplyRunState();
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (!onVoice_) return true;
    const int s = VoiceState();
    return s == AL_PLAYING || s == AL_PAUSED;
}

double AudioSource::time() const {
    if (onVoice_ && playing_) {
        ALfloat t = 0;
        alGetSourcef(voice_, AL_SEC_OFFSET, &t);
        AudioDevice::Peek().Check("AL_SEC_OFFSET");
        return t;
    }
    return playing_ ? time_ : std::clamp(time_, 0.0, clip_ ? clip_->length() : 0.0);
}

void AudioSource::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    const double len = clip_ ? clip_->length() : 0.0;
    time_ = std::clamp(seconds, 0.0, len);
    if (onVoice_ && playing_) {
        alSourcef(voice_, AL_SEC_OFFSET, static_cast<float>(time_));
        AudioDevice::Peek().Check("AL_SEC_OFFSET");
    }
}

bool AudioSource::held() const { return AudioListener::pause && !ignoreListenerPause_; }

int AudioSource::VoiceState() const {
    if (!voice_) return AL_STOPPED;
    ALint s = AL_STOPPED;
    alGetSourcei(voice_, AL_SOURCE_STATE, &s);
    return s;
}

// Pauses or resumes the OpenAL source to match paused_ and the listener's pause.
void AudioSource::ApplyRunState() {
    if (onVoice_ && playing_) ApplyRunState(VoiceState());
}

void AudioSource::ApplyRunState(int s) {
    const bool run = !paused_ && !held();
    if (run && s == AL_PAUSED) alSourcePlay(voice_);
    if (!run && s == AL_PLAYING) alSourcePause(voice_);
    AudioDevice::Peek().Check("pause or resume");
}

void AudioSource::Update() {
    if (voice_) {
        ApplyGain();  // follows AudioListener::volume; sets only on change
        if (spatial_) ApplyPosition();
    }
    if (!playing_) return;
    if (onVoice_) {
        const int state = VoiceState();
        if (state == AL_STOPPED) {  // the clip ran out
            playing_ = paused_ = false;
            onVoice_ = false;
            time_ = 0;
        } else {
            ApplyRunState(state);
        }
        return;
    }
    if (paused_ || held() || playFrame_ == Time::frameCount) return;
    const double len = clip_ ? clip_->length() : 0.0;
    time_ += Time::unscaledDeltaTime * effectivePitch();
    if (time_ < len - kEndEpsilon) return;
    if (loop_ && len > 0) {
        time_ = std::fmod(time_, len);
        if (time_ > len - kEndEpsilon) time_ = 0;
    } else {
        playing_ = paused_ = false;
        time_ = 0;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

// --- OpenAL ---

bool AudioSource::EnsureVoice() {
    if (voice_) return true;
    auto& dev = AudioDevice::Get();
    if (dev.silent()) return false;
    dev.Check("before alGenSources");
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || !s) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("audio: out of OpenAL sources; further sounds keep time but are not heard");
        }
        return false;
    }
    voice_ = s;
    voiceClip_ = nullptr;
    appliedGain_ = -1.0f;
    alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    dev.Check("alGenSources");
    ApplyPitch();
    ApplyGain();
    ApplySpatial();
    RefreshEffects();
    return true;
}

void AudioSource::AttachClip() {
    auto& dev = AudioDevice::Peek();
    alSourceStop(voice_);
    const ALuint b = clip_ ? clip_->buffer() : 0;
    alSourcei(voice_, AL_BUFFER, static_cast<ALint>(b));
    voiceClip_ = dev.Check("AL_BUFFER") && b ? clip_.get() : nullptr;
}

void AudioSource::ReleaseVoice() {
    if (!voice_) return;
    auto& dev = AudioDevice::Peek();
    if (onVoice_ && playing_) {
        // The silent clock carries on from where the device was.
        time_ = time();
        playFrame_ = Time::frameCount;
    }
    onVoice_ = false;
    if (!dev.silent()) {
        alSourceStop(voice_);
        alSourcei(voice_, AL_BUFFER, 0);
        alDeleteSources(1, &voice_);
        const auto& fx = dev.efx();
        if (filter_ && fx.DeleteFilters) fx.DeleteFilters(1, &filter_);
        if (slot_ && fx.DeleteAuxiliaryEffectSlots) fx.DeleteAuxiliaryEffectSlots(1, &slot_);
        if (effect_ && fx.DeleteEffects) fx.DeleteEffects(1, &effect_);
        dev.Check("releasing a source");
    }
    voice_ = filter_ = effect_ = slot_ = 0;
    voiceClip_ = nullptr;
}

void AudioSource::ApplyGain() {
    if (!voice_) return;
    const float g = effectiveGain();
    if (g == appliedGain_) return;
    alSourcef(voice_, AL_GAIN, g);
    AudioDevice::Peek().Check("AL_GAIN");
    appliedGain_ = g;
}

void AudioSource::ApplyPitch() {
    if (!voice_) return;
    alSourcef(voice_, AL_PITCH, effectivePitch());
    AudioDevice::Peek().Check("AL_PITCH");
}

void AudioSource::ApplySpatial() {
    if (!voice_) return;
    if (spatial_) {
        alSourcei(voice_, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(voice_, AL_REFERENCE_DISTANCE, std::max(minDistance_, 1e-3f));
        alSourcef(voice_, AL_MAX_DISTANCE, std::max(maxDistance_, minDistance_));
        alSourcef(voice_, AL_ROLLOFF_FACTOR, 1.0f);
        appliedPosition_ = transform()->position();
        alSource3f(voice_, AL_POSITION, appliedPosition_.x, appliedPosition_.y, appliedPosition_.z);
    } else {
        // At the listener and without fall-off, wherever the object is.
        alSourcei(voice_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice_, AL_ROLLOFF_FACTOR, 0.0f);
    }
    AudioDevice::Peek().Check("spatial settings");
}

void AudioSource::ApplyPosition() {
    const glm::vec3 p = transform()->position();
    if (p == appliedPosition_) return;
    appliedPosition_ = p;
    alSource3f(voice_, AL_POSITION, p.x, p.y, p.z);
    AudioDevice::Peek().Check("AL_POSITION");
}

void AudioSource::RefreshEffects() {
    if (!voice_ || !LiveDevice()) return;
    auto& dev = AudioDevice::Peek();
    if (!dev.hasEfx()) return;
    const auto& fx = dev.efx();
    dev.Check("before effects");

    const auto* lp = gameObject() ? GetComponent<AudioLowPassFilter>() : nullptr;
    if (lp && lp->enableNotified()) {
        if (!filter_) {
            fx.GenFilters(1, &filter_);
            fx.Filteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        fx.Filterf(filter_, AL_LOWPASS_GAIN, 1.0f);
        fx.Filterf(filter_, AL_LOWPASS_GAINHF, lp->gainHF());
        // The source copies the filter's values, so it is attached again after each change.
        alSourcei(voice_, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
    } else {
        alSourcei(voice_, AL_DIRECT_FILTER, AL_FILTER_NULL);
    }
    dev.Check("low-pass filter");

    const auto* rv = gameObject() ? GetComponent<AudioReverbFilter>() : nullptr;
    if (rv && rv->audible() && dev.maxAuxiliarySends() > 0) {
        if (!effect_) fx.GenEffects(1, &effect_);
        if (!slot_) fx.GenAuxiliaryEffectSlots(1, &slot_);
        if (dev.Check("reverb objects")) {
            LoadReverb(dev, effect_, rv->properties());
            fx.AuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
            alSource3i(voice_, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot_), 0, AL_FILTER_NULL);
        }
    } else {
        alSource3i(voice_, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    }
    dev.Check("reverb send");
}

}  // namespace engine
