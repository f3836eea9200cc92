/*
 * Keeps one process-wide backend that is either a live OpenAL context or silent, told apart by
 * whether context_ is null. Get opens the default device on first use through Init, while Peek
 * returns the same object and opens nothing. Open leaves device and context either both set or
 * both null, and Close undoes it in dependency order, so Init can run again. Registered clips and
 * sources sit in lists that Close walks while the context is still current.
 */
#include "engine/audio/AudioDevice.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/OpenAlVoice.hpp"
#include "engine/audio/SilentVoice.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {
constexpr int kLoggedErrors = 20;

const char* AlErrorName(ALenum e) {
    switch (e) {
        case AL_INVALID_NAME: return "invalid name";
        case AL_INVALID_ENUM: return "invalid enum";
        case AL_INVALID_VALUE: return "invalid value";
        case AL_INVALID_OPERATION: return "invalid operation";
        case AL_OUT_OF_MEMORY: return "out of memory";
        default: return "unknown error";
    }
}

template <class F>
bool LoadProc(F& fn, const char* name) {
    fn = reinterpret_cast<F>(alGetProcAddress(name));
    return fn != nullptr;
}
}  // namespace

// Never destroyed: clips and sources held by static storage may unregister after exit handlers ran.
AudioDevice& AudioDevice::Peek() {
    static AudioDevice* d = new AudioDevice();
    return *d;
}

AudioDevice& AudioDevice::Get() {
    auto& d = Peek();
    // Init sets initialized_ even when no device opens, so a failed open is not retried on each
    // call. Shutdown leaves the flag set, so a later Get stays silent instead of opening the
    // device again.
    if (!d.initialized_) Init(false);
    return d;
}

bool AudioDevice::initialized() { return Peek().initialized_; }

void AudioDevice::Init(bool silent) {
    auto& d = Peek();
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        atExitRegistered = true;
        std::atexit(&AudioDevice::Shutdown);
    }
    d.Close();
    d.initialized_ = true;
    if (silent) {
        Log::Info("audio: sound off, running silent");
        return;
    }
    if (!d.Open()) Log::Info("audio: no sound device, running silent");
}

void AudioDevice::Shutdown() {
    auto& d = Peek();
    d.Close();
}

bool AudioDevice::Open() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    hasEfx_ = alcIsExtensionPresent(device_, "ALC_EXT_EFX") == ALC_TRUE;
    // A source feeds its reverb through one auxiliary send; two leave room for one more effect.
    const ALCint attrs[] = {ALC_MAX_AUXILIARY_SENDS, 2, 0};
    // The list holds zero-terminated pairs of attribute and value; without EFX the sends attribute
    // has no meaning, so no list is passed.
    context_ = alcCreateContext(device_, hasEfx_ ? attrs : nullptr);
    // A context that was created but cannot be made current is destroyed before its device is
    // closed, and the fields set so far go back to the silent state.
    if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        hasEfx_ = false;
        return false;
    }
    const ALCchar* name = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "default";

    if (hasEfx_) {
        ALCint sends = 0;
        alcGetIntegerv(device_, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
        maxSends_ = sends;
        // The &= does not short-circuit, so each pointer is tried. One missing function drops EFX
        // as a whole, which lets callers test hasEfx() alone instead of each pointer.
        bool ok = true;
        ok &= LoadProc(efx_.GenFilters, "alGenFilters");
        ok &= LoadProc(efx_.DeleteFilters, "alDeleteFilters");
        ok &= LoadProc(efx_.Filteri, "alFilteri");
        ok &= LoadProc(efx_.Filterf, "alFilterf");
        ok &= LoadProc(efx_.GetFilterf, "alGetFilterf");
        ok &= LoadProc(efx_.GenEffects, "alGenEffects");
        ok &= LoadProc(efx_.DeleteEffects, "alDeleteEffects");
        ok &= LoadProc(efx_.Effecti, "alEffecti");
        ok &= LoadProc(efx_.Effectf, "alEffectf");
        ok &= LoadProc(efx_.Effectfv, "alEffectfv");
        ok &= LoadProc(efx_.GetEffectf, "alGetEffectf");
        ok &= LoadProc(efx_.GenAuxiliaryEffectSlots, "alGenAuxiliaryEffectSlots");
        ok &= LoadProc(efx_.DeleteAuxiliaryEffectSlots, "alDeleteAuxiliaryEffectSlots");
        ok &= LoadProc(efx_.AuxiliaryEffectSloti, "alAuxiliaryEffectSloti");
        ok &= LoadProc(efx_.AuxiliaryEffectSlotf, "alAuxiliaryEffectSlotf");
        ok &= LoadProc(efx_.GetAuxiliaryEffectSloti, "alGetAuxiliaryEffectSloti");
        if (!ok) {
            efx_ = Efx{};
            hasEfx_ = false;
            maxSends_ = 0;
        }
    }
    // Clears any error left by the setup, so the first Check does not blame its own operation for
    // it.
    alGetError();
    if (hasEfx_) {
        Log::Infof("audio: OpenAL device '{}' with EFX ({} sends per source)", deviceName_, maxSends_);
    } else {
        Log::Infof("audio: OpenAL device '{}' without EFX; filters are kept but not heard", deviceName_);
    }
    return true;
}

void AudioDevice::Close() {
    if (context_) {
        // Sources first: a buffer or an effect slot still attached to a source cannot be deleted. Their
        // sounds go on on the silent clock.
        for (AudioSource* s : sources_) s->ReleaseVoice();
        for (AudioClip* c : clips_) c->ReleaseBuffer();
        // Errors from the releases are dropped here, while there is still a current context to
        // read them from.
        alGetError();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
    // errorCount_ is left alone, so the count and the logging limit run on across a reopen.
    hasEfx_ = false;
    maxSends_ = 0;
    efx_ = Efx{};
    deviceName_.clear();
}

std::unique_ptr<AudioVoice> AudioDevice::NewVoice() {
    if (!silent()) {
        if (auto voice = OpenAlVoice::Create()) return voice;
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("audio: out of OpenAL sources; further sounds keep time but are not heard");
        }
    }
    return std::make_unique<SilentVoice>();
}

bool AudioDevice::Check(const char* what) {
    if (!context_) return true;
    ALenum e = alGetError();
    if (e == AL_NO_ERROR) return true;
    ++errorCount_;
    // Errors 1 to 20 are logged, the 20th followed by the closing notice; from the 21st on they
    // are only counted.
    if (errorCount_ <= kLoggedErrors) {
        Log::Warningf("audio: OpenAL {} during {}", AlErrorName(e), what);
        if (errorCount_ == kLoggedErrors) Log::Warning("audio: further OpenAL errors are not logged");
    }
    return false;
}

// The lists do not own their entries, so an object must unregister before it dies or Close would
// call into freed memory. Erasing a pointer that is not listed does nothing.
void AudioDevice::Register(AudioClip* clip) { clips_.push_back(clip); }
void AudioDevice::Unregister(AudioClip* clip) { std::erase(clips_, clip); }
void AudioDevice::Register(AudioSource* source) { sources_.push_back(source); }
void AudioDevice::Unregister(AudioSource* source) { std::erase(sources_, source); }

}  // namespace engine
