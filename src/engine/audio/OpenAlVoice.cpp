/*
 * Plays an audio source's clip on an OpenAL source, while a fallback voice stands by to keep the
 * time when the device does not take the sound. Two flags steer most calls: onDevice_ says whether
 * OpenAL or the fallback owns the play clock, and streaming_ whether the source plays a queue of
 * decoded blocks or the clip's single buffer. Settings that affect timing go to both sides, so
 * either can take over at the next Play. Play, Pause, Resume and Update end in ApplyRunState,
 * which brings the source in line with paused_ and held_. A streamed clip needs regular Update
 * calls, since they refill its queue.
 */
#include "engine/audio/OpenAlVoice.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {
// Tries the EAX reverb type first and falls back to the plain one when the driver refuses it. The
// Check at the top clears older errors, so the alGetError after setting the type answers for that
// call alone; without it a stale error would pick the plain reverb on a device that has the full
// one.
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

// Gives nullptr when no source can be had, so the caller can choose another voice. The result is
// read with alGetError rather than Check, so running out of sources is neither logged nor counted
// as an error.
std::unique_ptr<OpenAlVoice> OpenAlVoice::Create() {
    auto& dev = AudioDevice::Peek();
    dev.Check("before alGenSources");
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || !s) return nullptr;
    std::unique_ptr<OpenAlVoice> v(new OpenAlVoice(s));
    alSourcei(s, AL_LOOPING, AL_FALSE);
    dev.Check("alGenSources");
    return v;
}

// With the device closed the OpenAL names went with the context, so there is nothing to delete.
// Otherwise the order matters: OpenAL refuses to delete a buffer still attached to a source, or an
// effect slot a source still feeds, so the source is emptied and deleted before the stream buffers
// and the slot.
OpenAlVoice::~OpenAlVoice() {
    auto& dev = AudioDevice::Peek();
    if (dev.silent()) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    if (streamBuffers_[0]) alDeleteBuffers(kStreamBuffers, streamBuffers_);
    const auto& fx = dev.efx();
    if (filter_ && fx.DeleteFilters) fx.DeleteFilters(1, &filter_);
    if (slot_ && fx.DeleteAuxiliaryEffectSlots) fx.DeleteAuxiliaryEffectSlots(1, &slot_);
    if (effect_ && fx.DeleteEffects) fx.DeleteEffects(1, &effect_);
    dev.Check("releasing a source");
}

// --- settings ---

void OpenAlVoice::SetClip(AudioClip* clip) {
    DropStream();  // it reads the old clip's bytes
    onDevice_ = false;
    fallback_.SetClip(clip);
    clip_ = clip;
    AttachClip();  // before the old clip can go, so its buffer is detached first
}

// The source is stopped first because OpenAL rejects a change of AL_BUFFER while it plays or is
// paused. A streamed clip has buffer 0, which leaves the source empty and attached_ null; null
// also makes Play try again for a clip whose buffer could not be made earlier.
void OpenAlVoice::AttachClip() {
    auto& dev = AudioDevice::Peek();
    alSourceStop(source_);
    const ALuint b = clip_ ? clip_->buffer() : 0;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(b));
    attached_ = dev.Check("AL_BUFFER") && b ? clip_ : nullptr;
}

void OpenAlVoice::SetGain(float gain) {
    // Skips the OpenAL call when the gain has not changed. The fallback gets no gain, as it is not
    // heard.
    if (gain == appliedGain_) return;
    alSourcef(source_, AL_GAIN, gain);
    AudioDevice::Peek().Check("AL_GAIN");
    appliedGain_ = gain;
}

void OpenAlVoice::SetPitch(float pitch) {
    // The fallback needs the pitch too, or its clock would run at the wrong rate once it takes
    // over.
    fallback_.SetPitch(pitch);
    alSourcef(source_, AL_PITCH, pitch);
    AudioDevice::Peek().Check("AL_PITCH");
}

