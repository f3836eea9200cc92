#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Slider;
}

// The settings panel's music and sound sliders: each change is applied at once and stored.
class SettingControl : public engine::Component {
public:
    engine::Ref<engine::Slider> m_MusicSlider;
    engine::Ref<engine::Slider> m_VolumeSlider;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void HideSettingMenu();

    void OnMusicSliderChange();
    void OnSoundSliderChange();

private:
    int musicToken_ = 0, soundToken_ = 0;
};
