/*
 * Builds the shared pieces of the menus from a Theme and plain layout data: rows of figures, the
 * settings, the skill chart and the background picture. The builders place captions and controls
 * on a parent and return the labels or grids that the caller fills later. The settings go further:
 * each control is handed to a component on the panel or given a click handler that changes the
 * choice. The palette and the text scale live in Theme and are read while building, so a row's
 * room fits the scale in force at that moment. BuildMenuBackground yields the object and the
 * picture component that BuildSettingsPanel takes, so a caller joining the two builds the
 * background first.
 */
#include "scenes/MenuPanels.hpp"

#include <fmt/format.h>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIFactory.hpp"
#include "menus/GameBgTexureSelect.hpp"
#include "menus/GetThemeButton.hpp"
#include "menus/NotifyGraphicsTweak.hpp"
#include "menus/OnToggleSetPrefsKey.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "menus/SettingControl.hpp"
#include "persistence/AccessOptions.hpp"
#include "persistence/D.hpp"
#include "menus/LanguageChooser.hpp"
#include "menus/MenuRebuild.hpp"
#include "settings/Language.hpp"

using engine::TextAnchor;
using engine::UIFactory;

// Puts two labels in one row box: a caption aligned left and a value aligned right. The value
// starts as "0" and is returned so that the caller can write the real figure into it.
engine::Label* FigureRow(engine::Scene& s, engine::Transform* parent, const Theme& theme, const FigureRowOptions& opt) {
    // The caption also serves as the row object's name, so a translated caption gives a translated
    // object name.
    engine::RectTransform* row = Box(s, parent, opt.caption, opt.size, opt.pos);
    // A larger text keeps the value's room free: the caption's box ends before it, so a long caption
    // shrinks (never below its 100 % size) rather than run into the figure.
    glm::vec2 captionBox = opt.size, captionAt{0, 0};
    if (const float k = Theme::TextScale(); k > 1.0f) {
        // The room kept for the value grows with the text scale, but the caption never gets less
        // than half the row. With the default row of 380, value size 28, room 2.4 and a scale of
        // 1.4, the value keeps 2.4 * 28 * 1.4 = 94.08 and the caption gets 285.92.
        captionBox.x = std::max(opt.size.x / 2, opt.size.x - opt.valueRoom * static_cast<float>(opt.valueSize) * k);
        // Positions are centres, so a narrower box must move left by half of what it lost to keep
        // its left edge. In the same example the centre moves to -47.04 and the left edge stays at
        // -190.
        captionAt.x = (captionBox.x - opt.size.x) / 2;
    }
    Text(s, row,
         {.name = "Caption",
          .text = opt.caption,
          .size = captionBox,
          .pos = captionAt,
          .font = theme.regular,
          .fontSize = opt.captionSize,
          .color = theme.muted,
          .align = TextAnchor::MiddleLeft});
    // The value's box spans the whole row and overlaps the caption's; the opposite alignments and
    // the narrowed caption keep the two texts apart.
    return Text(s, row,
                {.name = "Value",
                 .text = "0",
                 .size = opt.size,
                 .font = theme.bold,
                 .fontSize = opt.valueSize,
                 .color = opt.value,
                 .align = TextAnchor::MiddleRight});
}

