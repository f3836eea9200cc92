/*
 * Plays sound effects through a fixed pool of audio sources and runs the music list on a source of
 * its own. Awake builds both; each PlaySound borrows a pool entry through Lend, and a timed
 * routine hands it back, while PlayMusicSequence loops over the tracks for as long as the music
 * source lives. The static instance is found or created on demand, and the static carried_ takes
 * the playing track across a scene change. Effects follow the listener's global volume and the
 * music ignores it, so the two are set separately. A game pause adds reverb to the music and then
 * mutes it.
 */
#include "audio/AudioMgr.hpp"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioLowPassFilter.hpp"
#include "engine/audio/AudioReverbFilter.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "gameplay/StateMachineBase.hpp"
#include "notify/SoundCaptions.hpp"
#include "util/kUtility.hpp"

using engine::AudioSource;
using engine::GameObject;

namespace {
constexpr float kInitialMasterVolume = 0.8f;
// Leaves the reverb audible for a moment before the music goes silent.
constexpr double kPauseMuteDelay = 0.3;  // real seconds
}  // namespace

// Looks in the active scene only while no live instance is cached. It still returns null when
// there is no scene or the scene has no manager, so callers check.
AudioMgr* AudioMgr::I() {
    if (!instance) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        instance = scene ? scene->FindObjectOfType<AudioMgr>() : nullptr;
    }
    return instance.Get();
}

// Does nothing if a manager already exists, so repeated calls do not create a second one; without
// an active scene there is still none afterwards.
void AudioMgr::Init() {
    if (I()) return;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return;
    GameObject* go = scene->CreateGameObject("AudioManager");
    instance = go->AddComponent<AudioMgr>();
}

void AudioMgr::Awake() {
    thisObj = gameObject();
    if (!instance) instance = this;
    engine::Camera* mainCam = engine::Camera::main();
    cam = mainCam ? mainCam->transform() : nullptr;

    // Must come before the playMusic check: with an empty list the menu track is what makes the
    // list playable. A list that has entries gets its first one replaced.
    if (scene() && scene()->name() == "MainMenu") {
        if (musicList.empty())
            musicList.push_back(aud_MainMenuBg);
        else
            musicList[0] = aud_MainMenuBg;
    }

    if (playMusic && !musicList.empty()) {
        GameObject* music = scene()->CreateGameObject("MusicSource");
        if (cam) {
            music->transform()->SetPosition(cam->position());
            music->transform()->SetParent(cam.Get(), true);
        }
        auto* src = music->AddComponent<AudioSource>();
        src->SetLoop(false);
        src->SetPlayOnAwake(false);
        // Keeps the music out of reach of SetSFXVolume, which changes the listener's volume.
        src->SetIgnoreListenerVolume(true);
        musicSource = src;
        // Started after musicSource is set, because the routine ends for good when it finds no
        // source.
        StartRoutine(PlayMusicSequence());
    }

    audioObject.clear();
    audioObject.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* go = scene()->CreateGameObject("AudioSource", transform());
        auto* src = go->AddComponent<AudioSource>();
        src->SetPlayOnAwake(false);
        src->SetLoop(false);
        src->SetMinDistance(minFallOffRange);
        audioObject.emplace_back(src, go->transform());
    }

    // The listener's volume is global, so each Awake puts it back to this value until SetSFXVolume
    // is called again.
    engine::AudioListener::volume = kInitialMasterVolume;
}

// The listener captures this, so it is registered only while the component is enabled; the kept
// handle is what OnDisable removes it by.
void AudioMgr::OnEnable() {
    pauseListener_ = StateMachineBase::OnChangeGamePause.Add([this](bool paused) { OnGamePause(paused); });
}

void AudioMgr::OnDisable() {
    StateMachineBase::OnChangeGamePause.Remove(pauseListener_);
    pauseListener_ = 0;
}

// Call it while the old scene's manager and its music source still exist. The next
// PlayMusicSequence picks the result up.
void AudioMgr::CarryMusicToNextScene() {
    // Cleared first, so that when nothing is playing an older carried track does not turn up in
    // the next scene.
    carried_.reset();
    AudioMgr* mgr = instance.Get();
    AudioSource* src = mgr ? mgr->musicSource.Get() : nullptr;
    if (!src || !src->clip() || !src->isPlaying()) return;
    // The list's cursor is already on the track after the one playing.
    const int tracks = std::max(1, static_cast<int>(mgr->musicList.size()));
    // Steps the cursor back by one with wrap-around: with 3 tracks and the cursor at 0, (0 + 3 -
    // 1) % 3 gives 2, the last track. The minimum of 1 avoids a modulo by zero on an empty list.
    carried_ = CarriedMusic{src->clip()->name(), (mgr->currentTrackID + tracks - 1) % tracks, src->time()};
}

