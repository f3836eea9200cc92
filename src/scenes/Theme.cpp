#include "scenes/Theme.hpp"
#include "settings/Language.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "menus/LevelSelectButton.hpp"
#include "persistence/LookPrefs.hpp"
#include "world/Alphabet.hpp"

using engine::Color;

namespace {

Color Rgb(int hex, float a = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, a};
}
Color Grey(float v, float a = 1.0f) { return {v, v, v, a}; }

Theme ClassicDefault() {
    Theme t;
    t.text = {0.97f, 0.97f, 1.0f, 1.0f};
    t.muted = {0.70f, 0.76f, 0.90f, 1.0f};
    t.heading = {1.0f, 0.80f, 0.24f, 1.0f};
    t.gold = {1.0f, 0.80f, 0.24f, 1.0f};
    t.ink = {0.14f, 0.09f, 0.02f, 1.0f};
    t.good = {0.30f, 0.74f, 0.36f, 1.0f};
    t.bad = {0.86f, 0.30f, 0.28f, 1.0f};
    t.primary = {0.30f, 0.74f, 0.36f, 1.0f};
    t.secondary = {0.22f, 0.52f, 0.88f, 1.0f};
    t.tertiary = {0.42f, 0.27f, 0.70f, 1.0f};  // deep enough for white labels over the whole sheen
    t.danger = {0.86f, 0.30f, 0.28f, 1.0f};
    t.buttonHover = {0.92f, 0.95f, 1.0f, 1.0f};
    t.buttonPressed = {0.75f, 0.75f, 0.82f, 1.0f};
    t.buttonDisabled = {0.55f, 0.55f, 0.60f, 0.5f};
    t.panel = {0.10f, 0.17f, 0.33f, 0.97f};
    t.panelEdge = {0.98f, 0.80f, 0.22f, 1.0f};
    t.rows = {1.0f, 1.0f, 1.0f, 0.07f};
    t.panelSize = {500, 800};
    t.panelY = -40;
    return t;
}

// Okabe and Ito's colour-blind-safe set: orange, sky blue, bluish green, yellow, blue, vermillion and
// reddish purple stay apart under protanopia, deuteranopia and tritanopia.
constexpr int kOrange = 0xE69F00, kSky = 0x56B4E9, kGreen = 0x009E73, kYellow = 0xF0E442, kBlue = 0x0072B2,
              kVermillion = 0xD55E00, kPurple = 0xCC79A7;

// The play field in the colour-safe palette: blue cubes (white letters at 5:1 and more), a yellow halo for
// the selection and an orange one for the hint.
void ColourSafeField(Theme& t) {
    t.cubes = {Rgb(0x0072B2), Rgb(0x005A8C), Rgb(0x1F5F99), Rgb(0x2B4F8C), Rgb(0x00628F), Rgb(0x3A5A9E), Rgb(0x0D6AA8)};
    t.letterShadow = {0.0f, 0.05f, 0.20f, 0.35f};
    t.selectHalo = Rgb(kYellow, 0.95f);
    t.hintHalo = Rgb(kOrange, 0.95f);
    t.hintMarkRim = {0.05f, 0.05f, 0.10f, 1.0f};
    t.powerupDisk = {Color(0.106f, 0.118f, 0.169f), Rgb(0x8A3F6E), Rgb(0x00704F), Rgb(0x1F6A9E)};
    t.powerupDiskTop = {Color(0.227f, 0.247f, 0.333f), Rgb(kPurple), Rgb(kGreen), Rgb(kSky)};
    t.titleCubes = {Rgb(kOrange), Rgb(kBlue), Rgb(kYellow), Rgb(kSky), Rgb(kOrange), Rgb(kBlue)};
    t.houseButton = Rgb(kBlue);
}