void OpenAlVoice::SetLoop(bool loop) {
    fallback_.SetLoop(loop);
    const bool streamed = clip_ && clip_->streamed();
    // A stream loops in its decoder; a queue on a looping source would replay its buffers.
    alSourcei(source_, AL_LOOPING, loop && !streamed ? AL_TRUE : AL_FALSE);
    AudioDevice::Peek().Check("AL_LOOPING");
    if (streaming_ && loop != streamLoop_) {
        // The queue may already hold the start again, or lack it: queued anew from where it plays.
        const double at = position();
        // The position is read before the flag changes, because position() wraps or clamps by it.
        // In a looping clip of 100000 frames, a block starting at 90000 with offset 15000 is at
        // frame 5000; read with looping off it would be clamped to 100000, the end.
        streamLoop_ = loop;
        Seek(at);
    }
    // Also kept when no stream is playing, since the next StartStream decodes its first blocks by
    // this flag.
    streamLoop_ = loop;
}

void OpenAlVoice::SetPlacement(const Placement& p) {
    spatial_ = p.spatial;
    if (p.spatial) {
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
        // The reference distance stays above zero for the inverse fall-off, and the maximum is
        // raised to the minimum when it is smaller: 10 and 5 play as 10 and 10.
        alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 1e-3f));
        alSourcef(source_, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
        alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
        appliedPosition_ = p.position;
        alSource3f(source_, AL_POSITION, p.position.x, p.position.y, p.position.z);
    } else {
        // At the listener and without fall-off, wherever the object is.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        // In relative mode the position is an offset from the listener, so zero is the listener
        // itself. appliedPosition_ is left alone here, as turning spatial on again sends the
        // position unconditionally.
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    }
    AudioDevice::Peek().Check("spatial settings");
}

void OpenAlVoice::SetPosition(const glm::vec3& p) {
    if (!spatial_ || p == appliedPosition_) return;
    appliedPosition_ = p;
    alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
    AudioDevice::Peek().Check("AL_POSITION");
}

