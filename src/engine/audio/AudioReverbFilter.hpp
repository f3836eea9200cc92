#pragma once
#include <AL/efx-presets.h>

#include "engine/core/Component.hpp"

namespace engine {

// The common EAX environment presets.
enum class AudioReverbPreset {
    Off,
    Generic,
    PaddedCell,
    Room,
    Bathroom,
    Livingroom,
    Stoneroom,
    Auditorium,
    ConcertHall,
    Cave,
    Arena,
    Hangar,
    CarpetedHallway,
    Hallway,
    StoneCorridor,
    Alley,
    Forest,
    City,
    Mountains,
    Quarry,
    Plain,
    ParkingLot,
    SewerPipe,
    Underwater,
    Drugged,
    Dizzy,
    Psychotic,
    User,
};

const char* ToString(AudioReverbPreset preset);

// Reverb for the audio source of the same object: an EFX reverb in an auxiliary effect slot, fed by
// one auxiliary send of the source while this component is enabled and the preset is not Off.
// The values are kept on the silent backend.
class AudioReverbFilter : public Component {
public:
    AudioReverbPreset reverbPreset() const { return preset_; }
    void SetReverbPreset(AudioReverbPreset preset);

    // The values the User preset plays (Generic until set).
    const EFXEAXREVERBPROPERTIES& userProperties() const { return user_; }
    void SetUserProperties(const EFXEAXREVERBPROPERTIES& p);

    // What the current preset plays; meaningless for Off.
    const EFXEAXREVERBPROPERTIES& properties() const;
    // The EFX values of a named preset (Off and User give Generic).
    static const EFXEAXREVERBPROPERTIES& PresetProperties(AudioReverbPreset preset);
    // Heard at all: enabled and not Off.
    bool audible() const { return enableNotified() && preset_ != AudioReverbPreset::Off; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Notify();
    AudioReverbPreset preset_ = AudioReverbPreset::Generic;
    EFXEAXREVERBPROPERTIES user_ = EFX_REVERB_PRESET_GENERIC;
};

}  // namespace engine