Theme ColourSafe(Theme t, bool classic) {
    ColourSafeField(t);
    t.panelHeader = Rgb(kYellow);
    t.headerEdge = Rgb(0x8C7A12);
    t.gold = Rgb(kYellow);
    t.ink = {0.05f, 0.05f, 0.08f, 1.0f};
    t.noticeEdge = Rgb(kYellow);
    t.coinEdge = Rgb(0x9C7A00);
    t.alarm = Rgb(kVermillion);
    t.alarmBadge = {0.30f, 0.10f, 0.0f, 0.94f};
    t.accent = Rgb(kOrange);
    t.bannerPlate = Rgb(kOrange, 0.95f);
    // The level buttons: grey-blue locked, sky blue to play, orange skipped, a deep bluish green finished.
    t.levelOpen = Rgb(kSky);
    t.levelSkipped = Rgb(kOrange);
    t.levelFinished = Rgb(0x005F45);
    if (classic) {
        t.heading = Rgb(kYellow);
        // A raised face runs lighter towards its top: a deeper blue keeps white labels, a lighter
        // vermillion takes the dark ink.
        t.primary = t.good = Rgb(0x00588A);
        t.danger = t.bad = Rgb(0xE06A10);
        t.secondary = Rgb(kSky);
        t.tertiary = Rgb(kPurple);
        t.panelEdge = Rgb(kYellow);
    } else {
        t.heading = t.primary = Rgb(kOrange);
        t.good = Rgb(kSky);
        t.bad = {1.0f, 0.60f, 0.32f, 1.0f};
        t.danger = Rgb(0xB34700, 0.9f);
    }
    return t;
}

// Near-black and white with one accent, a strong yellow.
constexpr int kAccent = 0xFFD400;

Theme HighContrast(Theme t, bool classic) {
    t.text = Grey(1.0f);
    t.muted = Grey(0.86f);
    t.gold = Rgb(kAccent);
    t.ink = Grey(0.0f);
    t.good = {0.75f, 1.0f, 0.75f, 1.0f};
    t.bad = {1.0f, 0.62f, 0.62f, 1.0f};
    t.secondary = Grey(0.26f);
    t.tertiary = Grey(0.18f);
    t.danger = {1.0f, 0.62f, 0.62f, 1.0f};
    t.panelHeader = Rgb(kAccent);
    t.headerEdge = Grey(1.0f);
    t.rowFace = Grey(0.12f);
    t.levelFace = Grey(0.22f);
    t.levelOpen = Grey(0.26f);
    t.levelSkipped = Grey(0.18f);
    t.levelFinished = Grey(0.14f);
    t.edge = t.panelEdge = Grey(1.0f, 0.55f);
    t.rows = Grey(1.0f, classic ? 0.12f : 0.10f);
    t.cardRows = Grey(1.0f, 0.09f);
    t.bar = t.topBar = t.badge = t.glass = t.plate = Grey(0.0f);
    t.bar.a = 0.92f;
    t.badge.a = 0.95f;
    t.glass.a = 0.92f;
    t.plate.a = 0.85f;
    t.inset = Grey(0.0f);
    t.card = Grey(0.04f);
    t.quiet = Grey(0.26f);
    t.coinEdge = Rgb(kAccent);
    t.alarm = Rgb(kAccent);
    t.alarmBadge = Grey(0.0f, 0.96f);
    t.alarmText = Grey(1.0f);
    t.noticeCard = Grey(0.0f, 0.96f);
    t.noticeEdge = Rgb(kAccent);
    t.noticeText = Grey(1.0f);
    t.houseBackdrop = Grey(0.0f);
    t.houseBackdropTop = Grey(0.10f);
    t.titleCubes = {Rgb(kAccent), Grey(0.15f), Rgb(kAccent), Grey(0.15f), Rgb(kAccent), Grey(0.15f)};
    t.houseButton = Grey(0.26f);
    t.backdropBottom = Grey(0.0f);
    t.backdropTop = Grey(0.07f);
    t.cubes = {Grey(0.10f), Grey(0.14f), Grey(0.08f), Grey(0.12f), Grey(0.16f), Grey(0.09f), Grey(0.13f)};
    t.letterShadow = Grey(0.0f, 0.5f);
    t.cubeOutline = Grey(1.0f, 0.55f);
    t.selectHalo = Rgb(kAccent, 0.95f);
    t.hintHalo = Grey(0.92f, 0.95f);
    t.hintMarkRim = Grey(0.0f);
    t.powerupDisk = {Grey(0.02f), Grey(0.05f), Grey(0.05f), Grey(0.05f)};
    t.powerupDiskTop = {Grey(0.20f), Grey(0.22f), Grey(0.22f), Grey(0.22f)};
    t.accent = Rgb(kAccent);
    t.bannerPlate = Rgb(kAccent, 0.95f);
    if (classic) {
        t.heading = Rgb(kAccent);
        t.primary = t.good = Rgb(kAccent);
        t.danger = t.bad;
        t.panel = Grey(0.0f, 0.97f);
        t.panelEdge = Rgb(kAccent);
    } else {
        t.heading = t.primary = Rgb(kAccent);
        t.panel = Grey(0.0f, 0.96f);
    }
    return t;
}