void OpenAlVoice::SetLowPass(const std::optional<LowPass>& lowPass) {
    // Stored before the EFX test, so lowPass() reports the setting even on a device that cannot
    // play it.
    lowPass_ = lowPass;
    auto& dev = AudioDevice::Peek();
    if (!dev.hasEfx()) return;
    const auto& fx = dev.efx();
    dev.Check("before the low-pass filter");
    if (lowPass) {
        // Made on first use and kept for later changes; the destructor deletes it.
        if (!filter_) {
            fx.GenFilters(1, &filter_);
            fx.Filteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        }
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
    // Without an auxiliary send the reverb is treated as none, and the send is simply disconnected
    // below.
    if (reverb && dev.maxAuxiliarySends() > 0) {
        if (!effect_) fx.GenEffects(1, &effect_);
        if (!slot_) fx.GenAuxiliaryEffectSlots(1, &slot_);
        if (dev.Check("reverb objects")) {
            LoadReverb(dev, effect_, *reverb);
            // The slot takes a copy of the effect's values when it is attached, so loading new
            // values into the effect is not heard until this call is repeated.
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
    // Both clocks are stopped before one is chosen, so a sound left on the fallback cannot run on
    // beside the device. held_ is not reset: a sound started during the listener's pause stays
    // silent until the hold ends.
    auto& dev = AudioDevice::Peek();
    paused_ = false;
    onDevice_ = false;
    streaming_ = false;
    fallback_.Stop();
    alSourceStop(source_);
    if (clip_ && clip_->streamed()) {
        // Seconds become sample frames: 1.5 s at 44100 Hz is frame 66150.
        if (StartStream(static_cast<int64_t>(from * clip_->frequency()))) {
            onDevice_ = streaming_ = true;
            ApplyRunState();
        } else {
            fallback_.Play(from);
        }
        return;
    }
    if (attached_ != clip_) AttachClip();
    if (attached_ && clip_ && clip_->hasBuffer()) {
        alSourcePlay(source_);
        if (from > 0) alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(from));
        onDevice_ = dev.Check("alSourcePlay");
    }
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
    // Rewinding puts the source in its initial state at offset 0, ready for another start.
    alSourceRewind(source_);
    if (streaming_) {
        streaming_ = false;
        // Detaching the buffer from the stopped source empties its queue. The decoder and the
        // OpenAL buffers stay, so the next Play of this clip can reuse them.
        alSourcei(source_, AL_BUFFER, 0);
        queuedStarts_.clear();
        queuedFrames_.clear();
    }
    AudioDevice::Peek().Check("alSourceStop");
}

void OpenAlVoice::Pause() {
    paused_ = true;
    fallback_.Pause();
    ApplyRunState();
}

void OpenAlVoice::Resume() {
    paused_ = false;
    fallback_.Resume();
    ApplyRunState();
}

void OpenAlVoice::Hold(bool held) {
    // The source itself follows at the next ApplyRunState, normally from the frame's Update.
    held_ = held;
    fallback_.Hold(held);
}

void OpenAlVoice::Update(double unscaledDelta) {
    if (!onDevice_) {
        fallback_.Update(unscaledDelta);
        return;
    }
    // Refilling comes first, so a source that ran dry has new blocks when ApplyRunState starts it
    // again. The delta is unused on the device, where OpenAL keeps the time.
    if (streaming_) Refill();
    ApplyRunState();
}

bool OpenAlVoice::active() const {
    if (!onDevice_) return fallback_.active();
    const int s = SourceState();
    if (!streaming_) return s == AL_PLAYING || s == AL_PAUSED;
    if (queuedStarts_.empty()) return false;
    // A queued stream in the initial state counts as active: it is one that was started while held
    // or paused.
    if (s != AL_STOPPED) return true;
    // Stopped with buffers queued: ran dry before a refill (still playing) or played its last one.
    return !stream_->failed() && (streamLoop_ || stream_->position() < stream_->frames());
}

double OpenAlVoice::position() const {
    if (!onDevice_) return fallback_.position();
    if (streaming_) {
        if (!active()) return 0.0;  // as a source that played its buffer to the end
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        AudioDevice::Peek().Check("AL_SAMPLE_OFFSET");
        const int64_t frames = clip_->samples();
        // OpenAL counts the offset from the start of the oldest block still queued, played ones
        // included, so that block's start frame is added. With a start of 88200 and an offset of
        // 4410 at 44100 Hz, this is frame 92610, or 2.1 s.
        int64_t at = queuedStarts_.front() + std::max<ALint>(offset, 0);
        at = streamLoop_ ? at % frames : std::min(at, frames);
        return static_cast<double>(at) / clip_->frequency();
    }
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
    if (streaming_) {
        // The queued blocks belong to the old place, so the queue is built anew. That leaves the
        // source stopped, and ApplyRunState starts it unless it is paused or held.
        if (StartStream(static_cast<int64_t>(seconds * clip_->frequency()))) {
            ApplyRunState();
            return;
        }
        // Nothing left to queue: the sound keeps its time unheard.
        streaming_ = onDevice_ = false;
        fallback_.Play(seconds);
        // Play starts the fallback running, so a pause has to be applied again.
        if (paused_) fallback_.Pause();
        return;
    }
    alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(seconds));
    AudioDevice::Peek().Check("AL_SEC_OFFSET");
}

int OpenAlVoice::SourceState() const {
    ALint s = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &s);
    return s;
}

// Compares the wanted state with the real one and acts on a difference, so it can be called every
// frame.
void OpenAlVoice::ApplyRunState() {
    if (!onDevice_) return;
    int s = SourceState();
    const bool run = !paused_ && !held_;
    if (streaming_ && run && s == AL_STOPPED) {
        // Ran dry: played buffers would play again, so new ones come first.
        Refill();
        s = SourceState();
    }
    // Also starts a stream from the initial or stopped state. One that has played out has an empty
    // queue after the refill and is left alone.
    if (streaming_ && run && s != AL_PLAYING && !queuedStarts_.empty()) alSourcePlay(source_);
    // A single-buffer source is restarted from a pause but not from a stop, which means the clip
    // has ended; playing it then would begin it again.
    if (!streaming_ && run && s == AL_PAUSED) alSourcePlay(source_);
    if (!run && s == AL_PLAYING) alSourcePause(source_);
    AudioDevice::Peek().Check("pause or resume");
}

// --- streaming ---