// Writes the heading on the parent, then one FigureRow for each line, stepping downwards. An empty
// list still gives the heading, and the plate if one is named, with an empty result.
std::vector<engine::Label*> FigureSection(engine::Scene& s, engine::Transform* parent, const Theme& theme,
                                          const FigureSectionOptions& opt, std::initializer_list<FigureLine> lines) {
    Text(s, parent,
         {.name = opt.name,
          .text = opt.heading,
          .size = opt.headingSize,
          .pos = opt.headingPos,
          .font = theme.bold,
          .fontSize = 17,
          .color = theme.heading,
          .align = opt.headingAlign});
    // The heading stays on the parent even when there is a plate; only the rows move onto it, and
    // firstRow is then measured from the plate's centre.
    engine::Transform* rows = parent;
    if (opt.plate)
        rows =
            Plate(s, parent,
                  {.name = opt.plate, .size = opt.plateSize, .pos = opt.platePos, .color = theme.rows, .radius = 18})
                ->transform();
    std::vector<engine::Label*> values;
    glm::vec2 at = opt.firstRow;
    for (const FigureLine& line : lines) {
        values.push_back(FigureRow(s, rows, theme,
                                   {.caption = line.caption,
                                    .size = opt.rowSize,
                                    .pos = at,
                                    .captionSize = opt.captionSize,
                                    .valueSize = opt.valueSize,
                                    .value = line.value,
                                    .valueRoom = opt.valueRoom}));
        // Y grows upwards, so the next row lies at a smaller y: with a first row at 0 and a step
        // of 46 the rows sit at 0, -46 and -92.
        at.y -= opt.rowStep;
    }
    return values;
}

namespace {

// The caption and the slider share the same y, and the slider is returned for SettingControl to
// hold.
engine::Slider* VolumeRow(engine::Scene& s, engine::Transform* card, const Theme& theme, const SettingsLayout& l,
                          const char* name, const char* caption, float y) {
    // The caption's name points into a temporary string that lives only until this call ends.
    Text(s, card,
         {.name = (std::string(name) + "Caption").c_str(),
          .text = caption,
          .size = l.volumeCaption,
          .pos = {-160, y},
          .font = theme.bold,
          .fontSize = l.volumeFontSize,
          .color = theme.text,
          .align = TextAnchor::MiddleLeft});
    return UIFactory::CreateSlider(s, card, name, l.slider, {l.sliderX, y});
}

// Ties one toggle to one preference: OnToggleSetPrefsKey carries the key, so a new on/off setting
// needs no handler of its own here.
void PrefsToggle(engine::Scene& s, engine::Transform* card, const Theme& theme, const SettingsLayout& l,
                 const char* name, const char* caption, std::string_view key, glm::vec2 at) {
    // The toggle's own text is left empty because the caption is a separate child label, placed by
    // the layout and taking taps itself.
    engine::Toggle* t = UIFactory::CreateToggle(s, card, name, "", {l.toggle, l.toggle}, at);
    // A tap on the caption flips the toggle too: the hit goes up to the toggle above it.
    Text(s, t->transform(),
         {.name = "Caption",
          .text = caption,
          .size = {160, l.toggle},
          .pos = {l.toggleCaptionX, 0},
          .font = theme.regular,
          .fontSize = 19,
          .color = theme.text,
          .align = TextAnchor::MiddleLeft,
          .taps = true});
    // Reduced motion not chosen yet shows what the system asks for; the key is written only by a change.
    if (key == AccessOptions::ReducedMotionKey) t->SetIsOnWithoutNotify(AccessOptions::ReducedMotion());
    t->gameObject()->AddComponent<OnToggleSetPrefsKey>()->prefsKeyToSet = std::string(key);
}

// A settings row's half: a caption and, right of it, a button naming the current choice ("<name>Caption",
// "<name>Button"); `x` is the half's left edge.
engine::Button* ChoiceRow(engine::Scene& s, engine::Transform* card, const Theme& theme, const std::string& name,
                          const char* caption, float x, float y, const char* choice, int choiceFontSize) {
    // The offsets turn the left edge `x` into centres: the caption, 112 wide, covers x to x + 112,
    // and the button, 104 wide, covers x + 116 to x + 220. The two halves used below start at -224
    // and 6, so they cover -224 to -4 and 6 to 226 and do not meet.
    Text(s, card,
         {.name = (name + "Caption").c_str(),
          .text = caption,
          .size = {112, 40},
          .pos = {x + 56, y},
          .font = theme.bold,
          .fontSize = 19,
          .color = theme.text,
          .align = TextAnchor::MiddleLeft});
    return Button(s, card,
                  {.name = (name + "Button").c_str(),
                   .text = choice,
                   .size = {104, 40},
                   .pos = {x + 168, y},
                   .color = theme.secondary,
                   .fontSize = choiceFontSize});
}

engine::Template BgChoiceTemplate(const Theme& theme, float radius, bool themed, float height) {
    // The factory runs later, whenever a choice is made from the template, so it captures copies
    // of the colour and sizes and no reference to the theme.
    return engine::Template("BgChoice", [glyph = theme.picture, radius, themed, height](engine::Scene& s) {
        engine::Image* frame = Plate(
            s, nullptr, {.name = "BgChoice", .size = {90, height - 10}, .color = glyph, .radius = radius, .taps = true});
        // The picture lies inside the frame with a border of five units on each side: a height of
        // 150 gives a frame of 90 by 140 and a picture of 80 by 130. Its corner radius is 4 less
        // than the frame's, so a radius of 4 or less leaves it nothing to round.
        Plate(s, frame->transform(), {.name = "Picture", .size = {80, height - 20}, .color = glyph, .radius = radius - 4});
        auto* b = frame->gameObject()->AddComponent<engine::Button>();
        b->targetGraphic = frame;
        if (themed) b->gameObject()->AddComponent<GetThemeButton>();
        return frame->gameObject();
    });
}

}  // namespace

