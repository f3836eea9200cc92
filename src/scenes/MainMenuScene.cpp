/*
 * Builds the main menu scene in one call: the camera, backdrop, sound and notifications first,
 * then a canvas with the title, a line of passing tips and seven panels. One click manager ties it
 * together. It is created before the panels, because each panel builder binds buttons or back
 * tokens to it, and afterwards it receives a reference to each finished panel. Six panels start
 * from the shared frame made by Panel and add their own content and component; the home panel is
 * laid out by itself. When the build ends, the home panel is the one left active.
 */
#include "scenes/MainMenuScene.hpp"

#include <string>
#include <tuple>
#include <vector>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextField.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIFactory.hpp"
#include "input/BackButtonMgr.hpp"
#include "input/BackButtonToken.hpp"
#include "menus/GameBgTexureSelect.hpp"
#include "menus/GetThemeButton.hpp"
#include "menus/GetThemeLabel.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "menus/MainMenuController.hpp"
#include "menus/MenuRebuild.hpp"
#include "menus/NotifyGraphicsTweak.hpp"
#include "menus/OnToggleSetPrefsKey.hpp"
#include "menus/ResizeSpriteToWidget.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "menus/SetUIActiveScreen.hpp"
#include "menus/SettingControl.hpp"
#include "menus/UITheme.hpp"
#include "notify/LerpDigitsTextEffect.hpp"
#include "notify/ScrollingTextEffect.hpp"
#include "notify/TweenSceneObject.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/AchivementController.hpp"
#include "persistence/AchivementLabel2.hpp"
#include "persistence/D.hpp"
#include "persistence/SkillChartController.hpp"
#include "persistence/SkillChartLabel2.hpp"
#include "persistence/StatisticsController.hpp"
#include "persistence/StatisticsPages.hpp"
#include "menus/CodePanel.hpp"
#include "menus/DailyPanel.hpp"
#include "scenes/MenuPanels.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/SceneParts.hpp"
#include "scenes/StatisticsParts.hpp"
#include "scenes/WorldTemplates.hpp"
#include "settings/Language.hpp"

using engine::Color;
using engine::Label;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIFactory;