engine::Routine AudioMgr::PlayMusicSequence() {
    // Carried over from the scene before: the same track goes on from where it was.
    std::optional<CarriedMusic> carried = std::exchange(carried_, std::nullopt);
    // Shuffle picks its own track, so the carried position in the list matters only in list order.
    if (carried && !shuffle) currentTrackID = carried->track;
    while (!musicList.empty()) {
        Clip clip;
        if (shuffle) {
            clip = musicList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(musicList.size())))];
        } else {
            // A carried index comes from another scene's list and may lie past the end of this
            // one; it then starts over at 0.
            if (currentTrackID < 0 || currentTrackID >= static_cast<int>(musicList.size())) currentTrackID = 0;
            clip = musicList[static_cast<size_t>(currentTrackID)];
            // Advanced before the track plays, which is what CarryMusicToNextScene undoes.
            currentTrackID = (currentTrackID + 1) % static_cast<int>(musicList.size());
        }
        AudioSource* src = musicSource.Get();
        if (!src) co_return;
        src->SetClip(clip);
        // Seeks only if the chosen clip has the carried name, since the new scene's list may hold
        // another track at that index. The reset below makes every later track start at its
        // beginning.
        if (carried && clip && clip->name() == carried->clip) src->SetTime(carried->time);
        carried.reset();
        src->Play();
        if (src->isPlaying()) {
            // The track ends when its source does: it plays on in real time at the music's pitch, through a
            // pause (muted) and whatever the time scale.
            co_await engine::WaitUntil([this] {
                const AudioSource* s = musicSource.Get();
                return !s || (!s->isPlaying() && !s->isPaused());
            });
        } else {
            // Nothing sounds (a missing track, a disabled source): its length in real time, so the list
            // does not spin through every frame; a missing track is skipped at the next frame.
            co_await engine::WaitRealtime(clip ? clip->length() : 0.0);
        }
    }
}

// Returns the first free entry whose source still exists, or -1 if none is free and the first
// entry has no source either.
int AudioMgr::LendIndex() {
    for (size_t i = 0; i < audioObject.size(); ++i)
        if (!audioObject[i].inUse && audioObject[i].source) return static_cast<int>(i);
    // Every entry busy: the first one is cut off and reused.
    return (!audioObject.empty() && audioObject[0].source) ? 0 : -1;
}

// The clip must not be null, as its length is read here; both PlaySound forms check it first. On
// failure index is -1 and the result null.
AudioObject* AudioMgr::Lend(const Clip& clip, int& index) {
    index = LendIndex();
    if (index < 0) {
        engine::Log::Error("AudioMgr: the sound pool has no source left; nothing plays");
        return nullptr;
    }
    AudioObject& entry = audioObject[static_cast<size_t>(index)];
    entry.inUse = true;
    // Numbers this lending for its release. If an entry lent as number 4 is cut off and lent again
    // as 5, the routine of number 4 wakes, sees 5 and leaves the entry busy.
    ++entry.lendCount;
    AudioMgr* owner = instance ? instance.Get() : this;
    owner->StartRoutine(ReleaseAfter(static_cast<size_t>(index), entry.lendCount, clip->length()));
    return &entry;
}

engine::Routine AudioMgr::ReleaseAfter(size_t index, unsigned lend, double seconds) {
    co_await engine::Wait(seconds);
    // A later lending of the same entry keeps it until its own release.
    if (index < audioObject.size() && audioObject[index].lendCount == lend) audioObject[index].inUse = false;
}

void AudioMgr::PlaySound(const Clip& clip, const glm::vec3& position) {
    if (const char* caption = CaptionOf(clip)) SoundCaptions::Raise(caption);
    if (!instance) Init();
    if (!clip) {
        engine::Log::Warning("Audio clip is null");
        return;
    }
    int index = -1;
    AudioObject* entry = Lend(clip, index);
    if (!entry) return;
    AudioSource* src = entry->source.Get();
    if (entry->thisT) entry->thisT->SetPosition(position);
    // A pool source keeps the settings of its last sound; this form plays plainly.
    src->SetVolume(1.0f);
    src->SetPitch(1.0f);
    src->SetClip(clip);
    src->Play();
}

const char* AudioMgr::CaptionOf(const Clip& clip) const {
    // Without this, a null clip would equal the first table field that is itself null and raise
    // that field's caption.
    if (!clip) return nullptr;
    const std::pair<const Clip*, const char*> table[] = {
        {&aud_Alert, SoundCaptions::kAlarm},
        {&aud_ErrorMsg, SoundCaptions::kRefused},
        {&aud_IncorrectWord, SoundCaptions::kWordRefused},
        {&aud_PowerupBombInflate, SoundCaptions::kBomb},
        {&aud_PowerupFastTime, SoundCaptions::kFastTime},
        {&aud_PowerupSlowTime, SoundCaptions::kSlowTime},
        {&aud_PowerupWordHint, SoundCaptions::kWordHint},
        {&aud_LevelUp, SoundCaptions::kLevelUp},
        {&aud_Achievement, SoundCaptions::kAchievement},
        {&aud_GameOver, SoundCaptions::kGameOver},
    };
    // The first match wins, so if two fields hold the same clip, the earlier row gives the
    // caption.
    for (const auto& [c, caption] : table)
        if (*c == clip) return caption;
    return nullptr;
}

