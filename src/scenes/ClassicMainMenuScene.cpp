/*
 * Builds the classic main menu scene entirely in code. BuildClassicMainMenuScene sets up the
 * camera, background, audio, notifications and canvas, then creates the MainMenu component and
 * passes it to one builder per panel. Each builder lays its widgets under the canvas root,
 * connects its buttons to MainMenu's methods through Call, and returns the panel's root object,
 * which goes into menu->screens. The panels other than the main one share the frame made by
 * MakePanel. The order matters: the menu component must exist before the panels that point to it,
 * and the background before the options panel that controls it.
 */
#include "scenes/ClassicMainMenuScene.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIFactory.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/GameBgTexureSelect.hpp"
#include "menus/LevelSelectButton.hpp"
#include "menus/MainMenu.hpp"
#include "menus/NotifyGraphicsTweak.hpp"
#include "menus/OnToggleSetPrefsKey.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "menus/SettingControl.hpp"
#include "notify/UINotificationMgr.hpp"
#include "online/GoogleAnalytics.hpp"
#include "persistence/AchievementLabel.hpp"
#include "persistence/CreateAchieveLabels.hpp"
#include "persistence/CreateSkillChartLabels.hpp"
#include "persistence/D.hpp"
#include "persistence/DisplayGameStats.hpp"
#include "persistence/StatisticsPages.hpp"
#include "persistence/SkillChartLabel.hpp"
#include "scenes/ClassicWidgets.hpp"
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
using namespace classicui;

namespace {
using Handler = void (MainMenu::*)();
// Turns a MainMenu method without arguments into a click handler. The handler holds an engine::Ref
// instead of the raw pointer and asks it again at each click, so a click that comes when the menu
// object is gone does nothing.
std::function<void()> Call(MainMenu* menu, Handler h) {
    return [ref = engine::Ref<MainMenu>(menu), h] {
        if (MainMenu* m = ref.Get()) (m->*h)();
    };
}

// A full-screen panel holding a board, with a Back button at the board's foot; starts hidden.
struct Panel {
    // The object to switch on and off, and the place for components that serve the whole panel.
    engine::GameObject* root = nullptr;
    // The parent for the panel's widgets, so their positions are relative to the board and not to
    // the screen.
    engine::Transform* board = nullptr;
};
// Makes the frame that the panels other than the main one share. Callers go on adding children and
// components after the root has been made inactive, so nothing they add may depend on the panel
// being active while the scene is built.
Panel MakePanel(engine::Scene& s, engine::Transform* root, const char* name, const char* title, MainMenu* menu) {
    const Theme& theme = Theme::Classic();
    RectTransform* panel = Fill(s, root, name);
    engine::Image* board = Board(s, panel, theme, "Board", title, theme.panelSize, {0, theme.panelY});
    // The button is placed from the board's lower edge, so it follows a change of panelSize: its
    // centre is 54 above that edge and its height 60, so it covers 24 to 84 above the foot.
    // Content that reaches further down than 84 would run into it; BuildStats stops at 98.
    Button(s, board->transform(),
           {.name = "BackButton",
            .text = Tr("Back"),
            .size = {300, 60},
            .pos = {0, -theme.panelSize.y / 2 + 54},
            .color = theme.secondary,
            .fontSize = 26,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::GotoMainMenu)});
    panel->gameObject()->SetActive(false);
    return {panel->gameObject(), board->transform()};
}

// ---- Main --------------------------------------------------------------------------------------

