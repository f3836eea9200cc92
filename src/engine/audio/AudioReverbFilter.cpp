/*
 * Maps each preset to its EFX reverb values through one constant table and keeps a separate set of
 * values for User. A change of preset, of the User values in use, or of the enabled state goes
 * through Notify, which makes the audio source on the same object read audible() and properties()
 * again.
 */
#include "engine/audio/AudioReverbFilter.hpp"

#include <array>

#include "engine/audio/AudioSource.hpp"

namespace engine {
namespace {
// The EFX_REVERB_PRESET macros expand to brace initialisers, so the table fills its entries in
// place as aggregates.
struct PresetEntry {
    const char* name;
    EFXEAXREVERBPROPERTIES props;
};

// Indexed by AudioReverbPreset; Off and User hold Generic as a harmless base.
const std::array<PresetEntry, 28> kPresets = {{
    {"Off", EFX_REVERB_PRESET_GENERIC},
    {"Generic", EFX_REVERB_PRESET_GENERIC},
    {"PaddedCell", EFX_REVERB_PRESET_PADDEDCELL},
    {"Room", EFX_REVERB_PRESET_ROOM},
    {"Bathroom", EFX_REVERB_PRESET_BATHROOM},
    {"Livingroom", EFX_REVERB_PRESET_LIVINGROOM},
    {"Stoneroom", EFX_REVERB_PRESET_STONEROOM},
    {"Auditorium", EFX_REVERB_PRESET_AUDITORIUM},
    {"ConcertHall", EFX_REVERB_PRESET_CONCERTHALL},
    {"Cave", EFX_REVERB_PRESET_CAVE},
    {"Arena", EFX_REVERB_PRESET_ARENA},
    {"Hangar", EFX_REVERB_PRESET_HANGAR},
    {"CarpetedHallway", EFX_REVERB_PRESET_CARPETEDHALLWAY},
    {"Hallway", EFX_REVERB_PRESET_HALLWAY},
    {"StoneCorridor", EFX_REVERB_PRESET_STONECORRIDOR},
    {"Alley", EFX_REVERB_PRESET_ALLEY},
    {"Forest", EFX_REVERB_PRESET_FOREST},
    {"City", EFX_REVERB_PRESET_CITY},
    {"Mountains", EFX_REVERB_PRESET_MOUNTAINS},
    {"Quarry", EFX_REVERB_PRESET_QUARRY},
    {"Plain", EFX_REVERB_PRESET_PLAIN},
    {"ParkingLot", EFX_REVERB_PRESET_PARKINGLOT},
    {"SewerPipe", EFX_REVERB_PRESET_SEWERPIPE},
    {"Underwater", EFX_REVERB_PRESET_UNDERWATER},
    {"Drugged", EFX_REVERB_PRESET_DRUGGED},
    {"Dizzy", EFX_REVERB_PRESET_DIZZY},
    {"Psychotic", EFX_REVERB_PRESET_PSYCHOTIC},
    {"User", EFX_REVERB_PRESET_GENERIC},
}};
// User is the last enumerator, 27, so 27 + 1 must equal the 28 entries. This checks the count
// only; the order has to be kept in step with the enum by hand.
static_assert(static_cast<size_t>(AudioReverbPreset::User) + 1 == kPresets.size());

size_t Index(AudioReverbPreset p) {
    const auto i = static_cast<size_t>(p);
    // The cast to size_t turns a negative value into a huge one, so a single comparison catches
    // both ends and falls back to Off.
    return i < kPresets.size() ? i : static_cast<size_t>(AudioReverbPreset::Off);
}
}  // namespace

const char* ToString(AudioReverbPreset preset) { return kPresets[Index(preset)].name; }

const EFXEAXREVERBPROPERTIES& AudioReverbFilter::PresetProperties(AudioReverbPreset preset) {
    return kPresets[Index(preset)].props;
}

const EFXEAXREVERBPROPERTIES& AudioReverbFilter::properties() const {
    return preset_ == AudioReverbPreset::User ? user_ : PresetProperties(preset_);
}

void AudioReverbFilter::SetReverbPreset(AudioReverbPreset preset) {
    if (static_cast<size_t>(preset) >= kPresets.size()) preset = AudioReverbPreset::Off;
    if (preset == preset_) return;
    preset_ = preset;
    Notify();
}

void AudioReverbFilter::SetUserProperties(const EFXEAXREVERBPROPERTIES& p) {
    user_ = p;
    // Under another preset the values are only stored; they reach the source once User is chosen.
    if (preset_ == AudioReverbPreset::User) Notify();
}

void AudioReverbFilter::OnEnable() { Notify(); }
void AudioReverbFilter::OnDisable() { Notify(); }

void AudioReverbFilter::Notify() {
    if (!gameObject()) return;
    if (auto* s = GetComponent<AudioSource>()) s->RefreshEffects();
}

}  // namespace engine
