/*
 * Turns the finished game scene into one numbered classic level by laying a second canvas with
 * preview, pause and win panels over it. A single InGameMenu component is the hub: the panel
 * builders bind their buttons to its methods and the preview and win builders also store labels in
 * it, so it has to exist before they run. The HUD that the game scene returned is then redirected:
 * its click manager is disabled, its pause button and the result card's buttons get new handlers,
 * and a goal badge joins its canvas. The level number picks the texts, the target score and the
 * caption of the win panel's next button.
 */
#include "scenes/LevelScene.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/InGameClickManager.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "menus/ButtonLevelSkip.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/InGameMenu.hpp"
#include "menus/LevelGoal.hpp"
#include "online/GoogleAnalytics.hpp"
#include "scenes/ClassicWidgets.hpp"
#include "scenes/GameScene.hpp"
#include "settings/Language.hpp"

using engine::Label;
using engine::RectTransform;
using engine::UIFactory;
using namespace classicui;

namespace {
// Above the in-game menus (50), below the notifications (100 and up).
constexpr int kClassicMenuOrder = 60;
// Canvas units from the top: under the ticker band, above the level banner.
constexpr float kBadgeFromTop = 168;

using Handler = void (InGameMenu::*)();
// The lambda holds an engine::Ref instead of the raw pointer and resolves it on every press, so a
// press that finds no menu does nothing. Only methods without arguments fit Handler; SetGamePause
// takes a bool, which is why the pause and resume buttons carry lambdas of their own.
std::function<void()> Call(InGameMenu* menu, Handler h) {
    return [ref = engine::Ref<InGameMenu>(menu), h] {
        if (InGameMenu* m = ref.Get()) (m->*h)();
    };
}

// Clears a button's bindings and gives it the in-game menu's operation.
void Rebind(engine::Transform* parent, const char* path, std::function<void()> op) {
    // A null parent, a path that finds nothing or an object without a Button ends here silently.
    // If a button on the result card is renamed, it keeps its old binding and no error tells of
    // it.
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    // Without the clear, the earlier handlers would stay bound and one press would run both the
    // old operation and the new one.
    b->onClick.Clear();
    b->onClick.Add(std::move(op));
}

// Shared by the preview and the pause panel, so both skip through OnSkipLevel and differ only in
// where the button sits on the board.
engine::GameObject* SkipButton(engine::Scene& s, engine::Transform* parent, glm::vec2 at, InGameMenu* menu) {
    const Theme& theme = Theme::Classic();
    engine::Button* b = Button(s, parent,
                               {.name = "SkipButton",
                                .text = Tr("Skip level"),
                                .size = {300, 56},
                                .pos = at,
                                .color = theme.tertiary,
                                .fontSize = 24,
                                .style = ButtonStyle::Raised,
                                .onClick = Call(menu, &InGameMenu::OnSkipLevel)});
    b->gameObject()->AddComponent<ButtonLevelSkip>();
    return b->gameObject();
}

// The preview stays active when it is built, unlike the pause and win panels, which are switched
// off before they are returned. Its goal text asks ClassicLevels::TargetScore for the same level
// as the HUD badge does, so the two figures agree.
engine::GameObject* BuildPreview(engine::Scene& s, engine::Transform* root, int level, InGameMenu* menu) {
    const Theme& theme = Theme::Classic();
    engine::Image* dim = DimLayer(s, root, "LevelPreview", theme.dim, false);
    engine::Image* board =
        Board(s, dim->transform(), theme, "Board", TrF("Level {0}", level).c_str(), {440, 470}, {0, 0});
    engine::Transform* b = board->transform();
    Text(s, b,
         {.name = "Goal",
          .text = TrF("Reach {0} points", ClassicLevels::TargetScore(level)),
          .size = {400, 50},
          .pos = {0, 130},
          .font = theme.bold,
          .fontSize = 34,
          .color = theme.gold});
    Text(s, b,
         {.name = "Hint",
          .text = Tr("Spell words before the pile reaches the top."),
          .size = {400, 56},
          .pos = {0, 76},
          .font = theme.regular,
          .fontSize = 19,
          .color = theme.muted});
    Button(s, b,
           {.name = "PlayButton",
            .text = Tr("Play"),
            .size = {300, 76},
            .pos = {0, -10},
            .color = theme.primary,
            .fontSize = 36,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &InGameMenu::onLevelPreviewFinish)});
    SkipButton(s, b, {0, -104}, menu);
    // Created without a text; the menu gets the reference, so the wording can be set later without
    // searching the panel for the label.
    menu->label_SkipNote = engine::Ref<Label>(Text(s, b,
                                                   {.name = "SkipNote",
                                                    .size = {400, 26},
                                                    .pos = {0, -160},
                                                    .font = theme.regular,
                                                    .fontSize = 16,
                                                    .color = theme.muted}));
    return dim->gameObject();
}

