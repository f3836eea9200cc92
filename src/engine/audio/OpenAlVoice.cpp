/*
 * Plays one clip at a time on an OpenAL source and moves the sound to a silent clock when the
 * device does not take it. Play settles which of the two runs and records it in onDevice_; Update,
 * active, position and Seek then go to that side. Clip, pitch, loop, pause and hold reach both
 * sides, so the clock can take over at a Play with the same settings. Pause and hold stay two
 * separate flags, which ApplyRunState merges into the state of the source.
 */
#include "engine/audio/OpenAlVoice.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"

namespace engine {
namespace {
void LoadReverb(AudioDevice& dev, ALuint effect, const EFXEAXREVERBPROPERTIES& r) {
    const auto& fx = dev.efx();
    // OpenAL keeps an error until it is read, so one pending from an earlier call would look like
    // a refusal of the EAX type below.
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
        // Left out are the low-frequency gain and decay ratio, both pans, echo, modulation and the
        // two reference frequencies, for which plain reverb has no parameter.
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

std::unique_ptr<OpenAlVoice> OpenAlVoice::Create() {
    auto& dev = AudioDevice::Peek();
    dev.Check("before alGenSources");
    ALuint s = 0;
    alGenSources(1, &s);
    // Nothing is owned yet at this point, so a failure needs no cleanup. From the next line on the
    // voice's destructor deletes the source.
    if (alGetError() != AL_NO_ERROR || !s) return nullptr;
    std::unique_ptr<OpenAlVoice> v(new OpenAlVoice(s));
    alSourcei(s, AL_LOOPING, AL_FALSE);
    dev.Check("alGenSources");
    return v;
}

OpenAlVoice::~OpenAlVoice() {
    auto& dev = AudioDevice::Peek();
    if (dev.silent()) return;
    // The source goes first: it holds the clip's buffer and may send to the slot, and OpenAL
    // refuses to delete a slot that a source still uses.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    const auto& fx = dev.efx();
    if (filter_ && fx.DeleteFilters) fx.DeleteFilters(1, &filter_);
    if (slot_ && fx.DeleteAuxiliaryEffectSlots) fx.DeleteAuxiliaryEffectSlots(1, &slot_);
    if (effect_ && fx.DeleteEffects) fx.DeleteEffects(1, &effect_);
    dev.Check("releasing a source");
}

// --- settings ---

void OpenAlVoice::SetClip(AudioClip* clip) {
    // Whatever was sounding ends here, so active and position answer from the stopped clock until
    // the next Play.
    onDevice_ = false;
    fallback_.SetClip(clip);
    clip_ = clip;
    AttachClip();  // before the old clip can go, so its buffer is detached first
}

void OpenAlVoice::AttachClip() {
    auto& dev = AudioDevice::Peek();
    // OpenAL rejects a buffer change on a playing or paused source.
    alSourceStop(source_);
    const ALuint b = clip_ ? clip_->buffer() : 0;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(b));
    // Stays null when the clip has no buffer or the call failed. Play sees the difference from
    // clip_ and tries the attach again.
    attached_ = dev.Check("AL_BUFFER") && b ? clip_ : nullptr;
}

void OpenAlVoice::SetGain(float gain) {
    // appliedGain_ starts at -1, so the first gain from 0 up is sent. The silent clock needs no
    // gain.
    if (gain == appliedGain_) return;
    alSourcef(source_, AL_GAIN, gain);
    AudioDevice::Peek().Check("AL_GAIN");
    appliedGain_ = gain;
}

void OpenAlVoice::SetPitch(float pitch) {
    fallback_.SetPitch(pitch);
    alSourcef(source_, AL_PITCH, pitch);
    AudioDevice::Peek().Check("AL_PITCH");
}

void OpenAlVoice::SetLoop(bool loop) {
    fallback_.SetLoop(loop);
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    AudioDevice::Peek().Check("AL_LOOPING");
}

void OpenAlVoice::SetPlacement(const Placement& p) {
    spatial_ = p.spatial;
    if (p.spatial) {
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
        // The reference distance stays above zero because the distance models scale by it. A
        // maximum below the minimum is raised to it: 5 and 2 give 5 for both.
        alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 1e-3f));
        alSourcef(source_, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
        alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
        appliedPosition_ = p.position;
        alSource3f(source_, AL_POSITION, p.position.x, p.position.y, p.position.z);
    } else {
        // At the listener and without fall-off, wherever the object is.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    }
    AudioDevice::Peek().Check("spatial settings");
}

void OpenAlVoice::SetPosition(const glm::vec3& p) {
    // A non-spatial source is relative to the listener, so a world position would move it away
    // from the listener's head.
    if (!spatial_ || p == appliedPosition_) return;
    appliedPosition_ = p;
    alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
    AudioDevice::Peek().Check("AL_POSITION");
}

void OpenAlVoice::SetLowPass(const std::optional<LowPass>& lowPass) {
    // Kept even without EFX, so lowPass() reports the setting whether or not it can be heard.
    lowPass_ = lowPass;
    auto& dev = AudioDevice::Peek();
    if (!dev.hasEfx()) return;
    const auto& fx = dev.efx();
    dev.Check("before the low-pass filter");
    if (lowPass) {
        if (!filter_) {
            fx.GenFilters(1, &filter_);
            fx.Filteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
        // The overall gain stays at 1, so only the high frequencies are reduced. The filter object
        // is made once and reused when the filter is switched on again.
        fx.Filterf(filter_, AL_LOWPASS_GAIN, 1.0f);
        fx.Filterf(filter_, AL_LOWPASS_GAINHF, lowPass->gainHF);
        // The source copies the filter's values, so it is attached again after each change.
        alSourcei(source_, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
    } else {
        alSourcei(source_, AL_DIRECT_FILTER, AL_FILTER_NULL);
    }
    dev.Check("low-pass filter");
}

void OpenAlVoice::SetReverb(const std::optional<EFXEAXREVERBPROPERTIES>& reverb) {
    reverb_ = reverb;
    auto& dev = AudioDevice::Peek();
    if (!dev.hasEfx()) return;
    const auto& fx = dev.efx();
    dev.Check("before the reverb");
    if (reverb && dev.maxAuxiliarySends() > 0) {
        // Effect and slot are made on first use and kept for later presets. If either fails, the
        // send is left as it was.
        if (!effect_) fx.GenEffects(1, &effect_);
        if (!slot_) fx.GenAuxiliaryEffectSlots(1, &slot_);
        if (dev.Check("reverb objects")) {
            LoadReverb(dev, effect_, *reverb);
            // A slot copies the effect's values when it is attached, so this must follow
            // LoadReverb and be repeated for each new preset.
            fx.AuxiliaryEffectSloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
            alSource3i(source_, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(slot_), 0, AL_FILTER_NULL);
        }
    } else {
        alSource3i(source_, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    }
    dev.Check("reverb send");
}

// --- transport ---

void OpenAlVoice::Play(double from) {
    auto& dev = AudioDevice::Peek();
    paused_ = false;
    onDevice_ = false;
    fallback_.Stop();
    alSourceStop(source_);
    // Covers a clip whose buffer was not there when it was set.
    if (attached_ != clip_) AttachClip();
    if (attached_ && clip_ && clip_->hasBuffer()) {
        alSourcePlay(source_);
        // A source that was just stopped starts at the beginning, so only a later start needs the
        // offset. On a playing source the offset acts as an immediate jump.
        if (from > 0) alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(from));
        onDevice_ = dev.Check("alSourcePlay");
    }
    // While the listener is held, ApplyRunState pauses the new sound at once. The clock needs no
    // such step, since Hold has already reached it.
    if (onDevice_)
        ApplyRunState();
    else
        fallback_.Play(from);
}

void OpenAlVoice::Stop() {
    paused_ = false;
    onDevice_ = false;
    fallback_.Stop();
    alSourceStop(source_);
    // Rewinding returns the source to its initial state. position() reads the clock from here on,
    // which Stop has set to 0.
    alSourceRewind(source_);
    AudioDevice::Peek().Check("alSourceStop");
}

void OpenAlVoice::Pause() {
    paused_ = true;
    fallback_.Pause();
    ApplyRunState();
}

void OpenAlVoice::Resume() {
    // Clears only the pause: under a listener's hold the source stays paused until the hold ends
    // too.
    paused_ = false;
    fallback_.Resume();
    ApplyRunState();
}

void OpenAlVoice::Hold(bool held) {
    // Only stored here; a source that is playing is paused by the ApplyRunState of the next
    // Update.
    held_ = held;
    fallback_.Hold(held);
}

void OpenAlVoice::Update(double unscaledDelta) {
    if (onDevice_)
        ApplyRunState();
    else
        fallback_.Update(unscaledDelta);
}

bool OpenAlVoice::active() const {
    if (!onDevice_) return fallback_.active();
    const int s = SourceState();
    // When a clip runs out the source becomes AL_STOPPED by itself, which ends the sound here
    // although onDevice_ is still true.
    return s == AL_PLAYING || s == AL_PAUSED;
}

double OpenAlVoice::position() const {
    if (!onDevice_) return fallback_.position();
    ALfloat t = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &t);
    AudioDevice::Peek().Check("AL_SEC_OFFSET");
    return t;
}

void OpenAlVoice::Seek(double seconds) {
    if (!onDevice_) {
        fallback_.Seek(seconds);
        return;
    }
    alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(seconds));
    AudioDevice::Peek().Check("AL_SEC_OFFSET");
}

int OpenAlVoice::SourceState() const {
    // A failed query leaves this value, so the sound counts as ended.
    ALint s = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &s);
    return s;
}

void OpenAlVoice::ApplyRunState() {
    if (!onDevice_) return;
    const int s = SourceState();
    const bool run = !paused_ && !held_;
    // Acts only on a change of state. alSourcePlay on a playing source would restart it from the
    // beginning, and on a stopped one it would replay a finished clip.
    if (run && s == AL_PAUSED) alSourcePlay(source_);
    if (!run && s == AL_PLAYING) alSourcePause(source_);
    AudioDevice::Peek().Check("pause or resume");
}

}  // namespace engine
