#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioObject.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

// Music and sound effects of a scene: one music source playing the track list, and a pool of ten
// effect sources lent out per sound. Reacts to the game's pause with a reverb and a delayed mute.
class AudioMgr : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    // An effect run on the source of a sound for the clip's length.
    using AudioFx = std::function<engine::Routine(engine::AudioSource*, float duration)>;

    static constexpr int kPoolSize = 10;

    // Scene data.
    float minFallOffRange = 1000.0f;
    std::vector<Clip> musicList;
    bool playMusic = true;
    bool shuffle = false;
    Clip aud_ButtonClick;
    Clip aud_MainMenuBg;
    Clip aud_InGameMenuBg;
    Clip aud_CorrectWord;
    Clip aud_IncorrectWord;
    Clip aud_AlphabetSelect;
    Clip aud_WordsHint;
    Clip aud_ErrorMsg;
    Clip aud_CoinPicked;
    Clip aud_PowerupBombInflate;
    Clip aud_PowerupBombExplode;
    Clip aud_Explosion;
    std::vector<Clip> aud_ExplosionEchoing;
    Clip aud_GameOver;
    Clip aud_LevelUp;
    Clip aud_Achievement;
    Clip aud_Backspace;
    Clip aud_Deselect;
    Clip aud_PowerupFastTime;
    Clip aud_PowerupSlowTime;
    Clip aud_PowerupWordHint;
    Clip aud_Toast;
    Clip aud_Alert;

    // Next track in list order.
    int currentTrackID = 0;

    // The registered manager, else the first one found in the active scene; null if none.
    static AudioMgr* I();
    // Creates an "AudioManager" object with a manager when there is none.
    static void Init();
    // The next scene's music starts where this one's is (the same track list): a menu built again
    // where it stands does not start its music over.
    static void CarryMusicToNextScene();

    void PlaySound(const Clip& clip, const glm::vec3& position);
    void PlaySound(const Clip& clip, float clipVolume, float audioPitch, const AudioFx& audioFx = nullptr);
    void PlaySoundRandom(const std::vector<Clip>& clips, float clipVolume, float audioPitch,
                         const AudioFx& audioFx = nullptr);
    void PlayBtnClickSound();
    // The caption of a sound that tells something (SoundCaptions), or null.
    const char* CaptionOf(const Clip& clip) const;
    // Low-pass at a random cutoff and resonance for `duration` seconds of game time.
    static engine::Routine AudioFx_LowPassFilter(engine::AudioSource* audioSource, float duration);

    // Clamped to -3..3; nothing without a music source.
    void SetMusicPitch(float pitchValue);
    static void SetMusicVolume(float val);
    // The listener's master volume: every sound but the music.
    static void SetSFXVolume(float val);
    engine::AudioSource* GetMusicSource() const { return musicSource.Get(); }
    // Mutes or unmutes the music at once.
    void OnChangePause(bool pauseEnabled);

    // The effect pool shared by the managers of the app, in lending order.
    static const std::vector<AudioObject>& Pool() { return audioObject; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlayMusicSequence();
    engine::Routine DelayedMute(bool paused);
    static engine::Routine ReleaseAfter(size_t index, unsigned lend, double seconds);
    void OnGamePause(bool isGamePaused);
    // Index of the entry to lend, or -1 when the pool has no live source.
    static int LendIndex();
    AudioObject* Lend(const Clip& clip, int& index);

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::GameObject> thisObj;
    int pauseListener_ = 0;

    static inline engine::Ref<AudioMgr> instance;
    struct CarriedMusic {
        std::string clip;  // its name
        int track = 0;     // its place in the track list
        double time = 0;
    };
    static inline std::optional<CarriedMusic> carried_;
    static inline std::vector<AudioObject> audioObject;
    static inline engine::Ref<engine::Transform> cam;
};