engine::GameObject* BuildMain(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    // The main panel has no board and no Back button, so it doesn't go through MakePanel. It also
    // isn't hidden here: the caller does that once the panel is stored.
    const Theme& theme = Theme::Classic();
    RectTransform* panel = Fill(s, root, "menu_Main");
    engine::Transform* p = panel;
    // A larger text makes both lines taller: they move apart (nothing at 100 %).
    const float apart = 30 * (std::max(1.0f, Theme::TextScale()) - 1);
    // Title and subtitle move by the same distance in opposite directions. At a text scale of 1.6
    // apart is 30 * 0.6 = 18, which puts the title at 368 and the subtitle at 259. A scale below 1
    // counts as 1, so smaller text never pulls them together.
    Text(s, p,
         {.name = "Title",
          .text = "VORNEL",
          .size = {500, 110},
          .pos = {0, 350 + apart},
          .font = theme.bold,
          .fontSize = 92,
          .color = theme.gold});
    Text(s, p,
         {.name = "Subtitle",
          .text = Tr("CLASSIC"),
          .size = {500, 40},
          .pos = {0, 277 - apart},  // its line clear of the title's
          .font = theme.bold,
          .fontSize = 30,
          .color = theme.text});

    Button(s, p,
           {.name = "LevelsButton",
            .text = Tr("Levels"),
            .size = {360, 92},
            .pos = {0, 170},
            .color = theme.primary,
            .fontSize = 42,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::GotoLevelSelectMenu)});
    // This button and the daily one share a row exactly as wide as the levels button above, 360.
    // This one runs from -180 to 56 and the daily one from 66 to 180, with a gap of 10. Changing
    // one width means moving both centres.
    Button(s, p,
           {.name = "PlayButton",
            .text = Tr("Endless game"),
            .size = {236, 64},
            .pos = {-62, 68},
            .color = theme.secondary,
            .fontSize = 28,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::PlayGame)});
    Button(s, p,
           {.name = "DailyButton",
            .text = Tr("Daily"),
            .size = {114, 64},
            .pos = {123, 68},
            .color = theme.gold,
            .fontSize = 28,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::PlayDaily)});
    // Half the distance between the centres of the paired buttons, and their width. The left one
    // covers -178 to -6 and the right one 6 to 178, a gap of 12. The reset and quit buttons
    // further down use the same pair of values.
    const float x = 92, w = 172;
    Button(s, p,
           {.name = "OptionsButton",
            .text = Tr("Options"),
            .size = {w, 58},
            .pos = {-x, -14},
            .color = theme.tertiary,
            .fontSize = 24,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::GotoOptionsMenu)});
    Button(s, p,
           {.name = "StatsButton",
            .text = Tr("Statistics"),
            .size = {w, 58},
            .pos = {x, -14},
            .color = theme.tertiary,
            .fontSize = 24,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::GotoStatsMenu)});
    Button(s, p,
           {.name = "SkillChartButton",
            .text = Tr("Skill chart"),
            .size = {w, 58},
            .pos = {-x, -88},
            .color = theme.tertiary,
            .fontSize = 24,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::GotoSkillChart)});
    Button(s, p,
           {.name = "StoreButton",
            .text = Tr("Store"),
            .size = {w, 58},
            .pos = {x, -88},
            .color = theme.tertiary,
            .fontSize = 24,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::GotoStoreMenu)});
    Button(s, p,
           {.name = "OtherGameButton",
            .text = Tr("Our other game"),
            .size = {360, 52},
            .pos = {0, -168},
            .color = theme.secondary,
            .fontSize = 22,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::OnBrindlewickBtnClick)});
    Button(s, p,
           {.name = "ResetButton",
            .text = Tr("Reset game"),
            .size = {w, 52},
            .pos = {-x, -240},
            .color = theme.danger,
            .fontSize = 21,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::OnResetGameBtnClick)});
    Button(s, p,
           {.name = "QuitButton",
            .text = Tr("Quit"),
            .size = {w, 52},
            .pos = {x, -240},
            .color = theme.danger,
            .fontSize = 22,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::InvokeToggleQuit)});
    Button(s, p,
           {.name = "ModernMenuButton",
            .text = Tr("New menu"),
            .size = {200, 46},
            .pos = {0, -312},
            .color = theme.secondary,
            .fontSize = 20,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &MainMenu::GotoModernMenu)});

    // Anchors and pivot are all at the lower left corner, so the position is an inset from that
    // corner of the panel, 16 to the right and 14 up, whatever the screen's size. The label gets
    // no text here; the menu receives a reference to it just below.
    Label* version = Text(s, p,
                          {.name = "Version",
                           .size = {260, 44},
                           .pos = {16, 14},
                           .font = theme.regular,
                           .fontSize = 16,
                           .color = theme.muted,
                           .align = TextAnchor::LowerLeft,
                           .anchors = Anchors{{0, 0}, {0, 0}},
                           .pivot = glm::vec2(0, 0)});
    menu->uilable_AppVersion = engine::Ref<Label>(version);
    return panel->gameObject();
}