void AudioMgr::PlaySound(const Clip& clip, float clipVolume, float audioPitch, const AudioFx& audioFx) {
    // Shown whatever the volume: the caption is for who does not hear it.
    if (const char* caption = CaptionOf(clip)) SoundCaptions::Raise(caption);
    if (!instance) Init();
    if (!clip) {
        engine::Log::Warning("Audio clip is null");
        return;
    }
    int index = -1;
    AudioObject* entry = Lend(clip, index);
    if (!entry) return;
    AudioSource* src = entry->source.Get();
    src->SetClip(clip);
    src->Play();
    src->SetVolume(clipVolume);
    // Effects take no negative pitch: -1 becomes 0 and 3.5 becomes 3. Volume and pitch are set on
    // every call, so the entry's previous values do not carry over.
    src->SetPitch(std::clamp(audioPitch, 0.0f, 3.0f));
    // The effect runs as a routine next to the sound and gets the clip's length to know how long
    // to last.
    if (audioFx) StartRoutine(audioFx(src, static_cast<float>(clip->length())));
}

// Picks one clip at random and passes it on; a null clip in the list is caught by PlaySound.
void AudioMgr::PlaySoundRandom(const std::vector<Clip>& clips, float clipVolume, float audioPitch,
                               const AudioFx& audioFx) {
    if (clips.empty()) {
        engine::Log::Warning("Audio clip is null");
        return;
    }
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())));
    PlaySound(clips[pick], clipVolume, audioPitch, audioFx);
}

void AudioMgr::PlayBtnClickSound() {
    if (!aud_ButtonClick) {
        engine::Log::Warning("No audio clip");
        return;
    }
    PlaySound(aud_ButtonClick, 1.0f, 1.0f);
}

engine::Routine AudioMgr::AudioFx_LowPassFilter(engine::AudioSource* audioSource, float duration) {
    if (!audioSource) co_return;
    GameObject* go = audioSource->gameObject();
    auto* filter = go->GetComponent<engine::AudioLowPassFilter>();
    // The source belongs to the pool, so a filter added for an earlier sound is still on its
    // object and is used again.
    if (!filter) filter = go->AddComponent<engine::AudioLowPassFilter>();
    filter->SetEnabled(true);
    filter->SetCutoffFrequency(std::clamp(kUtility::RandomSteps(5000, 18000, 500), 0.0f, 22000.0f));
    filter->SetLowpassResonanceQ(std::clamp(kUtility::RandomSteps(2, 8, 1), 0.0f, 10.0f));
    // The object may be destroyed during the wait. The Ref then tests false, where the raw pointer
    // would dangle.
    engine::Ref<engine::AudioLowPassFilter> kept(filter);
    co_await engine::Wait(duration);
    // Switched off so that the next sound lent this source is not filtered too.
    if (kept) kept->SetEnabled(false);
}

void AudioMgr::SetMusicPitch(float pitchValue) {
    if (AudioSource* music = musicSource.Get()) music->SetPitch(std::clamp(pitchValue, -3.0f, 3.0f));
}

// Has no effect, and stores nothing for later, while there is no manager or no music source.
void AudioMgr::SetMusicVolume(float val) {
    AudioMgr* mgr = I();
    if (mgr && mgr->musicSource) mgr->musicSource->SetVolume(val);
}

void AudioMgr::SetSFXVolume(float val) { engine::AudioListener::volume = val; }

void AudioMgr::OnChangePause(bool pauseEnabled) {
    AudioSource* music = musicSource.Get();
    if (!music) return;
    // Muted, not paused: the track keeps running silently, so PlayMusicSequence still sees it end
    // and moves on.
    music->SetMute(pauseEnabled);
    engine::Log::Info(pauseEnabled ? "volume True" : "volume False");
}

// The reverb switches at once, the mute follows after the delay. On resuming, the music therefore
// stays silent for that delay and comes back without reverb.
void AudioMgr::OnGamePause(bool isGamePaused) {
    AudioSource* music = musicSource.Get();
    if (!music) return;
    GameObject* go = music->gameObject();
    auto* reverb = go->GetComponent<engine::AudioReverbFilter>();
    if (!reverb) reverb = go->AddComponent<engine::AudioReverbFilter>();
    reverb->SetReverbPreset(engine::AudioReverbPreset::Psychotic);
    reverb->SetEnabled(isGamePaused);
    // Each change starts its own routine with the same delay, so they take effect in order: a
    // pause at 0 s and a resume at 0.1 s mute at about 0.3 s and unmute at about 0.4 s.
    StartRoutine(DelayedMute(isGamePaused));
}

engine::Routine AudioMgr::DelayedMute(bool paused) {
    // Real time: the game's clock stands still while paused.
    co_await engine::WaitRealtime(kPauseMuteDelay);
    OnChangePause(paused);
}