// Returns the dim layer, not the board, so that one SetActive call on the result shows or hides
// the panel together with its backdrop.
engine::GameObject* BuildPause(engine::Scene& s, engine::Transform* root, int level, InGameMenu* menu) {
    const Theme& theme = Theme::Classic();
    engine::Image* dim = DimLayer(s, root, "Menu_Pause", theme.dim, false);
    engine::Image* board = Board(s, dim->transform(), theme, "Board", Tr("Paused"), {440, 470}, {0, 0});
    engine::Transform* b = board->transform();
    Text(s, b,
         {.name = "Level",
          .text = TrF("Level {0}", level),
          .size = {400, 44},
          .pos = {0, 150},
          .font = theme.bold,
          .fontSize = 30,
          .color = theme.text});
    Button(s, b,
           {.name = "ResumeButton",
            .text = Tr("Resume"),
            .size = {300, 72},
            .pos = {0, 68},
            .color = theme.primary,
            .fontSize = 32,
            .style = ButtonStyle::Raised,
            .onClick = [ref = engine::Ref<InGameMenu>(menu)] {
                if (InGameMenu* m = ref.Get()) m->SetGamePause(false);
            }});
    // The four buttons form a column at 68, -12, -88 and -164. Taking positions as centres, the
    // 72-high Resume and this 56-high button leave 80 - 36 - 28 = 16 units between them, and the
    // lower ones leave 76 - 56 = 20. Moving or resizing one means checking its neighbours.
    Button(s, b,
           {.name = "RestartButton",
            .text = Tr("Restart"),
            .size = {300, 56},
            .pos = {0, -12},
            .color = theme.secondary,
            .fontSize = 24,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &InGameMenu::ReloadScene)});
    SkipButton(s, b, {0, -88}, menu);
    Button(s, b,
           {.name = "LevelsButton",
            .text = Tr("Menu"),
            .size = {300, 56},
            .pos = {0, -164},
            .color = theme.danger,
            .fontSize = 24,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &InGameMenu::QuitToMain)});
    // Hides the backdrop and everything on it at once, as the board is its child; the game starts
    // without this panel.
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

// Besides returning its dim layer, this fills label_WinTitle and label_WinInfo in the menu. The
// title has its text from the start, while the info line is left blank here.
engine::GameObject* BuildWin(engine::Scene& s, engine::Transform* root, int level, InGameMenu* menu) {
    const Theme& theme = Theme::Classic();
    engine::Image* dim = DimLayer(s, root, "Menu_GameWin", theme.dim, false);
    engine::Image* board = Board(s, dim->transform(), theme, "Board", Tr("Well done!"), {440, 470}, {0, 0});
    engine::Transform* b = board->transform();
    menu->label_WinTitle = engine::Ref<Label>(Text(s, b,
                                                   {.name = "WinTitle",
                                                    .text = TrF("Level {0} complete", level),
                                                    .size = {400, 50},
                                                    .pos = {0, 158},
                                                    .font = theme.bold,
                                                    .fontSize = 34,
                                                    .color = theme.gold}));
    menu->label_WinInfo = engine::Ref<Label>(Text(s, b,
                                                  {.name = "WinInfo",
                                                   .size = {400, 64},
                                                   .pos = {0, 100},
                                                   .font = theme.regular,
                                                   .fontSize = 22,
                                                   .color = theme.text}));
    // Covers the final level and any number beyond it: at ClassicLevels::Count the button reads
    // "All levels", at Count - 1 it still reads "Next level". Only the caption changes, as the
    // button calls LoadNextLevel in both cases.
    const bool last = level >= ClassicLevels::Count;
    Button(s, b,
           {.name = "NextButton",
            .text = last ? Tr("All levels") : Tr("Next level"),
            .size = {300, 76},
            .pos = {0, 16},
            .color = theme.primary,
            .fontSize = 32,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &InGameMenu::LoadNextLevel)});
    Button(s, b,
           {.name = "ReplayButton",
            .text = Tr("Replay"),
            .size = {300, 56},
            .pos = {0, -76},
            .color = theme.secondary,
            .fontSize = 24,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &InGameMenu::ReloadScene)});
    Button(s, b,
           {.name = "MenuButton",
            .text = Tr("Menu"),
            .size = {300, 56},
            .pos = {0, -152},
            .color = theme.danger,
            .fontSize = 24,
            .style = ButtonStyle::Raised,
            .onClick = Call(menu, &InGameMenu::QuitToMain)});
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}
}  // namespace