bool SameRgbOf(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Colours the default keeps apart stay apart in a palette that draws them alike: the later one moves by
// thousandths of its blue, less than one step of the screen's 256, so that every palette can be re-coloured
// into every other colour by colour.
void KeepApart(Theme& newer, Theme& classic, const Theme& newerDefault, const Theme& classicDefault) {
    std::vector<Color*> fields = newer.ColourFields();
    for (Color* c : classic.ColourFields()) fields.push_back(c);
    std::vector<Color> base = newerDefault.Colours();
    for (const Color& c : classicDefault.Colours()) base.push_back(c);
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t j = 0; j < fields.size() && !moved; ++j)
            for (size_t i = 0; i < j && !moved; ++i) {
                if (SameRgbOf(base[i], base[j]) || !SameRgbOf(*fields[i], *fields[j])) continue;
                // The one the palette changed moves (a colour kept as in the default, white say, stays
                // exact), and every field of its default colour with it, so equal stays equal.
                const size_t m = SameRgbOf(*fields[j], base[j]) ? i : j;
                const Color was = *fields[m];
                const float step = was.b > 0.5f ? -0.001f : 0.001f;
                for (size_t k = 0; k < fields.size(); ++k)
                    if (SameRgbOf(base[k], base[m]) && SameRgbOf(*fields[k], was)) fields[k]->b += step;
                moved = true;
            }
    }
}

struct Palettes {
    std::array<Theme, Theme::PaletteCount> newer, classic;
    Palettes() {
        const Theme n, c = ClassicDefault();
        newer = {n, ColourSafe(n, false), HighContrast(n, false)};
        classic = {c, ColourSafe(c, true), HighContrast(c, true)};
        for (size_t p = 1; p < newer.size(); ++p) KeepApart(newer[p], classic[p], n, c);
    }
};

const Palettes& All() {
    static const Palettes p;
    return p;
}

int current = 0;
float nextSceneTextScale = 0;  // a size chosen for the next scene to take; 0: none

AlphabetLook LookOf(const Theme& t) {
    AlphabetLook l;
    l.cubes.assign(t.cubes.begin(), t.cubes.end());
    l.letter = t.letter;
    l.shadow = t.letterShadow;
    l.outline = t.cubeOutline;
    l.selectFrame = t.selectFrame;
    l.selectHalo = t.selectHalo;
    l.hintHalo = t.hintHalo;
    l.hintMark = t.hintMark;
    l.hintMarkRim = t.hintMarkRim;
    return l;
}

bool SameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Where each colour of the old palette goes in the new one: exactly (alpha too) where a widget holds a
// theme colour as it is, by its red, green and blue (keeping the widget's alpha) where a builder gave it
// an alpha of its own. A colour that two fields share goes where the first does.
class Recolour {
public:
    Recolour(int from, int to) {
        const auto& p = All();
        for (int look = 0; look < 2; ++look) {
            const Theme& a = look ? p.classic[static_cast<size_t>(from)] : p.newer[static_cast<size_t>(from)];
            const Theme& b = look ? p.classic[static_cast<size_t>(to)] : p.newer[static_cast<size_t>(to)];
            const std::vector<Color> ca = a.Colours(), cb = b.Colours();
            for (size_t i = 0; i < ca.size(); ++i) {
                Add(ca[i], cb[i]);
                Add(Theme::Lip(ca[i]), Theme::Lip(cb[i]));
                Add(Theme::Sheen(ca[i]), Theme::Sheen(cb[i]));
            }
            // Labels the palette chose for their faces.
            Add(a.ink, b.ink);
        }
    }
    Color operator()(Color c) const {
        for (const auto& [from, to] : exact_)
            if (from == c) return to;
        for (const auto& [from, to] : rgb_)
            if (SameRgb(from, c)) return to.WithAlpha(c.a);
        return c;
    }

private:
    void Add(Color from, Color to) {
        if (std::none_of(exact_.begin(), exact_.end(), [&](const auto& e) { return e.first == from; }))
            exact_.emplace_back(from, to);
        if (std::none_of(rgb_.begin(), rgb_.end(), [&](const auto& e) { return SameRgb(e.first, from); }))
            rgb_.emplace_back(from, to);
    }
    std::vector<std::pair<Color, Color>> exact_, rgb_;
};