bool OpenAlVoice::StartStream(int64_t frame) {
    // Empties the queue, moves the decoder to the frame and fills the buffers. True means at least
    // one block is queued; starting the source is left to the caller's ApplyRunState.
    auto& dev = AudioDevice::Peek();
    alSourceStop(source_);
    alSourceRewind(source_);  // initial, not stopped: a held stream has not run dry
    alSourcei(source_, AL_BUFFER, 0);
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    queuedStarts_.clear();
    queuedFrames_.clear();
    if (!dev.Check("clearing the stream queue")) return false;
    if (!stream_) stream_ = clip_->OpenStream();
    if (!stream_) return false;
    if (!streamBuffers_[0]) {
        alGenBuffers(kStreamBuffers, streamBuffers_);
        if (!dev.Check("alGenBuffers for a stream")) {
            // A zero first name marks the buffers as not made, so the next start tries again and
            // the destructor skips them.
            std::fill(std::begin(streamBuffers_), std::end(streamBuffers_), 0u);
            return false;
        }
        queuedStarts_.reserve(kStreamBuffers);
        queuedFrames_.reserve(kStreamBuffers);
    }
    const auto perBuffer = static_cast<size_t>(std::max(1.0, stream_->frequency() * kStreamBufferSeconds));
    // The scratch space counts samples, not frames: 1000 stereo frames need 2000 entries.
    scratch_.resize(perBuffer * static_cast<size_t>(stream_->channels()));
    streamReported_ = false;
    if (!stream_->Seek(frame)) {
        Log::Warningf("audio: cannot seek in clip '{}'; it plays unheard", clip_->name());
        return false;
    }
    // A short clip may run out before every buffer is used; the rest stay unqueued.
    for (unsigned int b : streamBuffers_)
        if (!QueueNext(b)) break;
    return !queuedStarts_.empty();
}

bool OpenAlVoice::QueueNext(unsigned int buffer) {
    const int channels = stream_->channels();
    // Taken before Read, which moves the decoder on; position() needs the frame where this block
    // begins.
    const int64_t start = stream_->position();
    const int got = stream_->Read(scratch_.data(), static_cast<int>(scratch_.size()) / channels, streamLoop_);
    // Damage is reported once per start. Frames decoded before it are still queued below.
    if (stream_->failed() && !streamReported_) {
        streamReported_ = true;
        Log::Warningf("audio: clip '{}' is damaged after {:.2f} s; the rest is silent", clip_->name(),
                      static_cast<double>(stream_->position()) / stream_->frequency());
    }
    if (got <= 0) return false;
    auto& dev = AudioDevice::Peek();
    const ALuint b = buffer;
    // OpenAL copies the samples, so one scratch buffer serves every block. The size is in bytes:
    // 1000 stereo frames are 4000.
    alBufferData(b, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch_.data(),
                 static_cast<ALsizei>(static_cast<size_t>(got) * static_cast<size_t>(channels) * sizeof(int16_t)),
                 stream_->frequency());
    alSourceQueueBuffers(source_, 1, &b);
    if (!dev.Check("queueing a stream buffer")) return false;
    // Recorded after OpenAL accepted the block, so both lists match the source's queue entry by
    // entry.
    queuedStarts_.push_back(start);
    queuedFrames_.push_back(got);
    return true;
}

void OpenAlVoice::Refill() {
    // The count is read once, before anything is queued again. On a stopped source OpenAL counts
    // every queued buffer as processed, so asking again in the loop would take back the blocks
    // just added.
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !queuedStarts_.empty(); --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        if (!AudioDevice::Peek().Check("alSourceUnqueueBuffers")) return;
        // Buffers leave the queue oldest first, so the front entries belong to the one just
        // unqueued.
        queuedStarts_.erase(queuedStarts_.begin());
        queuedFrames_.erase(queuedFrames_.begin());
        QueueNext(b);  // at the end of the data the buffer waits unqueued
    }
}

void OpenAlVoice::DropStream() {
    // After Stop the queue is already empty and the source needs no calls.
    if (streaming_ || !queuedStarts_.empty()) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        AudioDevice::Peek().Check("dropping a stream");
    }
    streaming_ = false;
    queuedStarts_.clear();
    queuedFrames_.clear();
    // The decoder belongs to one clip, so it goes, while the OpenAL buffers are kept for the next
    // streamed clip.
    stream_.reset();
}

}  // namespace engine
