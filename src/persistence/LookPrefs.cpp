/*
 * Reads and writes the palette and the text size, with the same range checks in both directions. A
 * getter answers with the default for a missing or bad value and leaves the store as it is. A
 * setter refuses a bad argument before touching the store, and puts an out-of-range stored value
 * aside before writing over it.
 */
#include "persistence/LookPrefs.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "persistence/kPrefs.hpp"

using Type = engine::PreferenceStore::Type;

namespace {
// A float written as 1.6 reads back as 1.6f; this much past either end is rounding, not a bad value.
constexpr float kScaleSlack = 1e-4f;
}  // namespace

// Accepts values up to 0.0001 past either end, so code that uses an accepted value must still
// clamp it, as GetTextScale and SetTextScale do. NaN and infinity fail.
bool LookPrefs::ValidTextScale(float scale) {
    return std::isfinite(scale) && scale >= kMinTextScale - kScaleSlack && scale <= kMaxTextScale + kScaleSlack;
}

int LookPrefs::GetPalette() {
    auto* s = kPrefs::Store();
    if (!s || !s->HasKey(kPalette)) return 0;
    // The type is checked before GetInt, so a value of another type gets its own warning and is
    // not taken for a palette number.
    if (s->TypeOf(kPalette) != Type::Int) {
        engine::Log::Warningf("Stored \"{}\" is not an int; using the default palette (the value is kept)", kPalette);
        return 0;
    }
    const int p = s->GetInt(kPalette);
    if (!ValidPalette(p)) {
        engine::Log::Warningf("Stored \"{}\" is {}, not a palette; using the default palette (the value is kept)",
                              kPalette, p);
        return 0;
    }
    return p;
}

void LookPrefs::SetPalette(int palette) {
    if (!ValidPalette(palette)) {
        engine::Log::Warningf("Palette {} refused: there are {}", palette, kPaletteCount);
        return;
    }
    auto* s = kPrefs::Store();
    if (!s) return;
    // Another type the store keeps aside itself; an int out of range is kept here.
    if (s->TypeOf(kPalette) == Type::Int && !ValidPalette(s->GetInt(kPalette)))
        s->KeepAside(kPalette, "not a palette");
    // Has to come after KeepAside, because it replaces the value being kept.
    s->SetInt(kPalette, palette);
}

float LookPrefs::GetTextScale() {
    auto* s = kPrefs::Store();
    if (!s || !s->HasKey(kTextScale)) return 1.0f;
    // Only a stored float is accepted; an int under this key also gives 100%.
    if (s->TypeOf(kTextScale) != Type::Float) {
        engine::Log::Warningf("Stored \"{}\" is not a number; using 100% (the value is kept)", kTextScale);
        return 1.0f;
    }
    const float v = s->GetFloat(kTextScale, 1.0f);
    if (!ValidTextScale(v)) {
        engine::Log::Warningf("Stored \"{}\" is {}, outside {} to {}; using 100% (the value is kept)", kTextScale, v,
                              kMinTextScale, kMaxTextScale);
        return 1.0f;
    }
    // Takes the slack back out: a stored value 0.00005 above the maximum passes the check and is
    // returned as exactly the maximum.
    return std::fmin(std::fmax(v, kMinTextScale), kMaxTextScale);
}

void LookPrefs::SetTextScale(float scale) {
    if (!ValidTextScale(scale)) {
        engine::Log::Warningf("Text size {} refused: it goes from {} to {}", scale, kMinTextScale, kMaxTextScale);
        return;
    }
    auto* s = kPrefs::Store();
    if (!s) return;
    // A stored value within the slack counts as good here and is overwritten without a copy.
    if (s->TypeOf(kTextScale) == Type::Float && !ValidTextScale(s->GetFloat(kTextScale)))
        s->KeepAside(kTextScale, "not a text size");
    // Clamped before storing, so the slack never reaches the store from here.
    s->SetFloat(kTextScale, std::fmin(std::fmax(scale, kMinTextScale), kMaxTextScale));
}