namespace {
// Connects a button to an operation of the click manager that takes no arguments. The template
// parameter keeps the member pointer's exact type, so a misspelt or unsuitable operation fails to
// compile, unlike the names given to AddBackToken. The button must not be null.
template <class Fn>
void Bind(engine::Button* b, MainMenuClickManager* m, Fn op) {
    // The handler can outlive this call, so it holds copies: a Ref instead of a raw pointer, and
    // the member pointer by value. If the Ref yields null when the button is clicked, the click
    // does nothing.
    b->onClick.Add([ref = engine::Ref<MainMenuClickManager>(m), op] {
        if (MainMenuClickManager* c = ref.Get()) (c->*op)();
    });
}

// Closing with the back key runs the click manager's operation of that name.
void AddBackToken(engine::GameObject* screen, engine::GameObject* target, const char* component, const char* op) {
    // The token sits on the screen it closes, while the target is the object that carries the
    // component to call; the two are often different objects. Component and method are plain
    // strings, so the compiler does not notice when either is renamed: change these strings
    // together with the class.
    auto* token = screen->AddComponent<BackButtonToken>();
    token->refGO = engine::Ref<engine::GameObject>(target);
    token->monoComponentName = component;
    token->methodName = op;
}

// A card with a soft shadow that follows its size, a title and a Back button at the bottom.
struct PanelParts {
    // The root is what a builder returns, what gets activated or hidden and what carries the
    // panel's own component. The card is the parent for visible content, so positions given by the
    // builders count from the card's centre.
    engine::GameObject* root = nullptr;
    engine::Transform* card = nullptr;
};

// Makes the frame shared by the panels other than home. Title and Back button are placed from the
// card's height, so a smaller card keeps the same margins. For the code panel, 440 high, the title
// lands at 220 - 44 = 176 and the Back button at -220 + 46 = -174. Content has to stay between the
// two.
PanelParts Panel(engine::Scene& s, engine::Transform* root, const char* name, const char* title,
                 MainMenuClickManager* click, engine::GameObject* clickGo, std::optional<glm::vec2> cardSize = {}) {
    const Theme& theme = Theme::Newer();
    // Without an explicit size the card takes the theme's panel size. The code panel is the one
    // caller here that passes its own.
    const glm::vec2 size = cardSize.value_or(theme.panelSize);
    RectTransform* panel = Box(s, root, name, size, {0, theme.panelY});
    // The shadow is 12 larger than the card both ways and sits 6 lower. Its top edge therefore
    // lines up with the card's top, while it shows 6 at the left and right and 12 below.
    engine::Image* shadow = Plate(
        s, panel,
        {.name = "Shadow", .size = size + glm::vec2(12, 12), .pos = {0, -6}, .color = theme.shadow, .radius = 34});
    engine::Image* card = Plate(s, panel,
                                {.name = "Card",
                                 .size = size,
                                 .color = theme.panel,
                                 .radius = 30,
                                 .outline = theme.panelEdge,
                                 .outlineWidth = 2});
    // The 12 in both settings repeats the 12 by which the shadow was built larger than the card.
    // Change the two places together, or the shadow's size after fitting will differ from the size
    // it is built with.
    auto* fit = shadow->gameObject()->AddComponent<ResizeSpriteToWidget>();
    fit->targetWidget = engine::Ref<RectTransform>(Rt(card));
    fit->spriteWidth = {true, 1, 12};
    fit->spriteHeight = {true, 1, 12};
    Text(s, card->transform(),
         {.name = "Title",
          .text = title,
          .size = {420, 50},
          .pos = {0, size.y / 2 - 44},
          .font = theme.bold,
          .fontSize = 34,
          .color = theme.text});
    engine::Button* close = Button(s, card->transform(),
                                   {.name = "CloseButton",
                                    .text = Tr("Back"),
                                    .size = {400, 56},
                                    .pos = {0, -size.y / 2 + 46},
                                    .color = theme.secondary,
                                    .fontSize = 24,
                                    .style = ButtonStyle::Themed});
    // The Back button and the back key lead to the same operation by two routes, one bound by
    // member pointer and one by name. If a panel should close in another way, both need the
    // change.
    Bind(close, click, &MainMenuClickManager::ShowMainMenu);
    AddBackToken(panel->gameObject(), clickGo, "MainMenuClickManager", "ShowMainMenu");
    return {panel->gameObject(), card->transform()};
}

// ---- Home -------------------------------------------------------------------------------------

engine::GameObject* BuildHome(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                              engine::GameObject* clickGo) {
    // The home panel has no card, title or Back button, so it starts from a bare box instead of
    // Panel. The rows share a width of about 340, from -170 to 170. In the top row Play spans -170
    // to 52 and Daily 60 to 170, which leaves a gap of 8; the Resume and code buttons below repeat
    // those columns.
    const Theme& theme = Theme::Newer();
    RectTransform* home = Box(s, root, "MainMenu", theme.panelSize, {0, theme.panelY});
    auto* controller = home->gameObject()->AddComponent<MainMenuController>();
    engine::Transform* h = home;

    Bind(Button(s, h,
                {.name = "PlayButton",
                 .text = Tr("Play"),
                 .size = {222, 92},
                 .pos = {-59, 230},
                 .color = theme.accent,
                 .fontSize = 40,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::Play);
    Bind(Button(s, h,
                {.name = "DailyButton",
                 .text = Tr("Daily"),
                 .size = {110, 92},
                 .pos = {115, 230},
                 .color = theme.gold,
                 .fontSize = 26,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::ShowDailyMenu);
    Bind(Button(s, h,
                {.name = "CodeButton",
                 .text = Tr("Play\na code"),
                 .size = {110, 64},
                 .pos = {115, 132},
                 .color = theme.secondary,
                 .fontSize = 18,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::ShowCodeMenu);
    engine::Button* load = Button(s, h,
                                  {.name = "LoadButton",
                                   .text = Tr("Resume"),
                                   .size = {222, 64},
                                   .pos = {-59, 132},
                                   .color = theme.secondary,
                                   .fontSize = 26,
                                   .style = ButtonStyle::Themed});
    Bind(load, click, &MainMenuClickManager::LoadLastSaveGame);
    // The controller gets a reference to the Resume button's whole object, not to the Button
    // component, so it can act on the button as a unit. It is the only home button handed to the
    // controller.
    controller->m_LoadButtonGo = engine::Ref<engine::GameObject>(load->gameObject());

    // Two equal columns mirrored about the centre: at ±87 with a width of 166 they span -170 to -4
    // and 4 to 170, again a gap of 8. If the width changes, colX has to follow, as half the width
    // plus half the gap: 83 + 4 = 87.
    const float colX = 87, w = 166;
    Bind(Button(s, h,
                {.name = "SettingsButton",
                 .text = Tr("Settings"),
                 .size = {w, 58},
                 .pos = {-colX, 44},
                 .color = theme.tertiary,
                 .fontSize = 21,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::ShowSettingsMenu);
    Bind(Button(s, h,
                {.name = "StatisticsButton",
                 .text = Tr("Statistics"),
                 .size = {w, 58},
                 .pos = {colX, 44},
                 .color = theme.tertiary,
                 .fontSize = 21,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::ShowGameStatisticsMenu);
    Bind(Button(s, h,
                {.name = "AchievementsButton",
                 .text = Tr("Achievements"),
                 .size = {w, 58},
                 .pos = {-colX, -26},
                 .color = theme.tertiary,
                 .fontSize = 19,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::ShowAchivementMenu);
    Bind(Button(s, h,
                {.name = "SkillChartButton",
                 .text = Tr("Skill chart"),
                 .size = {w, 58},
                 .pos = {colX, -26},
                 .color = theme.tertiary,
                 .fontSize = 21,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::ShowSkillChartMenu);

    // Three buttons in the same overall width: at -116, 0 and 116 with a width of 106 they span
    // -169 to -63, -53 to 53 and 63 to 169, with gaps of 10. The longest caption of the row gets a
    // smaller font to fit.
    const float small = 106;
    Bind(Button(s, h,
                {.name = "ShareButton",
                 .text = Tr("Share"),
                 .size = {small, 48},
                 .pos = {-116, -110},
                 .color = theme.tertiary,
                 .fontSize = 19,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::ShareApp);
    Bind(Button(s, h,
                {.name = "RateButton",
                 .text = Tr("Rate"),
                 .size = {small, 48},
                 .pos = {0, -110},
                 .color = theme.tertiary,
                 .fontSize = 19,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::RateApp);
    Bind(Button(s, h,
                {.name = "MoreAppsButton",
                 .text = Tr("More apps"),
                 .size = {small, 48},
                 .pos = {116, -110},
                 .color = theme.tertiary,
                 .fontSize = 17,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::MoreApps);

    Bind(Button(s, h,
                {.name = "QuitButton",
                 .text = Tr("Quit"),
                 .size = {340, 52},
                 .pos = {0, -196},
                 .color = theme.danger,
                 .fontSize = 22,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::QuitGame);
    Bind(Button(s, h,
                {.name = "ClassicButton",
                 .text = Tr("Classic"),
                 .size = {200, 46},
                 .pos = {0, -262},
                 .color = theme.tertiary,
                 .fontSize = 20,
                 .style = ButtonStyle::Themed}),
         click, &MainMenuClickManager::ShowClassicMenu);
    // Home is where the other panels go back to, so a back press here cannot mean ShowMainMenu as
    // it does for them; it runs AskQuitGame instead. The Quit button is bound to a different
    // operation, QuitGame.
    AddBackToken(home->gameObject(), clickGo, "MainMenuClickManager", "AskQuitGame");
    return home->gameObject();
}

// ---- Daily ------------------------------------------------------------------------------------

engine::GameObject* BuildDaily(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                               engine::GameObject* clickGo) {
    // Lays out the daily card from top to bottom and hands its changing parts to the DailyPanel
    // component: date, result, play caption, streak, bars and range. Labels built without a text
    // get none here. The rules text and the chart's plate stay fixed, so no reference to them is
    // kept.
    const Theme& theme = Theme::Newer();
    PanelParts p = Panel(s, root, "DailyMenu", Tr("Daily deal"), click, clickGo);
    auto* daily = p.root->AddComponent<DailyPanel>();
    engine::Transform* c = p.card;
    daily->m_DateText = Text(s, c,
                             {.name = "Date",
                              .text = Tr("TODAY"),
                              .size = {412, 26},
                              .pos = {0, 240},
                              .font = theme.bold,
                              .fontSize = 20,
                              .color = theme.heading});
    daily->m_ResultText = Text(s, c,
                               {.name = "Result",
                                .size = {420, 56},
                                .pos = {0, 196},
                                .font = theme.bold,
                                .fontSize = 21,
                                .color = theme.text});
    engine::Button* play = Button(s, c,
                                  {.name = "DailyPlayButton",
                                   .text = Tr("Play today's deal"),
                                   .size = {340, 72},
                                   .pos = {0, 124},
                                   .color = theme.accent,
                                   .fontSize = 28,
                                   .style = ButtonStyle::Themed});
    Bind(play, click, &MainMenuClickManager::PlayDaily);
    // The component needs the caption, not the button. The label is found among the button's
    // children, so this depends on the button factory having placed a Label there.
    daily->m_PlayText = play->GetComponentInChildren<Label>();
    Text(s, c,
         {.name = "Rules",
          .text = Tr("The same deal for everyone today. Five minutes;\nthe first game is the day's result."),
          .size = {420, 48},
          .pos = {0, 60},
          .fontSize = 17,
          .color = theme.muted});
    daily->m_StreakText = Text(s, c,
                               {.name = "Streak",
                                .size = {420, 30},
                                .pos = {0, 14},
                                .font = theme.bold,
                                .fontSize = 22,
                                .color = theme.gold});
    Plate(s, c, {.name = "Chart", .size = {440, 160}, .pos = {0, -96}, .color = theme.rows, .radius = 16});
    // The common foot of the bars, in card coordinates. It matches the bars as built: they are 2
    // high and centred at -165, so they end at -166. The plate reaches down to -96 - 80 = -176,
    // which leaves 10 below the bars. Moving the chart means changing the plate, this value and
    // the -165 together.
    daily->barsBottom = -166;
    // Each bar is 11 wide in a step of 14, so neighbours are 3 apart. The row needs (kDays - 1) *
    // 14 + 11 units: 31 bars take 431 and still fit the plate's 440, while 32 would take 445 and
    // stick out.
    constexpr float kStep = 14, kWidth = 11;
    // Subtracting half of kDays - 1 centres the row on the card for even and odd counts alike.
    // With 5 bars the offsets would be -28, -14, 0, 14 and 28. Dividing by 2.0f matters, since
    // integer division would shift an even count by half a step. Index 0 is the leftmost bar, and
    // m_Bars keeps that order.
    for (int i = 0; i < DailyPanel::kDays; ++i) {
        engine::Image* bar = Plate(s, c,
                                   {.name = "DayBar",
                                    .size = {kWidth, 2},
                                    .pos = {(static_cast<float>(i) - (DailyPanel::kDays - 1) / 2.0f) * kStep, -165},
                                    .color = theme.accent,
                                    .radius = 3});
        daily->m_Bars[static_cast<size_t>(i)] = Rt(bar);
    }
    daily->m_RangeText = Text(s, c,
                              {.name = "Range",
                               .size = {420, 24},
                               .pos = {0, -190},
                               .fontSize = 16,
                               .color = theme.muted});
    return p.root;
}

// ---- Play a code ------------------------------------------------------------------------------

engine::GameObject* BuildCode(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                              engine::GameObject* clickGo) {
    const Theme& theme = Theme::Newer();
    // This card is shorter than the theme's panel, so the fixed positions below are chosen for a
    // height of 440. The lower buttons end at -80 - 30 = -110 and the Back button starts at -174 +
    // 28 = -146, which leaves 36 between them.
    constexpr glm::vec2 kCard{484, 440};
    PanelParts p = Panel(s, root, "CodeMenu", Tr("Play a code"), click, clickGo, kCard);
    engine::Transform* c = p.card;
    Text(s, c,
         {.name = "Hint",
          .text = Tr("A friend's code, or the line they shared:\nthe same deal, and their score to beat."),
          .size = {420, 48},
          .pos = {0, 122},
          .fontSize = 17,
          .color = theme.muted});
    // The plate is the field's visible frame and also its touch area: taps is switched on so that
    // it receives the press that the TextField on the same object needs.
    engine::Image* slot = Plate(s, c,
                                {.name = "CodeField",
                                 .size = {420, 68},
                                 .pos = {0, 50},
                                 .color = theme.rows,
                                 .radius = 16,
                                 .outline = theme.panelEdge,
                                 .outlineWidth = 2,
                                 .taps = true});
    auto* field = slot->gameObject()->AddComponent<engine::TextField>();
    // Twice the 12 characters of the pattern in the placeholder, so a code with some extra spaces
    // or separators can still be typed in full.
    field->maxLength = 24;
    field->SetColors({Color::White(), Color{0.85f, 0.9f, 1.0f, 1}, Color{0.8f, 0.8f, 0.8f, 1}, Color::White()});
    // The text, the placeholder and the caret are children of the slot and are wired into the
    // field by hand. The text is created empty and the placeholder carries the pattern; both
    // stretch with the slot, so its size can change without touching them.
    field->textLabel = Text(s, slot->transform(),
                            {.name = "Text",
                             .size = {-24, 0},
                             .font = theme.bold,
                             .fontSize = 30,
                             .color = theme.text,
                             .stretch = true});
    field->placeholder = Text(s, slot->transform(),
                              {.name = "Placeholder",
                               .text = "XXXX-XXXX-XX",
                               .size = {-24, 0},
                               .font = theme.bold,
                               .fontSize = 26,
                               .color = theme.muted.WithAlpha(0.55f),
                               .stretch = true});
    field->caret = Rt(Plate(s, slot->transform(), {.name = "Caret", .size = {3, 36}, .color = theme.accent}));
    // The component goes on the panel's root, not on the slot, and gets the field and the message
    // label. The message starts empty, in the theme's colour for bad news, and wraps because its
    // wording can be longer than one line of 420.
    auto* panel = p.root->AddComponent<CodePanel>();
    panel->m_Field = field;
    panel->m_MessageText = Text(s, c,
                                {.name = "Message",
                                 .size = {420, 52},
                                 .pos = {0, -12},
                                 .fontSize = 16,
                                 .color = theme.bad,
                                 .overflow = Label::Overflow::Wrap});
    // The counterpart of Bind for operations of CodePanel, needed because Bind accepts only the
    // click manager. The outer lambda captures by reference and is used only within this function.
    // The handler it adds stays behind, so it copies a Ref and the member pointer and keeps no
    // link to locals.
    auto bindPanel = [&](engine::Button* b, void (CodePanel::*op)()) {
        b->onClick.Add([ref = engine::Ref<CodePanel>(panel), op] {
            if (CodePanel* m = ref.Get()) (m->*op)();
        });
    };
    bindPanel(Button(s, c,
                     {.name = "CodePasteButton",
                      .text = Tr("Paste"),
                      .size = {196, 60},
                      .pos = {-102, -80},
                      .color = theme.tertiary,
                      .fontSize = 24,
                      .style = ButtonStyle::Themed}),
              &CodePanel::PasteCode);
    bindPanel(Button(s, c,
                     {.name = "CodePlayButton",
                      .text = Tr("Play"),
                      .size = {196, 60},
                      .pos = {102, -80},
                      .color = theme.accent,
                      .fontSize = 26,
                      .style = ButtonStyle::Themed}),
              &CodePanel::Play);
    return p.root;
}

// ---- Statistics -------------------------------------------------------------------------------

engine::GameObject* BuildStatistics(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                                    engine::GameObject* clickGo) {
    // Builds one of two layouts, depending on the text scale. At 100 % or below, the figures sit
    // above the list and two tabs switch the list. Above that, figures and lists each get the card
    // to themselves and three tabs switch between them. The positions are worked out from the top
    // down, each from the one before, so a change near the top moves what follows.
    const Theme& theme = Theme::Newer();
    PanelParts p = Panel(s, root, "StatisticsMenu", Tr("Statistics"), click, clickGo);
    auto* stats = p.root->AddComponent<StatisticsController>();
    auto* pages = p.root->AddComponent<StatisticsPages>();
    TabLook(pages, &Theme::Newer);
    using Page = StatisticsPages::Page;
    // The last game, all games, and the ten best endless or relaxed games in small rows, chosen by two tabs
    // over the list. A larger text gets taller rows; then the figures and the lists take turns, chosen by
    // three tabs under the title (the ten rows stay readable rather than few at a time).
    const float k = std::max(1.0f, Theme::TextScale());
    // The scale is held at 1 or more, so text below 100 % keeps the normal layout and does not
    // shrink the rows. Any scale above 1, however slightly, selects the layout with three tabs.
    const bool turns = k > 1.0f;
    const glm::vec2 card = theme.panelSize;
    // A plate holds three rows and 6 of margin: at scale 1 that is 3 * 36 + 6 = 114, at 1.5 it is
    // 3 * 54 + 6 = 168.
    const float step = 36 * k, plateH = 3 * step + 6;
    // Works down from the card's top edge: 44 to the title's centre, a share of the title's 34
    // font size scaled by k, a gap of 6, then half a tab. At scale 1.5 the tabs are 39 high and
    // their centre lies about 101 below the edge. The value is used only when the pages take
    // turns.
    const float tabH = 26 * k, tabsY = card.y / 2 - 44 - 0.62f * 34 * k - 6 - tabH / 2;
    const float top = turns ? tabsY - tabH / 2 - 8 - 12 * k : 262;  // the first heading's centre
    // On their own page the figures take the card's width, their values a little smaller than the
    // captions' growth, so the longest caption and the widest figure ("999:59:59") share a row.
    const FigureSectionOptions section{.headingSize = {412, 24},
                                    .headingAlign = TextAnchor::MiddleLeft,
                                    .plateSize = {turns ? 448.0f : 424.0f, plateH},
                                    .rowSize = {turns ? 412.0f : 380.0f, step},
                                    .firstRow = {0, step},
                                    .rowStep = step,
                                    .captionSize = 20,
                                    .valueSize = turns ? 20 : 24,
                                    .valueRoom = 5.6f};
    // Each section is a heading, then its plate: 9 from the heading's centre to the plate's top,
    // and 19 from a plate's foot to the next heading. At scale 1 this gives 262 for the first
    // heading, 196 for its plate, 120 for the second heading and 54 for its plate.
    const float lastY = top, lastPlate = lastY - 9 - plateH / 2;
    const float lifeY = lastPlate - plateH / 2 - 19, lifePlate = lifeY - 9 - plateH / 2;
    RectTransform* figures = Box(s, p.card, "Figures", card);
    RectTransform* lists = Box(s, p.card, "BestGames", card);
    // A part can be listed under several pages. In the normal layout the figures belong to both
    // list pages, so they stay in view whichever tab is chosen. In the other layout they belong to
    // the Figures page alone. The list box is on Endless and Relaxed in both cases, as those two
    // pages share it.
    for (Page page : turns ? std::vector{Page::Figures} : std::vector{Page::Endless, Page::Relaxed})
        pages->parts.emplace_back(page, engine::Ref<engine::GameObject>(figures->gameObject()));
    for (Page page : {Page::Endless, Page::Relaxed})
        pages->parts.emplace_back(page, engine::Ref<engine::GameObject>(lists->gameObject()));
    // Both sections start as copies of the same options and differ only in names, headings and
    // positions. A change of size or font therefore belongs in the shared options above, where it
    // reaches both.
    FigureSectionOptions last = section, life = section;
    last.name = "LastGame", last.heading = Tr("LAST GAME"), last.headingPos = {0, lastY};
    last.plate = "LastGameRows", last.platePos = {0, lastPlate};
    life.name = "Lifetime", life.heading = Tr("ALL GAMES"), life.headingPos = {0, lifeY};
    life.plate = "LifetimeRows", life.platePos = {0, lifePlate};
    auto lastRows = FigureSection(s, figures, theme, last,
                                  {{Tr("Score"), theme.text}, {Tr("Time"), theme.text}, {Tr("Words found"), theme.gold}});
    // The results come back in the order of the captions passed in: 0 is the score, 1 the time and
    // 2 the words found. Reordering the captions without these indices would put figures under the
    // wrong names. The lifetime rows below depend on their order in the same way.
    stats->m_LastGameScore = engine::Ref<Label>(lastRows[0]);
    stats->m_LastGameTime = engine::Ref<Label>(lastRows[1]);
    stats->m_LastGameCorrectWord = engine::Ref<Label>(lastRows[2]);
    auto lifeRows =
        FigureSection(s, figures, theme, life,
                      {{Tr("Total score"), theme.text}, {Tr("Time played"), theme.text}, {Tr("Games played"), theme.gold}});
    stats->m_LifeTimeScore = engine::Ref<Label>(lifeRows[0]);
    stats->m_LifeTimeTime = engine::Ref<Label>(lifeRows[1]);
    stats->m_TotalGame = engine::Ref<Label>(lifeRows[2]);

    // The list's heading row: its tabs and its best score beside them; under larger text the tabs of all
    // three pages sit under the title and the best score heads the list.
    const float foot = -card.y / 2 + 84;  // clear of Back
    // When the pages take turns, the list starts where the first figures heading would, since the
    // two are not shown together. Otherwise it follows the second plate: at scale 1, 54 - 57 - 19
    // = -22.
    const float bestY = turns ? top : lifePlate - plateH / 2 - 19;
    BestListLayout list;
    if (turns) {
        // Three tabs share 424, about 141.3 each, and each is drawn 8 narrower to leave a gap. The
        // centres come out at about -141.3, 0 and 141.3. The tabs are children of the card and not
        // of the lists box, so they remain in view on the Figures page too.
        const float w = 424.0f / 3;
        int i = 0;
        for (auto [page, name, text] : {std::tuple{Page::Figures, "FiguresTab", Tr("Games")},
                                        std::tuple{Page::Endless, "EndlessTab", Tr("Endless")},
                                        std::tuple{Page::Relaxed, "RelaxedTab", Tr("Relaxed")}})
            StatisticsTab(s, p.card, theme, pages, page, name, text, {w - 8, tabH},
                          {-212 + w * (static_cast<float>(i++) + 0.5f), tabsY}, 15);
        // Only this layout has a part on the Figures page. The normal one leaves the starting page
        // alone, because nothing there is listed under Figures.
        pages->first = Page::Figures;
        // The list's plate fills what is left between the best score's line and the space kept for
        // the Back button, so it shrinks as the text above it grows.
        const float plateTop = bestY - 12 * k - 10, plateH2 = plateTop - foot;
        list.plateSize = {448, plateH2};
        list.platePos = {0, foot + plateH2 / 2};
        // Ten rows must fit with 8 free above and below, hence 16 off the height and a division by
        // ten. The scaled height is used while there is room, for example 21 * 1.25 * 1.5 = 39.4
        // at scale 1.5; on a lower plate the rows close up instead of running over. The first
        // row's centre is 8 plus half a step down.
        list.rowStep = std::min(21 * 1.25f * k, (plateH2 - 16) / 10);
        list.firstRow = 8 + list.rowStep / 2;
        list.rowWidth = 424;
        // Column centres are written as the left edge plus offsets. The score spans -212 to -62,
        // the word -54 to 106 and the date 112 to 212, so together they fill the 424 of the row
        // without overlapping. Widening one column means moving its neighbours.
        list.scoreX = -212 + 75, list.scoreW = 150;
        list.wordX = -212 + 150 + 8 + 80, list.wordW = 160;
        list.dateX = 212 - 50, list.dateW = 100;
        list.bestSize = {412, 12 * k * 2}, list.bestPos = {0, bestY}, list.bestAlign = TextAnchor::MiddleLeft;
        list.bestFontSize = 17;
    } else {
        // Here the tabs stand in the list's heading row: they span -212 to -94 and -88 to 30, and
        // the best score is placed to their right at 123.
        StatisticsTab(s, lists, theme, pages, Page::Endless, "EndlessTab", Tr("Endless"), {118, 26},
                      {-153, bestY}, 15);
        StatisticsTab(s, lists, theme, pages, Page::Relaxed, "RelaxedTab", Tr("Relaxed"), {118, 26},
                      {-29, bestY}, 15);
        // The plate's foot is fixed at -261 and its top is 13, half a tab, below the heading's
        // centre. With the heading at -22 the height is 226, the centre -148 and the top -35.
        const float bestH = bestY - 13 + 261;  // its foot stays put
        list.plateSize = {424, bestH};
        list.platePos = {0, -261 + bestH / 2};
        list.bestPos = {123, bestY};
    }
    // Called after both branches, because it reads the finished layout. Fields that a branch did
    // not set keep the defaults of BestListLayout.
    BestList(s, lists, theme, pages, list);
    // The counts count up each time the panel opens (the times are clock texts, shown as they are).
    for (auto* figure : {&stats->m_LastGameScore, &stats->m_LastGameCorrectWord, &stats->m_LifeTimeScore,
                         &stats->m_TotalGame})
        (*figure)->gameObject()->AddComponent<LerpDigitsTextEffect>();
    return p.root;
}

// ---- Achievements -----------------------------------------------------------------------------

constexpr glm::vec2 kAchieveCell{214, 38};

// A pill with a star and the name; "Enable" in gold, "Disable" dim. Both start hidden.
void AchieveState(engine::Scene& s, engine::Transform* row, const char* name, bool reached) {
    // Makes one of a row's two looks. The pill is 206 by 32, the cell less 8 and 6, so the gaps
    // between cells come from the pill and not from the grid. A reached pill is filled and has no
    // outline, which the empty optional stands for. The name is left blank because this is a
    // template for many achievements.
    const Theme& theme = Theme::Newer();
    engine::Image* pill = Plate(s, row,
                                {.name = name,
                                 .size = kAchieveCell - glm::vec2(8, 6),
                                 .color = reached ? theme.gold : theme.rows,
                                 .radius = 15,
                                 .outline = reached ? std::optional<Color>() : theme.panelEdge,
                                 .outlineWidth = reached ? 0.0f : 1.5f});
    // The star spans -99 to -77 and the name starts at -74, both inside the pill's left edge at
    // -103. The bold name uses 15 where the regular one uses 16.
    Text(s, pill->transform(),
         {.name = "Star",
          .text = reached ? "\u2605" : "\u2606",
          .size = {22, 28},
          .pos = {-88, 0},
          .font = theme.bold,
          .fontSize = 17,
          .color = reached ? theme.ink : theme.muted});
    Text(s, pill->transform(),
         {.name = "Label",
          .size = {172, 28},
          .pos = {12, 0},
          .font = reached ? theme.bold : theme.regular,
          .fontSize = reached ? 15 : 16,
          .color = reached ? theme.ink : theme.muted,
          .align = TextAnchor::MiddleLeft});
    pill->gameObject()->SetActive(false);
}

// Makes the template for one achievement: both looks lie on top of each other in the same cell,
// and since both begin inactive, a row shows nothing until one is switched on. The function takes
// only the scene, as it is handed over as a plain function in BuildAchievements.
engine::GameObject* BuildAchieveRow(engine::Scene& s) {
    engine::GameObject* go = TemplateRoot(s, "AchieveRow", kAchieveCell);
    go->AddComponent<AchivementLabel2>();
    AchieveState(s, go->transform(), "Enable", true);
    AchieveState(s, go->transform(), "Disable", false);
    return go;
}

// The panel builds an empty grid and gives the controller a row template and the container; no
// rows are made here. With 13 to a column there are 26 places for 23 entries, which leaves the
// last three of the second column free. One more word length would need a larger column count, or
// the scores would no longer start at the top.
engine::GameObject* BuildAchievements(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                                      engine::GameObject* clickGo) {
    PanelParts p = Panel(s, root, "AchivementMenu", Tr("Achievements"), click, clickGo);
    // Two columns: the 13 word lengths, then the 10 scores.
    engine::Grid* grid = TwoColumnGrid(s, p.card, "Rows", kAchieveCell, 13, {0, 4});
    auto* controller = p.root->AddComponent<AchivementController>();
    controller->rowTemplate = engine::Template("AchieveRow", BuildAchieveRow);
    controller->m_Cotentainer = engine::Ref<engine::Transform>(grid->transform());
    return p.root;
}

// ---- Skill chart ------------------------------------------------------------------------------

constexpr SkillRowLayout kSkillRow{.size = {420, 38}, .nameX = -140, .countX = 180};

// Makes the template for one skill: name, bar and count. The track and the bar have the same size
// and place, 210 wide from -70 to 140, so a full bar covers its track exactly. Change both plates
// together.
engine::GameObject* BuildSkillRow(engine::Scene& s) {
    const Theme& theme = Theme::Newer();
    engine::GameObject* go = TemplateRoot(s, "SkillRow", kSkillRow.size);
    auto* row = go->AddComponent<SkillChartLabel2>();
    row->label_SkillName = engine::Ref<Label>(SkillRowName(s, go, theme, kSkillRow));
    Plate(s, go->transform(), {.name = "Track", .size = {210, 16}, .pos = {35, 0}, .color = theme.rows, .radius = 8});
    engine::Image* bar = Plate(s, go->transform(),
                               {.name = "Bar", .size = {210, 16}, .pos = {35, 0}, .color = theme.accent, .radius = 8});
    // With a horizontal fill, progress is shown by how much of the image is drawn and not by
    // resizing it. The reference below is therefore to the Image and not to its rectangle.
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    row->slider_RelativeProgress = engine::Ref<engine::Image>(bar);
    row->label_WordCount = engine::Ref<Label>(SkillRowCount(s, go, theme, kSkillRow));
    return go;
}

// Like the achievements, this prepares a grid and a row template and leaves the rows to the
// controller. The caption and the rows move down by the same 25 * (scale - 1), so their distance
// stays the same: at 1.4 the caption goes from 266 to 256 and the rows from 0 to -10. Scales below
// 1 count as 1, so nothing moves up.
engine::GameObject* BuildSkillChart(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                                    engine::GameObject* clickGo) {
    const Theme& theme = Theme::Newer();
    PanelParts p = Panel(s, root, "SkillChartMenu", Tr("Skill chart"), click, clickGo);
    // A larger title takes more of the card's top: the caption and the rows move down (nothing at 100 %).
    engine::Grid* grid = BuildSkillChartPanel(
        s, p.card, theme,
        {.caption = {420, 24}, .captionY = 266 - 25 * (std::max(1.0f, Theme::TextScale()) - 1), .captionSize = 17, .row = kSkillRow.size, .rowsY = -25 * (std::max(1.0f, Theme::TextScale()) - 1)});
    auto* chart = p.root->AddComponent<SkillChartController>();
    chart->rowTemplate = engine::Template("SkillRow", BuildSkillRow);
    chart->m_ContainerTransform = engine::Ref<engine::Transform>(grid->transform());
    return p.root;
}

// ---- Settings ---------------------------------------------------------------------------------

engine::GameObject* BuildSettings(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                                  engine::GameObject* clickGo, SetGameBgTexture* pictures, engine::GameObject* bg) {
    // Only the measurements for this card are given here; BuildSettingsPanel makes the controls.
    // The rows are packed closely: the background caption ends at -122, the choices below it span
    // -124 to -210, and the language row is centred at -236. Moving one of them means checking its
    // neighbours. The picture switcher and the background object come from the caller, which has
    // to build them first.
    const Theme& theme = Theme::Newer();
    PanelParts p = Panel(s, root, "SettingMenu", Tr("Settings"), click, clickGo);
    BuildSettingsPanel(s, p.root, p.card, theme,
                       {.musicY = 244,
                        .soundY = 196,
                        .volumeFontSize = 21,
                        .volumeCaption = {110, 40},
                        .slider = {280, 22},
                        .sliderX = 70,
                        .toggle = 34,
                        .toggleCaptionX = 102,
                        .leftX = -190,
                        .rightX = 20,
                        .rowY = {146, 106, 66},
                        .accessCaptionY = 32,
                        .accessRowY = {0, -38},
                        .lookY = -78,
                        .backgroundCaption = {412, 24},
                        .backgroundCaptionY = -110,
                        .backgroundAlign = TextAnchor::MiddleLeft,
                        .choices = {420, 86},
                        .choicesY = -167,
                        .choiceHeight = 86,
                        .choiceRadius = 14,
                        .themedChoices = true,
                        .languageY = -236},
                       pictures, bg);
    return p.root;
}

// The alert box of the presenter: a back press cancels it, and it counts as an open alert screen.
void MarkAlert(const NotificationUI& notes) {
    static const bool registered = [] {
        // The back token finds its operation by name, so the operation is registered under the
        // same two strings that AddBackToken gets below. The local static makes this run once per
        // process, however often the menu is built, and it runs even when one of the checks below
        // returns early.
        engine::MethodRegistry::Register<UINotificationMgr>("UINotificationMgr", "OnUserAlertMsg_Cancel",
                                                            &UINotificationMgr::OnUserAlertMsg_Cancel);
        return true;
    }();
    (void)registered;
    // Without a manager or an alert box there is nothing to mark, and the menu is built without
    // this back handling.
    if (!notes.mgr) return;
    engine::GameObject* box = notes.mgr->userAlertMsg.userAlertMsgGO.Get();
    if (!box) return;
    // The token goes on the box but points at the manager's object, because that is where the
    // component with the cancel operation lives.
    AddBackToken(box, notes.mgr->gameObject(), "UINotificationMgr", "OnUserAlertMsg_Cancel");
    MarkAlertScreen(box);
}
}  // namespace

// The order of the steps matters. The background comes before the settings panel, which needs its
// switcher; the notification objects come before MarkAlert; the canvas comes before everything
// placed on its root; and the click manager comes before the panels that bind to it.
void BuildMainMenuScene(engine::Scene& scene) {
    const Theme& theme = Theme::Newer();
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    // Filled in by BuildMenuBackground through the pointer's address and passed on to
    // BuildSettings. It starts as null so that it has a defined value whatever that call does.
    SetGameBgTexture* pictures = nullptr;
    engine::GameObject* bg = BuildMenuBackground(scene, *cam, &pictures);
    AddAudioManager(scene, {LoadClip("music/menu.ogg")});
    AddPrefsObjects(scene);
    NotificationUI notes = BuildNotificationUI(scene);
    MarkAlert(notes);
    scene.CreateGameObject("BackButtonMgr")->AddComponent<BackButtonMgr>();
    AddSoundCaptionLine(scene, theme);

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "MenuCanvas", 10);
    UIFactory::CreateEventSystem(scene);
    engine::Transform* root = canvas->transform();
    AddUITheme(scene, root, theme);

    Label* title = Text(scene, root,
                        {.name = "Title",
                         .text = "VORNEL",
                         .size = {480, 110},
                         .pos = {0, 362},
                         .font = theme.bold,
                         .fontSize = 88,
                         .color = theme.text});
    title->gameObject()->AddComponent<GetThemeLabel>();
    // Its punch greets the menu, not the same menu built again for a setting.
    if (!MenuRebuild::Pending()) title->gameObject()->AddComponent<TweenSceneObject>()->m_Time = 1.2f;
    // Tips pass under the title as a marquee, at a size at which each fits its window. A larger text moves
    // them down, clear of the title's taller line (at most as tall as the title's width allows) and above
    // the panels' top edge (nothing at 100 %).
    Label* tips = Text(scene, root,
                       {.name = "Subtitle",
                        .size = {480, 36},
                        .pos = {0, Theme::TextScale() > 1.0f ? 280.0f : 296.0f},
                        .font = theme.regular,
                        .fontSize = 24,
                        .color = theme.muted});
    auto* marquee = tips->gameObject()->AddComponent<ScrollingTextEffect>();
    // The window is 34 characters wide, and the longest of the English tips, the one on scoring,
    // has 32. A longer tip or translation would no longer fit as a whole, and a wider window would
    // need a smaller font to stay within the label's 480.
    marquee->maxDisplayText = 34;
    marquee->scrollSpeed = 0.09f;
    marquee->TextsToScroll = {Tr("tap the letters, spell a word"), Tr("a word scores its length squared"),
                              Tr("keep the pile below the top")};
    marquee->uiLabel_Output = engine::Ref<Label>(tips);

    engine::GameObject* clickGo = scene.CreateGameObject("MainMenuClickManager");
    // The manager is complete as an object but does not know its panels yet. The builders only
    // store references to it and call none of its operations, so the empty fields do no harm until
    // the assignments below have filled them.
    auto* click = clickGo->AddComponent<MainMenuClickManager>();
    click->m_MainMenu = engine::Ref<engine::GameObject>(BuildHome(scene, root, click, clickGo));
    click->m_SettingMenu = engine::Ref<engine::GameObject>(BuildSettings(scene, root, click, clickGo, pictures, bg));
    click->m_StatisticsMenu = engine::Ref<engine::GameObject>(BuildStatistics(scene, root, click, clickGo));
    click->m_AchivementMenu = engine::Ref<engine::GameObject>(BuildAchievements(scene, root, click, clickGo));
    click->m_SkillChartMenu = engine::Ref<engine::GameObject>(BuildSkillChart(scene, root, click, clickGo));
    click->m_DailyMenu = engine::Ref<engine::GameObject>(BuildDaily(scene, root, click, clickGo));
    click->m_CodeMenu = engine::Ref<engine::GameObject>(BuildCode(scene, root, click, clickGo));
    // The panels are hidden only after all of them are built, and home is left out of the list so
    // that the menu opens on it. A new panel must be added here as well as assigned above;
    // otherwise it starts out visible on top of home.
    for (auto* panel : {&click->m_SettingMenu, &click->m_StatisticsMenu, &click->m_AchivementMenu,
                        &click->m_SkillChartMenu, &click->m_DailyMenu, &click->m_CodeMenu})
        (*panel)->SetActive(false);
}