void RecolourScene(engine::Scene& scene, const Recolour& map) {
    for (engine::Graphic* g : scene.FindObjectsOfType<engine::Graphic>(true)) {
        g->SetColor(map(g->color()));
        if (auto* img = dynamic_cast<engine::Image*>(g)) {
            img->SetOutlineColor(map(img->outlineColor()));
            img->SetGradientTop(map(img->gradientTop()));
        }
    }
    for (engine::Selectable* s : scene.FindObjectsOfType<engine::Selectable>(true)) {
        engine::Selectable::ColorBlock c = s->colors();
        c = {map(c.normal), map(c.hover), map(c.pressed), map(c.disabled)};
        s->SetColors(c);
    }
    for (engine::ShapeRenderer* r : scene.FindObjectsOfType<engine::ShapeRenderer>(true)) {
        if (r->gameObject()->GetComponentInParent<Alphabet>()) continue;  // the letters take their look
        r->SetFillColor(map(r->fillColor()));
        r->SetOutlineColor(map(r->outlineColor()));
        r->SetGradientBottom(map(r->gradientBottom()));
        r->SetGradientTop(map(r->gradientTop()));
    }
    for (engine::TextMesh* t : scene.FindObjectsOfType<engine::TextMesh>(true)) {
        if (t->gameObject()->GetComponentInParent<Alphabet>()) continue;
        t->SetColor(map(t->color()));
    }
    // Button labels the palette picks for their faces.
    const Theme& now = Theme::Newer();
    for (engine::Button* b : scene.FindObjectsOfType<engine::Button>(true)) {
        engine::Label* l = b->label();
        auto* face = b->targetGraphic.Get();
        if (!l || !face) continue;
        const Color c = l->color();
        auto* img = dynamic_cast<engine::Image*>(face);
        const Color under = img && img->useGradient ? Theme::RaisedFace(face->color()) : face->color();
        if (SameRgb(c, Color::White()) || SameRgb(c, now.ink)) l->SetColor(now.LabelOn(under).WithAlpha(c.a));
    }
    // The level buttons hold a look for every status, shown or not: each from its face in the new palette
    // (a sheen may be shared by two bright faces, so it is made again rather than looked up).
    for (LevelSelectButton* b : scene.FindObjectsOfType<LevelSelectButton>(true)) {
        for (LevelSelectButton::Look& l : b->looks) {
            const Color face = map(l.face);
            l = {face, Theme::Sheen(face), Theme::Lip(face), now.LabelOn(Theme::RaisedFace(face))};
        }
        b->Refresh();
    }
}

}  // namespace

const Theme& Theme::Newer() { return All().newer[static_cast<size_t>(current)]; }
const Theme& Theme::Classic() { return All().classic[static_cast<size_t>(current)]; }
const Theme& Theme::Newer(int palette) {
    return All().newer[static_cast<size_t>(std::clamp(palette, 0, PaletteCount - 1))];
}
const Theme& Theme::Classic(int palette) {
    return All().classic[static_cast<size_t>(std::clamp(palette, 0, PaletteCount - 1))];
}

int Theme::Palette() { return current; }

const char* Theme::PaletteName(int palette) {
    switch (palette) {
        case 0: return N_("Default");
        case 1: return N_("Colour-safe");
        case 2: return N_("High contrast");
        default: return "";
    }
}

void Theme::SetPalette(int palette) {
    if (palette < 0 || palette >= PaletteCount) {
        engine::Log::Warningf("No palette {}", palette);
        return;
    }
    const int old = current;
    current = palette;
    Alphabet::SetLook(LookOf(Newer()));
    if (old == palette) return;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) RecolourScene(*scene, Recolour(old, palette));
}