// ---- Level select ------------------------------------------------------------------------------

// A level button's look in each status, in the order of LevelFinishStatus: its lines white or the dark
// ink, whichever reads better on the face.
std::array<LevelSelectButton::Look, 4> LevelLooks(const Theme& theme) {
    // The index is the status value, so faces must keep the order of the enum and have as many
    // entries as looks; the loop runs over looks and reads faces at the same index.
    std::array<LevelSelectButton::Look, 4> looks;
    const Color faces[] = {theme.levelFace, theme.levelOpen, theme.levelSkipped, theme.levelFinished};
    for (size_t i = 0; i < looks.size(); ++i)
        looks[i] = {faces[i], Theme::Sheen(faces[i]), Theme::Lip(faces[i]),
                    Theme::Newer().LabelOn(Theme::RaisedFace(faces[i]))};
    return looks;
}

// Makes one button for each classic level in a grid of two columns. Every button carries a
// LevelSelectButton, which is given its level number, the looks for all statuses and references to
// the labels and the lip it has to update.
engine::GameObject* BuildLevelSelect(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    const Theme& theme = Theme::Classic();
    Panel p = MakePanel(s, root, "menu_LevelSelect", Tr("Levels"), menu);
    // Larger text: taller rows, as far as the board has room between its title and its Back button.
    const float k = std::max(1.0f, Theme::TextScale());
    // The row grows in a straight line from 112 at normal text to 130 at a scale of 1.6 and stays
    // there for anything larger. At 1.3, for example, it is 112 + 18 * 0.5 = 121. The cap keeps
    // the five rows within 650 units of height.
    const float rowStep = 112 + 18 * std::min(1.0f, (k - 1) / 0.6f);
    // The 16 units left over separate the rows. The face sits 3 above the cell's centre, so at
    // normal size a face of 96 in a row of 112 has 5 free above it and 11 below.
    const float faceHeight = rowStep - 16;
    engine::Transform* box =
        RowGrid(s, p.board, "Levels", {440, 5 * rowStep}, {0, 20}, {220, rowStep}, 2)->transform();
    const auto looks = LevelLooks(theme);
    for (int n = 1; n <= ClassicLevels::Count; ++n) {
        const std::string name = "Level" + std::to_string(n);
        // Each button gets a cell of its own, because the grid arranges the cells while the button
        // keeps its offset inside one. It also means the lip can be looked up among this level's
        // objects alone.
        RectTransform* cell = Box(s, box, (name + "Cell").c_str(), {220, rowStep});
        engine::Button* b = Button(s, cell,
                                   {.name = name.c_str(),
                                    .size = {200, faceHeight},
                                    .pos = {0, 3},
                                    .color = theme.levelFace,
                                    .fontSize = 20,
                                    .style = ButtonStyle::Raised});
        b->SetDisabledColor(Color::White());  // untinted: the status colours the face
        auto* level = b->gameObject()->AddComponent<LevelSelectButton>();
        level->level = n;
        level->looks = looks;
        // The lip is found by the button's name with "Lip" added, so the two names must stay in
        // step. If no such object is found, the level simply keeps an empty reference.
        if (engine::Transform* lip = cell->Find(name + "Lip"))
            level->lip = engine::Ref<engine::Image>(lip->gameObject()->GetComponent<engine::Image>());
        Label* title = Text(s, b->transform(),
                            {.name = "Name",
                             .text = TrF("Level {0}", n),
                             .size = {190, 36},
                             .pos = {0, 22},
                             .font = theme.bold,
                             .fontSize = 28});
        Label* status = Text(s, b->transform(),
                             {.name = "Status", .size = {190, 26}, .pos = {0, -8}, .font = theme.bold, .fontSize = 19});
        Label* goal = Text(s, b->transform(),
                           {.name = "Goal",
                            .text = TrF("Goal {0}", ClassicLevels::TargetScore(n)),
                            .size = {190, 22},
                            .pos = {0, -32},
                            .font = theme.regular,
                            .fontSize = 16});
        level->label_Status = engine::Ref<Label>(status);
        Label* lines[] = {title, status, goal};
        // The component gets all three lines in the order title, status, goal, while the status
        // line also has a reference of its own, since it is the one created without text.
        for (Label* l : lines) level->lines.emplace_back(l);
        if (k > 1) {
            // The three lines stacked on the taller face, each its own line's height; where they would
            // still not fit, all of them drawn smaller alike, never below their size at 100 %.
            const float room = faceHeight - 12;
            // The sum of the three line heights at the enlarged size, compared with the face less
            // a margin of 12. At a scale of 1.6 the face is 114, so the room is 102.
            float need = 0;
            for (Label* l : lines) need += l->preferredHeight();
            if (need > room)
                for (Label* l : lines) {
                    // One factor, room / need, shrinks the three sizes alike. A line of size 45 at
                    // scale 1.6, with 120 needed and 102 available, gets floor(45 * 102 / 120) =
                    // 38. The lower bound is ceil(45 / 1.6) = 29, rounded up so that rounding
                    // can't take the line below its normal size.
                    const float base = static_cast<float>(l->fontSize());
                    l->SetFontSize(static_cast<int>(std::max(std::ceil(base / k), std::floor(base * room / need))));
                }
            // The heights are read again because the font sizes may just have changed. Half their
            // sum is the upper edge of a block centred on the face.
            float top = 0;
            for (Label* l : lines) top += l->preferredHeight();
            top /= 2;
            // Each line is centred half its height below the running edge, which then drops by the
            // full height. Heights of 40, 30 and 20 start at 45 and give the centres 25, -10 and
            // -35, ending at -45.
            for (Label* l : lines) {
                const float h = l->preferredHeight();
                auto* rt = static_cast<RectTransform*>(l->transform());
                rt->SetSizeDelta({190, h});
                rt->SetAnchoredPosition({0, top - h / 2});
                top -= h;
            }
        }
        // Called last, when the number, looks, lip and labels are all in place.
        level->Refresh();
    }
    return p.root;
}

