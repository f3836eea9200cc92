#pragma once
#include <AL/al.h>
#include <AL/alc.h>
// Emscripten's headers have the core API without the calling-convention macros OpenAL Soft's efx.h uses.
#ifndef AL_APIENTRY
#define AL_APIENTRY
#endif
#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif
#include <AL/efx.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class AudioVoice;

// The process-wide sound backend: an OpenAL context with EFX, or the silent backend when no
// device opens or silence was asked for. Clips and sources keep their state and clocks on both,
// so the game behaves the same with or without sound.
class AudioDevice {
public:
    // EFX entry points, loaded with alGetProcAddress; all null without EFX.
    struct Efx {
        LPALGENFILTERS GenFilters = nullptr;
        LPALDELETEFILTERS DeleteFilters = nullptr;
        LPALFILTERI Filteri = nullptr;
        LPALFILTERF Filterf = nullptr;
        LPALGETFILTERF GetFilterf = nullptr;
        LPALGENEFFECTS GenEffects = nullptr;
        LPALDELETEEFFECTS DeleteEffects = nullptr;
        LPALEFFECTI Effecti = nullptr;
        LPALEFFECTF Effectf = nullptr;
        LPALEFFECTFV Effectfv = nullptr;
        LPALGETEFFECTF GetEffectf = nullptr;
        LPALGENAUXILIARYEFFECTSLOTS GenAuxiliaryEffectSlots = nullptr;
        LPALDELETEAUXILIARYEFFECTSLOTS DeleteAuxiliaryEffectSlots = nullptr;
        LPALAUXILIARYEFFECTSLOTI AuxiliaryEffectSloti = nullptr;
        LPALAUXILIARYEFFECTSLOTF AuxiliaryEffectSlotf = nullptr;
        LPALGETAUXILIARYEFFECTSLOTI GetAuxiliaryEffectSloti = nullptr;
    };

    // The backend; opens the default device on first use when Init has not run.
    static AudioDevice& Get();
    // The backend as it is, opening nothing (silent before Init).
    static AudioDevice& Peek();
    // Opens the default device unless silent is asked for; falls back to silent by itself.
    // A second call closes the current backend first (clips and sources keep their state).
    static void Init(bool silent);
    // Releases every OpenAL object and closes the device; the silent backend takes over.
    // Registered to run at exit.
    static void Shutdown();
    static bool initialized();

    bool silent() const { return context_ == nullptr; }
    bool hasEfx() const { return hasEfx_; }
    // Auxiliary sends per source (0 without EFX): how many reverb slots a source can feed.
    int maxAuxiliarySends() const { return maxSends_; }
    const std::string& deviceName() const { return deviceName_; }
    const Efx& efx() const { return efx_; }

    // A voice for one audio source: an OpenAL source on a live device, else (silent, or no OpenAL
    // source left) the silent voice, which keeps time without being heard.
    std::unique_ptr<AudioVoice> NewVoice();

    // Reads and clears the OpenAL error state; a fault is logged as a warning naming the operation.
    bool Check(const char* what);
    // OpenAL errors met by Check since start-up.
    int errorCount() const { return errorCount_; }

    // Bookkeeping so Shutdown can release the OpenAL objects of live clips and sources.
    void Register(AudioClip* clip);
    void Unregister(AudioClip* clip);
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);

private:
    AudioDevice() = default;
    bool Open();
    void Close();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool initialized_ = false;
    bool hasEfx_ = false;
    int maxSends_ = 0;
    int errorCount_ = 0;
    std::string deviceName_;
    Efx efx_;
    std::vector<AudioClip*> clips_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