// The game scene has to be built first, because the GameUI it returns supplies the canvas, buttons
// and result menu that are rewired below. The same struct goes back to the caller, its pointers
// unchanged. The canvas, click manager, pause button and result menu are each checked for null,
// and the step that needs a missing one is skipped.
GameUI BuildLevelScene(engine::Scene& scene, int level) {
    GameUI ui = BuildGameScene(scene);
    // The menu and the goal badge both receive this one result, as a StateMachineBase, so they
    // follow the same game.
    auto* game = scene.FindObjectOfType<GameManagerVornel>(true);

    const Theme& theme = Theme::Classic();
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "ClassicInGameMenu", kClassicMenuOrder);
    engine::Transform* root = canvas->transform();
    AddUITheme(scene, root, theme);
    scene.CreateGameObject("GoogleAnalytics")->AddComponent<GoogleAnalytics>();

    // Created before the panels, since their builders bind handlers to it and two of them write
    // labels into it. Its fields are set only after AddComponent returns, so nothing that runs
    // inside that call can count on them.
    auto* menu = scene.CreateGameObject("InGameMenu")->AddComponent<InGameMenu>();
    menu->game = engine::Ref<StateMachineBase>(game);
    // This is the HUD's whole canvas object, so hiding it also hides the badge added below. The
    // classic panels sit on a canvas of their own and stay visible.
    if (ui.canvas) menu->HUDItemsGO = engine::Ref<engine::GameObject>(ui.canvas->gameObject());
    menu->screens.Menu_Pause = engine::Ref<engine::GameObject>(BuildPause(scene, root, level, menu));
    menu->screens.Menu_GameWin = engine::Ref<engine::GameObject>(BuildWin(scene, root, level, menu));
    // Despite the field's name, this is the entire preview with its backdrop and board, not a
    // single button.
    menu->Btn_SkipPreview = engine::Ref<engine::GameObject>(BuildPreview(scene, root, level, menu));

    // The classic menu answers the pause button and the back key; a lost level restarts itself.
    if (ui.clickManager) ui.clickManager->SetEnabled(false);
    if (ui.pauseButton) {
        // The handler from the game scene has to go first, or one press would reach it as well as
        // the classic menu.
        ui.pauseButton->onClick.Clear();
        ui.pauseButton->onClick.Add([ref = engine::Ref<InGameMenu>(menu)] {
            if (InGameMenu* m = ref.Get()) m->SetGamePause(true);
        });
    }
    if (ui.resultMenu) {
        engine::Transform* result = ui.resultMenu->transform();
        // Both paths are relative to the result menu's own transform and must match the object
        // names under it. Restart and main menu then run the same operations as Replay and Menu on
        // the win panel.
        Rebind(result, "Card/RestartButton", Call(menu, &InGameMenu::ReloadScene));
        Rebind(result, "Card/MainMenuButton", Call(menu, &InGameMenu::QuitToMain));
    }

    // The goal, under the top bar on the HUD (hidden with it).
    if (ui.canvas) {
        // Both anchors are the top centre of the canvas, so the badge keeps its 300 by 40 size and
        // hangs 168 units below the top edge whatever the canvas height. Centre anchors would make
        // the same offset count from the middle of the screen.
        engine::Image* badge = Plate(scene, ui.canvas->transform(),
                                     {.name = "LevelBadge",
                                      .size = {300, 40},
                                      .pos = {0, -kBadgeFromTop},
                                      .color = theme.panel,
                                      .radius = 14,
                                      .outline = theme.panelEdge,
                                      .outlineWidth = 2,
                                      .anchors = Anchors{{0.5f, 1}, {0.5f, 1}}});
        Text(scene, badge->transform(),
             {.name = "Level",
              .text = TrF("LEVEL {0}", level),
              .size = {120, 34},
              .pos = {-84, 0},
              .font = theme.bold,
              .fontSize = 18,
              .color = theme.gold});
        auto* goal = badge->gameObject()->AddComponent<LevelGoal>();
        // LevelGoal gets its target, game and label one by one after it is added. The label starts
        // blank, while the "LEVEL" text beside it is fixed.
        goal->targetScore = ClassicLevels::TargetScore(level);
        goal->game = engine::Ref<StateMachineBase>(game);
        goal->label_Goal = engine::Ref<Label>(Text(scene, badge->transform(),
                                                   {.name = "Goal",
                                                    .size = {170, 34},
                                                    .pos = {56, 0},
                                                    .font = theme.bold,
                                                    .fontSize = 18,
                                                    .color = theme.text}));
    }
    return ui;
}