// ---- Statistics --------------------------------------------------------------------------------

constexpr glm::vec2 kAchieveCell{222, 34};

// Builds one achievement row as a template for CreateAchieveLabels. It has no parent, and its
// labels and medal are reached through the references set on the AchievementLabel component.
engine::GameObject* BuildAchieveRow(engine::Scene& s) {
    const Theme& theme = Theme::Classic();
    // The row's own picture is the outline behind an inner plate.
    engine::Image* frame = Plate(
        s, nullptr, {.name = "AchieveRow", .size = kAchieveCell - glm::vec2(6, 4), .color = theme.rows, .radius = 10});
    auto* row = frame->gameObject()->AddComponent<AchievementLabel>();
    // The inner plate is 5 smaller than the frame in both directions, 211 by 25 inside 216 by 30,
    // so an even rim of 2.5 of the frame's colour stays visible around it.
    Plate(s, frame->transform(),
          {.name = "Inner", .size = kAchieveCell - glm::vec2(11, 9), .color = theme.rowFace, .radius = 8});
    engine::Image* medal = Plate(
        s, frame->transform(), {.name = "Medal", .size = {18, 18}, .pos = {-92, 0}, .color = theme.muted, .radius = 9});
    row->sprite_AchieveImage = engine::Ref<engine::Image>(medal);
    row->label_AchieveName = engine::Ref<Label>(Text(s, frame->transform(),
                                                     {.name = "Label",
                                                      .size = {170, 26},
                                                      .pos = {14, 0},
                                                      .font = theme.regular,
                                                      .fontSize = 15,
                                                      .color = theme.text,
                                                      .align = TextAnchor::MiddleLeft}));
    return frame->gameObject();
}