// The visible controls go on `card`, while the components that run them go on `panel`. Those
// components get their sliders, grid and labels by assignment here, so a control added to the card
// does nothing until it is wired up too.
void BuildSettingsPanel(engine::Scene& s, engine::GameObject* panel, engine::Transform* card, const Theme& theme,
                        const SettingsLayout& l, SetGameBgTexture* pictures, engine::GameObject* background) {
    auto* control = panel->AddComponent<SettingControl>();
    control->m_MusicSlider =
        engine::Ref<engine::Slider>(VolumeRow(s, card, theme, l, "MusicSlider", Tr("Music"), l.musicY));
    control->m_VolumeSlider =
        engine::Ref<engine::Slider>(VolumeRow(s, card, theme, l, "SoundSlider", Tr("Sound"), l.soundY));

    using Opt = D::Keys::GameOptions;
    // The table keeps the untranslated captions; Tr is applied in the loop below. The order
    // decides the place on the card.
    const struct {
        const char* name;
        const char* caption;
        std::string_view key;
    } toggles[] = {{"VibrationToggle", N_("Vibration"), Opt::IsVibrationEnabled},
                   {"MotionBlurToggle", N_("Motion blur"), Opt::IsMotionBlurEnabled},
                   {"ShadowsToggle", N_("Shadows"), Opt::IsShadowsEnabled},
                   {"AntialiasingToggle", N_("Anti-aliasing"), Opt::IsAntialiasingEnabled},
                   {"HDRToggle", N_("HDR"), Opt::IsHDREnabled},
                   {"SunShaftToggle", N_("Light shafts"), Opt::IsSunShaftEnabled}};
    // Even indices go left and odd ones right, two to a row: index 3, anti-aliasing, lands in the
    // right column at rowY[1]. Six toggles fill the three entries of rowY, so a seventh needs a
    // longer array as well as a higher count.
    for (int i = 0; i < 6; ++i)
        PrefsToggle(s, card, theme, l, toggles[i].name, Tr(toggles[i].caption), toggles[i].key,
                    {i % 2 ? l.rightX : l.leftX, l.rowY[i / 2]});

    // The headings of the lower sections.
    const auto heading = [&](const char* name, const char* text, float y) {
        Text(s, card,
             {.name = name,
              .text = text,
              .size = l.backgroundCaption,
              .pos = {0, y},
              .font = theme.bold,
              .fontSize = 17,
              .color = theme.heading,
              .align = l.backgroundAlign});
    };
    heading("AccessCaption", Tr("ACCESSIBILITY"), l.accessCaptionY);
    const struct {
        const char* name;
        const char* caption;
        std::string_view key;
    } access[] = {{"ReducedMotionToggle", N_("Reduced motion"), AccessOptions::ReducedMotionKey},
                  {"SoundCaptionsToggle", N_("Sound captions"), AccessOptions::SoundCaptionsKey},
                  {"RelaxedModeToggle", N_("Relaxed game"), AccessOptions::RelaxedModeKey}};
    // The same two columns: the third toggle, index 2, stands alone on the left at accessRowY[1].
    for (int i = 0; i < 3; ++i)
        PrefsToggle(s, card, theme, l, access[i].name, Tr(access[i].caption), access[i].key,
                    {i % 2 ? l.rightX : l.leftX, l.accessRowY[i / 2]});
    // The colours and the text size: a caption and a button naming the choice; a tap moves to the next one,
    // applied at once and kept.
    const auto textSizeName = [](float scale) { return fmt::format("{} %", static_cast<int>(std::lround(scale * 100))); };
    // Steps through 100, 120, 140 and 160 % and back to 100. The margin of 0.05 keeps a kept scale
    // that is a rounding error below a step from choosing that same step again: 1.2 is not below
    // 1.15, but is below 1.35, so 1.4 follows. At 1.6 no step is left and the result is 1.
    const auto nextTextSize = [](float scale) {
        for (float step : {1.2f, 1.4f, 1.6f})
            if (scale < step - 0.05f) return step;
        return 1.0f;
    };
    // A larger background heading reaches up into this row's buttons: the row moves up (nothing at 100 %).
    const float lookY = l.lookY + 10 * (std::max(1.0f, Theme::TextScale()) - 1);
    engine::Button* palette = ChoiceRow(s, card, theme, "Palette", Tr("Colours"), -224, lookY,
                                        Tr(Theme::PaletteName(Theme::Palette())), 16);
    // The palette index wraps from 2 to 0, so the 3 must match the number of palettes. The handler
    // holds a Ref to the label and checks it before writing, as the label may be gone by then.
    palette->onClick.Add([label = engine::Ref<engine::Label>(palette->label())] {
        Theme::ChoosePalette((Theme::Palette() + 1) % 3);
        if (engine::Label* t = label.Get()) t->SetText(Tr(Theme::PaletteName(Theme::Palette())));
    });
    // The button's text is written only here: its handler does not touch the label, since the
    // rebuilt menu reads the new scale itself.
    engine::Button* textSize =
        ChoiceRow(s, card, theme, "TextSize", Tr("Text size"), 6, lookY, textSizeName(Theme::TextScale()).c_str(), 16);
    // The panels give their rows the room of the size they are built at: the menu is built again, back on
    // these settings, and the new size applied as it is built (no frame of it in the old rows).
    textSize->onClick.Add([nextTextSize] {
        // The size is chosen before the rebuild is requested, so that the new menu finds it.
        Theme::ChooseTextScaleForNextScene(nextTextSize(Theme::TextScale()));
        MenuRebuild::Request();
    });

    heading("BackgroundCaption", Tr("GAME BACKGROUND"), l.backgroundCaptionY);
    // The cells are 104 wide and the frames 90, which leaves 14 units between neighbouring
    // pictures.
    engine::Grid* grid = RowGrid(s, card, "BgChoices", l.choices, {0, l.choicesY}, {104, l.choiceHeight});
    // The chooser gets all it needs to offer the pictures: the component that applies one, the
    // grid to fill, the template for a choice and the background object. No choice is created
    // here.
    auto* chooser = panel->AddComponent<GameBgTexureSelect>();
    chooser->setGameBgTexture = engine::Ref<SetGameBgTexture>(pictures);
    chooser->uiGrid_GameBgTexSelect = engine::Ref<engine::Grid>(grid);
    chooser->buttonTemplate = BgChoiceTemplate(theme, l.choiceRadius, l.themedChoices, l.choiceHeight);
    chooser->background = engine::Ref<engine::GameObject>(background);
    panel->AddComponent<NotifyGraphicsTweak>();

    // Two columns: "Language" (the interface) and "Words" (the word list), each a caption and a button
    // naming the language in itself; a tap moves to the next language.
    auto* languages = panel->AddComponent<LanguageChooser>();
    // Pointers to members let one loop wire both rows: `next` is the method a tap calls and `text`
    // the field that receives the button's label.
    const struct {
        const char* name;
        const char* caption;
        float x;
        void (LanguageChooser::*next)();
        engine::Ref<engine::Label> LanguageChooser::*text;
    } rows[] = {{"Language", Tr("Language"), -224, &LanguageChooser::NextInterface, &LanguageChooser::interfaceText},
                {"Words", Tr("Words"), 6, &LanguageChooser::NextWords, &LanguageChooser::wordsText}};
    for (const auto& r : rows) {
        // The comparison with a std::string goes by content, not by address. Anything but
        // "Language" shows the words' language, so renaming that row in the table means changing
        // this test too.
        const std::string code = r.name == std::string("Language") ? Language::Current() : LanguageChooser::WordsCurrent();
        engine::Button* b = ChoiceRow(s, card, theme, r.name, r.caption, r.x, l.languageY, Language::NativeName(code), 18);
        // Captures the component and the method pointer by value, because the table and `r` are
        // gone by the time of a tap.
        b->onClick.Add([languages, next = r.next] { (languages->*next)(); });
        languages->*r.text = engine::Ref<engine::Label>(b->label());
    }
}

