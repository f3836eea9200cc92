// The palette and the text size: applied at once, kept across a restart, bad stored values refused and
// kept aside before a new choice replaces them.
#include "persistence/LookPrefs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "scenes/BuildList.hpp"
#include "scenes/Theme.hpp"
#include "support/TestApp.hpp"
#include "world/Alphabet.hpp"

namespace {

using Type = engine::PreferenceStore::Type;

// Tells the two layers apart: Theme holds the look in use and LookPrefs reads the stored one. The
// Choose calls change both, while the Set calls further down change only the look in use.
TEST(LookPrefs, AChoiceIsAppliedAtOnceAndKeptAcrossARestart) {
    test::TestApp app;
    EXPECT_EQ(LookPrefs::GetPalette(), 0);
    EXPECT_FLOAT_EQ(LookPrefs::GetTextScale(), 1.0f);
    Theme::ChoosePalette(1);
    Theme::ChooseTextScale(1.6f);
    // At once: the themes, the letters' look and every label's size.
    EXPECT_EQ(Theme::Palette(), 1);
    EXPECT_EQ(Theme::Newer().primary, Theme::Newer(1).primary);
    EXPECT_EQ(Alphabet::Look().selectHalo, Theme::Newer(1).selectHalo);
    EXPECT_FLOAT_EQ(engine::Label::TextScale(), 1.6f);
    engine::Label label;
    label.SetFontSize(20);
    // 20 * 1.6 = 32.
    EXPECT_EQ(label.ScaledFontSize(), 32);

    // There is no Commit here, so this one step has to be enough for the choices to reach the
    // file.
    app.Step();
    // Puts the live look back to the defaults, so the values found after reopening can only have
    // come from the store.
    Theme::SetPalette(0);
    Theme::SetTextScale(1.0f);
    app.ReopenStore();
    EXPECT_EQ(LookPrefs::GetPalette(), 1);
    EXPECT_FLOAT_EQ(LookPrefs::GetTextScale(), 1.6f);
    // A scene built after the restart is built in them.
    app.LoadBuildList(MakeBuildList(), 0);
    EXPECT_EQ(Theme::Palette(), 1);
    EXPECT_FLOAT_EQ(Theme::TextScale(), 1.6f);
}

// A row writes one bad value under one of the two keys. The writers capture nothing, which lets
// the lambdas below convert to this plain function pointer.
struct BadCase {
    const char* name;
    void (*store)(engine::PreferenceStore&);
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadStoredLook : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadStoredLook, IsRefusedAndKeptAsideWhenANewChoiceReplacesIt) {
    test::TestApp app;
    GetParam().store(app.store());
    // Each row fills just one key, so the presence of the palette key tells which setting is under
    // test.
    const bool palette = app.store().HasKey(LookPrefs::kPalette);
    const std::string key(palette ? LookPrefs::kPalette : LookPrefs::kTextScale);
    // The bad value may be a text, an int or a float, so it is read in all three ways and joined.
    // A change to any reading then shows in the second comparison.
    const std::string before = app.store().GetString(key, "") + std::to_string(app.store().GetInt(key)) +
                               std::to_string(app.store().GetFloat(key));
    EXPECT_EQ(LookPrefs::GetPalette(), 0);
    EXPECT_FLOAT_EQ(LookPrefs::GetTextScale(), 1.0f);
    EXPECT_GE(app.log().Count(engine::LogLevel::Warning, "using"), 1);
    // Refused on reading, and nothing is written over it by reading.
    EXPECT_EQ(app.store().GetString(key, "") + std::to_string(app.store().GetInt(key)) +
                  std::to_string(app.store().GetFloat(key)),
              before);
    // Building a scene applies the stored look, and a refused value must leave the defaults in
    // place there too.
    app.LoadBuildList(MakeBuildList(), 0);
    EXPECT_EQ(Theme::Palette(), 0);
    EXPECT_FLOAT_EQ(Theme::TextScale(), 1.0f);
    // The new choices are valid and differ from the defaults 0 and 1.0, so reading them back
    // proves they were stored.
    if (palette) Theme::ChoosePalette(2);
    else Theme::ChooseTextScale(1.3f);
    app.Step();
    EXPECT_EQ(app.store().KeysWithPrefix(key + std::string(engine::PreferenceStore::kUnreadableSuffix)).size(), 1u)
        << "the bad value is kept aside";
    if (palette) EXPECT_EQ(LookPrefs::GetPalette(), 2);
    else EXPECT_FLOAT_EQ(LookPrefs::GetTextScale(), 1.3f);
}

// The palettes run from 0 to 2, so 3 and -1 lie just outside. A float 1.0 is refused for its type,
// though its value would be a valid palette. The text scales lie outside 1.0 to 1.6 or are no
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadStoredLook,
    ::testing::Values(BadCase{"PaletteTooHigh", [](engine::PreferenceStore& s) { s.SetInt(LookPrefs::kPalette, 3); }},
                      BadCase{"PaletteNegative", [](engine::PreferenceStore& s) { s.SetInt(LookPrefs::kPalette, -1); }},
                      BadCase{"PaletteAText", [](engine::PreferenceStore& s) { s.SetString(LookPrefs::kPalette, "blue"); }},
                      BadCase{"PaletteAFloat", [](engine::PreferenceStore& s) { s.SetFloat(LookPrefs::kPalette, 1.0f); }},
                      BadCase{"TextScaleTooSmall", [](engine::PreferenceStore& s) { s.SetFloat(LookPrefs::kTextScale, 0.5f); }},
                      BadCase{"TextScaleTooLarge", [](engine::PreferenceStore& s) { s.SetFloat(LookPrefs::kTextScale, 2.5f); }},
                      BadCase{"TextScaleInfinite",
                              [](engine::PreferenceStore& s) {
                                  s.SetFloat(LookPrefs::kTextScale, std::numeric_limits<float>::infinity());
                              }},
                      BadCase{"TextScaleAText", [](engine::PreferenceStore& s) { s.SetString(LookPrefs::kTextScale, "160%"); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LookPrefs, ChoicesOutOfRangeAreRefusedAndChangeNothing) {
    test::TestApp app;
    // Valid choices other than the defaults come first, so a refusal that fell back to 0 and 1.0
    // would be noticed.
    Theme::ChoosePalette(1);
    Theme::ChooseTextScale(1.2f);
    for (int p : {-1, 3, 99}) Theme::ChoosePalette(p);
    // 0.99 and 1.61 sit just past the two ends. NaN compares false with everything, so a check
    // that only asks whether a value is too low or too high would let it in.
    for (float f : {0.99f, 1.61f, std::nanf(""), 10.0f}) Theme::ChooseTextScale(f);
    EXPECT_EQ(Theme::Palette(), 1);
    EXPECT_EQ(LookPrefs::GetPalette(), 1);
    EXPECT_FLOAT_EQ(Theme::TextScale(), 1.2f);
    EXPECT_FLOAT_EQ(LookPrefs::GetTextScale(), 1.2f);
}

}  // namespace