// Builds the statistics panel. StatisticsPages, on the panel's root, is given a list of page and
// object pairs, DisplayGameStats gets the labels for the figures, and CreateAchieveLabels gets a
// row template with the grid to use it in.
engine::GameObject* BuildStats(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    const Theme& theme = Theme::Classic();
    Panel p = MakePanel(s, root, "menu_Stats", Tr("Statistics"), menu);
    auto* stats = p.root->AddComponent<DisplayGameStats>();
    auto* pages = p.root->AddComponent<StatisticsPages>();
    // Passes the theme function itself and not its result, so the look can be fetched again later.
    TabLook(pages, &Theme::Classic);
    using Page = StatisticsPages::Page;
    // Four pages under four tabs: the figures, the achievements, the ten best endless and relaxed games.
    // Each page has the board to itself, so a larger text gets taller rows and the widest figures their room.
    const float k = std::max(1.0f, Theme::TextScale());
    const glm::vec2 board = theme.panelSize;
    // The upper edge of the tabs stays at 350 and larger text makes them grow downwards. At normal
    // size they are 30 high and below is 320; at 1.6 they are 48 high and below is 302. The pages
    // are laid out downwards from below, so they move with it.
    const float tabH = 30 * k, tabsY = 350 - tabH / 2, below = tabsY - tabH / 2;
    const float foot = -board.y / 2 + 98;  // clear of Back
    // The four tabs share a width of 440, which is 110 each with 6 left free between neighbours.
    // Counting i from 0, the centres come out at -165, -55, 55 and 165.
    const float w = 440.0f / 4;
    int i = 0;
    for (auto [page, name, text] : {std::tuple{Page::Figures, "FiguresTab", Tr("Games")},
                                    std::tuple{Page::Achievements, "AchievementsTab", Tr("Achievements")},
                                    std::tuple{Page::Endless, "EndlessTab", Tr("Endless")},
                                    std::tuple{Page::Relaxed, "RelaxedTab", Tr("Relaxed")}})
        StatisticsTab(s, p.board, theme, pages, page, name, text, {w - 6, tabH},
                      {-220 + w * (static_cast<float>(i++) + 0.5f), tabsY}, 14);
    pages->first = Page::Figures;
    // Creates a box as large as the board and registers it once for each page it belongs to. One
    // box can thus serve several pages, as the list of best games does for both endless and
    // relaxed.
    auto part = [&](const char* name, std::initializer_list<Page> on) {
        RectTransform* box = Box(s, p.board, name, board);
        for (Page page : on) pages->parts.emplace_back(page, engine::Ref<engine::GameObject>(box->gameObject()));
        return box;
    };

    RectTransform* figures = part("Figures", {Page::Figures});
    // Step is the height of a row and heading is half the height of a heading; both follow the
    // text scale, so the positions derived from them below keep their proportions.
    const float step = 28 * k, heading = 12 * k;
    const FigureSectionOptions section{
        .headingSize = {440, 2 * heading}, .rowSize = {440, step}, .rowStep = step, .captionSize = 17, .valueSize = 19};
    FigureSectionOptions lastSection = section, lifeSection = section;
    // Works downwards from the tabs, with centres as positions. At normal size the first heading
    // is at 298 and its five rows run from 268 to 156. The second heading follows at 116 and its
    // three rows run from 86 to 30. The 4 * step covers the way from the first to the fifth row,
    // so it must change if a row is added to the last game.
    const float lastY = below - 10 - heading, lastRow = lastY - heading - 4 - step / 2;
    const float lifeY = lastRow - 4 * step - step / 2 - 14 - heading, lifeRow = lifeY - heading - 4 - step / 2;
    lastSection.name = "LastGame", lastSection.heading = Tr("LAST GAME"), lastSection.headingPos = {0, lastY};
    lastSection.firstRow = {0, lastRow};
    lifeSection.name = "Lifetime", lifeSection.heading = Tr("ALL GAMES"), lifeSection.headingPos = {0, lifeY};
    lifeSection.firstRow = {0, lifeRow};
    const engine::Color v = theme.text;
    auto lastRows = FigureSection(s, figures, theme, lastSection,
                                  {{Tr("Score"), v}, {Tr("Coins"), v}, {Tr("Time"), v}, {Tr("Words right"), v}, {Tr("Words wrong"), v}});
    // The labels come back in the order of the captions above and are assigned by index.
    // Reordering or inserting a caption without changing these indices would show figures under
    // the wrong names.
    auto& last = stats->lastGameStats;
    last.label_Score = engine::Ref<Label>(lastRows[0]);
    last.label_Coin = engine::Ref<Label>(lastRows[1]);
    last.label_Time = engine::Ref<Label>(lastRows[2]);
    last.label_CorrectWords = engine::Ref<Label>(lastRows[3]);
    last.label_IncorrectWords = engine::Ref<Label>(lastRows[4]);
    auto lifeRows =
        FigureSection(s, figures, theme, lifeSection, {{Tr("Total score"), v}, {Tr("Time played"), v}, {Tr("Games played"), v}});
    auto& life = stats->lifetimeGameStats;
    life.label_Score = engine::Ref<Label>(lifeRows[0]);
    life.label_Time = engine::Ref<Label>(lifeRows[1]);
    life.label_TotalGames = engine::Ref<Label>(lifeRows[2]);

    RectTransform* achievements = part("Achievements", {Page::Achievements});
    // The grid's centre lies six cell heights, half of twelve rows, below its upper edge, which is
    // 12 under the tabs. At normal size that is 320 - 12 - 204 = 104.
    engine::Grid* grid = TwoColumnGrid(s, achievements, "AchieveGrid", kAchieveCell, 12, {0, below - 12 - 6 * kAchieveCell.y});
    auto* create = p.root->AddComponent<CreateAchieveLabels>();
    create->rowTemplate = engine::Template("AchieveRow", BuildAchieveRow);
    create->uiGrid = engine::Ref<engine::Grid>(grid);

    // One set of list widgets serves two pages, so this box is registered for both and stays in
    // place when the player changes between them.
    RectTransform* lists = part("BestGames", {Page::Endless, Page::Relaxed});
    // The plate fills what remains between the line with the best result and the foot above the
    // Back button, so taller tabs or headings make it shorter instead of pushing it over the
    // button.
    const float bestY = below - 10 - heading, plateTop = bestY - heading - 8, plateH = plateTop - foot;
    // The columns are written as offsets from the edges of a row 424 wide, -212 and 212. Score
    // covers -212 to -62, word -54 to 106 and date 112 to 212, which leaves gaps of 8 and 6.
    BestListLayout list{.plateSize = {448, plateH},
                        .platePos = {0, foot + plateH / 2},
                        .plateRadius = 12,
                        .rowWidth = 424,
                        .scoreX = -212 + 75,
                        .scoreW = 150,
                        .wordX = -212 + 150 + 8 + 80,
                        .wordW = 160,
                        .dateX = 212 - 50,
                        .dateW = 100,
                        .bestSize = {440, 2 * heading},
                        .bestPos = {0, bestY},
                        .bestAlign = TextAnchor::MiddleLeft,
                        .bestFontSize = 17};
    // Ten rows must fit with 8 free at either end, so the step is capped. On a plate 400 high the
    // cap is 38.4, and a scale of 1.6, which asks for 42, gets 38.4. The first row's centre is
    // then 27.2 from the plate's edge and the tenth ends at 392.
    list.rowStep = std::min(21 * 1.25f * k, (plateH - 16) / 10);
    list.firstRow = 8 + list.rowStep / 2;
    BestList(s, lists, theme, pages, list);
    return p.root;
}