engine::Grid* BuildSkillChartPanel(engine::Scene& s, engine::Transform* card, const Theme& theme,
                                   const SkillChartLayout& l) {
    Text(s, card,
         {.name = "Caption",
          .text = Tr("Words found, by length"),
          .size = l.caption,
          .pos = {0, l.captionY},
          .font = theme.regular,
          .fontSize = l.captionSize,
          .color = theme.muted});
    // The column has its own position, so a bigger caption does not push the rows down.
    return ColumnGrid(s, card, l.name, l.row, 13, {0, l.rowsY});
}

// The text is left unset for the caller to fill. At the default nameX the box covers -220 to -80,
// starting at the left edge of a row 440 wide; the row's `size` is not read here.
engine::Label* SkillRowName(engine::Scene& s, engine::GameObject* row, const Theme& theme, const SkillRowLayout& l) {
    return Text(s, row->transform(),
                {.name = "Name",
                 .size = {140, 30},
                 .pos = {l.nameX, 0},
                 .font = theme.regular,
                 .fontSize = 18,
                 .color = theme.muted,
                 .align = TextAnchor::MiddleLeft});
}

// At the default countX the box covers 155 to 215, five units short of the row's right edge, which
// leaves -80 to 155 between the name and the count for the bar.
engine::Label* SkillRowCount(engine::Scene& s, engine::GameObject* row, const Theme& theme, const SkillRowLayout& l) {
    return Text(s, row->transform(),
                {.name = "Count",
                 .text = "0",
                 .size = {60, 30},
                 .pos = {l.countX, 0},
                 .font = theme.bold,
                 .fontSize = 20,
                 .color = theme.text,
                 .align = TextAnchor::MiddleRight});
}

// The chosen background behind the menu, as the game scene shows it.
engine::GameObject* BuildMenuBackground(engine::Scene& s, const engine::Camera& cam, SetGameBgTexture** applier) {
    // The object is centred on the camera's x and y, but its depth is fixed at 5 whatever the
    // camera's z.
    const glm::vec3 c = cam.transform()->position();
    engine::GameObject* go = WorldObject(s, "GameBg", {c.x, c.y, 5.0f});
    go->SetTag(SetGameBgTexture::kTag);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    // The size is taken from the view once, at build time; nothing here follows a later change of
    // the view.
    sprite->size = {cam.viewWidth(), cam.viewHeight()};
    sprite->sortingLayer = -10;
    sprite->sortingOrder = 1;
    *applier = go->AddComponent<SetGameBgTexture>();
    (*applier)->GameBgTextures = SetGameBgTexture::DefaultPictures();
    // By now `applier` has been written without a null check, so the caller must pass a valid
    // address.
    return go;
}
