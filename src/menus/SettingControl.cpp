/*
 * Connects the music and sound sliders to the audio manager and the preferences. Start subscribes
 * to each slider and shows its stored volume; from then on a change goes to the audio manager
 * first and to the preferences second. OnDestroy removes both subscriptions.
 */
#include "menus/SettingControl.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/ui/Slider.hpp"
#include "persistence/PlayerPrefsManager.hpp"

void SettingControl::Awake() {
    static const bool registered = [] {
        // Registered by name once per process, so that the panel can also be closed by a caller
        // that knows only the names.
        engine::MethodRegistry::Register<SettingControl>("SettingControl", "HideSettingMenu",
                                                         &SettingControl::HideSettingMenu);
        return true;
    }();
    (void)registered;
}

void SettingControl::Start() {
    engine::Ref<SettingControl> self(this);
    if (engine::Slider* music = m_MusicSlider.Get()) {
        musicToken_ = music->onValueChanged.Add([self](float) {
            if (self) self->OnMusicSliderChange();
        });
        // Set without notifying, so opening the panel neither applies nor stores a volume. The
        // slider only shows what the preferences hold.
        music->SetValueWithoutNotify(PlayerPrefsManager::GetMusicVolume());
    }
    // Each slider is handled on its own; a panel with only one of them still works.
    if (engine::Slider* sound = m_VolumeSlider.Get()) {
        soundToken_ = sound->onValueChanged.Add([self](float) {
            if (self) self->OnSoundSliderChange();
        });
        sound->SetValueWithoutNotify(PlayerPrefsManager::GetSoundVolume());
    }
}

void SettingControl::OnDestroy() {
    // The tokens belong to their own sliders and must not be swapped.
    if (engine::Slider* music = m_MusicSlider.Get()) music->onValueChanged.Remove(musicToken_);
    if (engine::Slider* sound = m_VolumeSlider.Get()) sound->onValueChanged.Remove(soundToken_);
}

void SettingControl::HideSettingMenu() { gameObject()->SetActive(false); }

void SettingControl::OnMusicSliderChange() {
    engine::Slider* music = m_MusicSlider.Get();
    // Without its slider there is no value to take, so the applied and the stored volume both stay
    // as they are.
    if (!music) return;
    AudioMgr::SetMusicVolume(music->value());
    PlayerPrefsManager::SetMusicVolume(music->value());
}

void SettingControl::OnSoundSliderChange() {
    engine::Slider* sound = m_VolumeSlider.Get();
    if (!sound) return;
    AudioMgr::SetSFXVolume(sound->value());
    PlayerPrefsManager::SetSoundVolume(sound->value());
}