// ---- Skill chart -------------------------------------------------------------------------------

constexpr SkillRowLayout kSkillRow{.size = {440, 44}, .nameX = -150, .countX = 185};

// Builds one row of the skill chart as a template. The row size comes from kSkillRow, which
// BuildSkillChart also gives to the grid, so the rows and their cells can't drift apart.
engine::GameObject* BuildSkillRow(engine::Scene& s) {
    const Theme& theme = Theme::Classic();
    engine::GameObject* go = TemplateRoot(s, "SkillRow", kSkillRow.size);
    auto* row = go->AddComponent<SkillChartLabel>();
    row->label_SkillName = engine::Ref<Label>(SkillRowName(s, go, theme, kSkillRow));
    // The bar covers -80 to 140, between the name centred at -150 and the count centred at 185;
    // widening it takes room from both.
    row->slider_RelativeProgress = engine::Ref<engine::ProgressBar>(Bar(
        s, go->transform(),
        {.name = "Bar", .size = {220, 20}, .pos = {30, 0}, .fill = theme.primary, .track = theme.rows, .radius = 10}));
    row->label_WordCount = engine::Ref<Label>(SkillRowCount(s, go, theme, kSkillRow));
    return go;
}

engine::GameObject* BuildSkillChart(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    const Theme& theme = Theme::Classic();
    Panel p = MakePanel(s, root, "menu_SkillChart", Tr("Skill chart"), menu);
    engine::Grid* grid = BuildSkillChartPanel(s, p.board, theme,
                                              {.name = "SkillGrid",
                                               .caption = {440, 26},
                                               .captionY = 326,
                                               .captionSize = 18,
                                               .row = kSkillRow.size,
                                               .rowsY = 16});
    // The component sits on the panel's root and gets the row's builder as a template with the
    // grid to use it in; no rows are made here.
    auto* chart = p.root->AddComponent<CreateSkillChartLabels>();
    chart->rowTemplate = engine::Template("SkillRow", BuildSkillRow);
    chart->uiGrid = engine::Ref<engine::Grid>(grid);
    return p.root;
}