float Theme::TextScale() { return engine::Label::TextScale(); }

void Theme::SetTextScale(float scale) {
    if (!LookPrefs::ValidTextScale(scale)) {
        engine::Log::Warningf("No text size {}", scale);
        return;
    }
    engine::Label::SetTextScale(std::clamp(scale, LookPrefs::kMinTextScale, LookPrefs::kMaxTextScale));
    nextSceneTextScale = 0;  // a size set now replaces one waiting for the next scene
}

void Theme::ChoosePalette(int palette) {
    if (palette < 0 || palette >= PaletteCount) return;
    LookPrefs::SetPalette(palette);
    SetPalette(palette);
}

void Theme::ChooseTextScale(float scale) {
    if (!LookPrefs::ValidTextScale(scale)) return;
    LookPrefs::SetTextScale(scale);
    SetTextScale(scale);
}

void Theme::ChooseTextScaleForNextScene(float scale) {
    if (!LookPrefs::ValidTextScale(scale)) return;
    LookPrefs::SetTextScale(scale);
    nextSceneTextScale = scale;  // also without a store to keep it in
}

void Theme::ApplyStored() {
    // A key never chosen leaves the current value (the default, unless a caller set one for this run).
    const float chosen = nextSceneTextScale;
    if (engine::PreferenceStore* s = engine::PreferenceStore::Current()) {
        if (s->HasKey(LookPrefs::kPalette)) SetPalette(LookPrefs::GetPalette());
        if (s->HasKey(LookPrefs::kTextScale)) SetTextScale(LookPrefs::GetTextScale());
    }
    if (chosen > 0) SetTextScale(chosen);
}

Color Theme::Sheen(Color c) {
    return {std::min(1.0f, c.r * 1.18f + 0.06f), std::min(1.0f, c.g * 1.18f + 0.06f),
            std::min(1.0f, c.b * 1.18f + 0.06f), 1.0f};
}

float Theme::Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float Theme::Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Theme::RaisedFace(Color c) {
    const Color top = Sheen(c);
    return {(c.r + top.r) * 0.5f, (c.g + top.g) * 0.5f, (c.b + top.b) * 0.5f, c.a};
}

Color Theme::LabelOn(Color face) const {
    // A see-through face is seen over the panel it sits on.
    if (face.a < 1.0f)
        face = {panel.r + (face.r - panel.r) * face.a, panel.g + (face.g - panel.g) * face.a,
                panel.b + (face.b - panel.b) * face.a, 1.0f};
    return Contrast(Color::White(), face) >= Contrast(ink, face) ? Color::White() : ink;
}

std::vector<Color*> Theme::ColourFields() {
    std::vector<Color*> c = {&text,          &muted,          &accent,         &heading,     &gold,
                             &ink,           &good,           &bad,            &primary,     &secondary,
                             &tertiary,      &danger,         &buttonHover,    &buttonPressed, &buttonDisabled,
                             &panel,         &panelEdge,      &panelHeader,    &headerEdge,  &shadow,
                             &rows,          &rowFace,        &levelFace,      &levelOpen,   &levelSkipped,
                             &levelFinished, &dim,         &bar,
                             &topBar,        &badge,          &glass,          &plate,       &inset,
                             &card,          &edge,           &cardRows,       &cardDim,     &alertDim,
                             &quiet,         &coinEdge,       &track,          &alarm,       &alarmBadge,
                             &alarmText,     &glyph,          &picture,        &bannerPlate, &noticeCard,
                             &noticeEdge,    &noticeText,     &houseBackdrop,  &houseBackdropTop,
                             &houseButton,   &backdropBottom, &backdropTop,    &powerupRim};
    for (auto* a : {&titleCubes})
        for (Color& k : *a) c.push_back(&k);
    for (auto* a : {&powerupDisk, &powerupDiskTop})
        for (Color& k : *a) c.push_back(&k);
    return c;
}

std::vector<Color> Theme::Colours() const {
    std::vector<Color> out;
    for (Color* c : const_cast<Theme*>(this)->ColourFields()) out.push_back(*c);
    return out;
}