// ---- Options -----------------------------------------------------------------------------------

engine::GameObject* BuildOptions(engine::Scene& s, engine::Transform* root, MainMenu* menu, SetGameBgTexture* pictures,
                                 engine::GameObject* bg) {
    Panel p = MakePanel(s, root, "menu_Options", Tr("Options"), menu);
    // Shares the settings builder and supplies only this menu's measurements. The toggle rows are
    // 46 apart for toggles of 38, so 8 stays free between them, and the two columns start 220
    // apart. The background picker needs pictures and bg, which the scene builder obtained
    // earlier.
    BuildSettingsPanel(s, p.root, p.board, Theme::Classic(),
                       {.musicY = 310,
                        .soundY = 256,
                        .volumeFontSize = 22,
                        .volumeCaption = {120, 40},
                        .slider = {270, 24},
                        .sliderX = 75,
                        .toggle = 38,
                        .toggleCaptionX = 106,
                        .leftX = -196,
                        .rightX = 24,
                        .rowY = {196, 150, 104},
                        .accessCaptionY = 62,
                        .accessRowY = {24, -22},
                        .lookY = -64,
                        .backgroundCaption = {440, 24},
                        .backgroundCaptionY = -102,
                        .choices = {440, 110},
                        .choicesY = -168,
                        .choiceHeight = 110,
                        .choiceRadius = 12,
                        .languageY = -270},
                       pictures, bg);
    return p.root;
}

// ---- Store -------------------------------------------------------------------------------------

engine::GameObject* BuildStore(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    const Theme& theme = Theme::Classic();
    Panel p = MakePanel(s, root, "menu_Store", Tr("Store"), menu);
    Text(s, p.board,
         {.name = "CoinsCaption",
          .text = Tr("YOUR COINS"),
          .size = {440, 30},
          .pos = {0, 230},
          .font = theme.bold,
          .fontSize = 20,
          .color = theme.gold});
    // The radius is half the side, which makes the square plate a round coin.
    Plate(s, p.board,
          {.name = "CoinIcon",
           .size = {64, 64},
           .pos = {-90, 150},
           .color = theme.gold,
           .radius = 32,
           .outline = theme.coinEdge,
           .outlineWidth = 5});
    // The "0" is only a starting text; the label is handed to the menu, which holds the reference
    // for the coin count.
    menu->uilabel_StoreCoins = engine::Ref<Label>(Text(s, p.board,
                                                       {.name = "Coins",
                                                        .text = "0",
                                                        .size = {220, 80},
                                                        .pos = {40, 150},
                                                        .font = theme.bold,
                                                        .fontSize = 60,
                                                        .color = theme.text,
                                                        .align = TextAnchor::MiddleLeft}));
    Text(s, p.board,
         {.name = "Nothing",
          .text = Tr(MainMenu::kNothingForSale),
          .size = {440, 40},
          .pos = {0, 30},
          .font = theme.bold,
          .fontSize = 26,
          .color = theme.text});
    Text(s, p.board,
         {.name = "Hint",
          .text = Tr("Keep your coins: they stay with you."),
          .size = {440, 30},
          .pos = {0, -12},
          .font = theme.regular,
          .fontSize = 18,
          .color = theme.muted});
    return p.root;
}

}  // namespace

void BuildClassicMainMenuScene(engine::Scene& scene) {
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    SetGameBgTexture* pictures = nullptr;
    // Returns the background object and fills in pictures through the pointer; both are passed on
    // to BuildOptions further down, so this call has to come before it.
    engine::GameObject* bg = BuildMenuBackground(scene, *cam, &pictures);
    AddAudioManager(scene, {LoadClip("music/menu.ogg")});
    AddPrefsObjects(scene);
    NotificationUI notes = BuildNotificationUI(scene);
    // The notification manager may be absent, in which case there is no alert box to mark.
    if (notes.mgr) MarkAlertScreen(notes.mgr->userAlertMsg.userAlertMsgGO.Get());
    scene.CreateGameObject("GoogleAnalytics")->AddComponent<GoogleAnalytics>();
    AddSoundCaptionLine(scene, Theme::Classic());

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "ClassicMenuCanvas", 10);
    UIFactory::CreateEventSystem(scene);
    engine::Transform* root = canvas->transform();
    AddUITheme(scene, root, Theme::Classic());

    // Every panel starts hidden; the menu's first state shows the main one when the build ends.
    auto* menu = scene.CreateGameObject("MainMenu")->AddComponent<MainMenu>();
    menu->screens.menu_Main = engine::Ref<engine::GameObject>(BuildMain(scene, root, menu));
    // The only panel that has to be hidden here, because BuildMain leaves it active while
    // MakePanel has already hidden the others.
    menu->screens.menu_Main->SetActive(false);
    menu->screens.menu_Options = engine::Ref<engine::GameObject>(BuildOptions(scene, root, menu, pictures, bg));
    menu->screens.menu_LevelSelect = engine::Ref<engine::GameObject>(BuildLevelSelect(scene, root, menu));
    menu->screens.menu_Stats = engine::Ref<engine::GameObject>(BuildStats(scene, root, menu));
    menu->screens.menu_SkillChart = engine::Ref<engine::GameObject>(BuildSkillChart(scene, root, menu));
    menu->screens.menu_Store = engine::Ref<engine::GameObject>(BuildStore(scene, root, menu));
}
