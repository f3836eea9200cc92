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
std::function<void()> Call(InGameMenu* menu, Handler h) {
    return [ref = engine::Ref<InGameMenu>(menu), h] {
        if (InGameMenu* m = ref.Get()) (m->*h)();
    };
}

// Clears a button's bindings and gives it the in-game menu's operation.
void Rebind(engine::Transform* parent, const char* path, std::function<void()> op) {
    engine::Transform* t = parent ? parent->Find(path) : nullptr;
    auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    b->onClick.Clear();
    b->onClick.Add(std::move(op));
}

engine::GameObject* SkipButton(engine::Scene& s, engine::Transform* parent, glm::vec2 at, InGameMenu* menu) {
    engine::Button* b = Button(s, parent, "SkipButton", "Skip level", {300, 56}, at, kPurple, 24,
                               Call(menu, &InGameMenu::OnSkipLevel));
    b->gameObject()->AddComponent<ButtonLevelSkip>();
    return b->gameObject();
}

engine::GameObject* BuildPreview(engine::Scene& s, engine::Transform* root, int level, InGameMenu* menu) {
    engine::Image* dim = DimLayer(s, root, "LevelPreview");
    engine::Image* board =
        Board(s, dim->transform(), "Board", ("Level " + std::to_string(level)).c_str(), {440, 470}, {0, 0});
    engine::Transform* b = board->transform();
    Text(s, b, "Goal", "Reach " + std::to_string(ClassicLevels::TargetScore(level)) + " points", 34, kGold, {400, 50},
         {0, 130});
    Text(s, b, "Hint", "Spell words before the pile reaches the top.", 19, kMuted, {400, 56}, {0, 76}, "regular");
    Button(s, b, "PlayButton", "Play", {300, 76}, {0, -10}, kGreen, 36, Call(menu, &InGameMenu::onLevelPreviewFinish));
    SkipButton(s, b, {0, -104}, menu);
    menu->label_SkipNote = engine::Ref<Label>(Text(s, b, "SkipNote", "", 16, kMuted, {400, 26}, {0, -160}, "regular"));
    return dim->gameObject();
}

engine::GameObject* BuildPause(engine::Scene& s, engine::Transform* root, int level, InGameMenu* menu) {
    engine::Image* dim = DimLayer(s, root, "Menu_Pause");
    engine::Image* board = Board(s, dim->transform(), "Board", "Paused", {440, 470}, {0, 0});
    engine::Transform* b = board->transform();
    Text(s, b, "Level", "Level " + std::to_string(level), 30, kText, {400, 44}, {0, 150});
    Button(s, b, "ResumeButton", "Resume", {300, 72}, {0, 68}, kGreen, 32,
           [ref = engine::Ref<InGameMenu>(menu)] {
               if (InGameMenu* m = ref.Get()) m->SetGamePause(false);
           });
    Button(s, b, "RestartButton", "Restart", {300, 56}, {0, -12}, kBlue, 24, Call(menu, &InGameMenu::ReloadScene));
    SkipButton(s, b, {0, -88}, menu);
    Button(s, b, "LevelsButton", "Menu", {300, 56}, {0, -164}, kRed, 24, Call(menu, &InGameMenu::QuitToMain));
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

engine::GameObject* BuildWin(engine::Scene& s, engine::Transform* root, int level, InGameMenu* menu) {
    engine::Image* dim = DimLayer(s, root, "Menu_GameWin");
    engine::Image* board = Board(s, dim->transform(), "Board", "Well done!", {440, 470}, {0, 0});
    engine::Transform* b = board->transform();
    menu->label_WinTitle = engine::Ref<Label>(
        Text(s, b, "WinTitle", "Level " + std::to_string(level) + " complete", 34, kGold, {400, 50}, {0, 158}));
    menu->label_WinInfo = engine::Ref<Label>(Text(s, b, "WinInfo", "", 22, kText, {400, 64}, {0, 100}, "regular"));
    const bool last = level >= ClassicLevels::Count;
    Button(s, b, "NextButton", last ? "All levels" : "Next level", {300, 76}, {0, 16}, kGreen, 32,
           Call(menu, &InGameMenu::LoadNextLevel));
    Button(s, b, "ReplayButton", "Replay", {300, 56}, {0, -76}, kBlue, 24, Call(menu, &InGameMenu::ReloadScene));
    Button(s, b, "MenuButton", "Menu", {300, 56}, {0, -152}, kRed, 24, Call(menu, &InGameMenu::QuitToMain));
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}
}  // namespace

GameUI BuildLevelScene(engine::Scene& scene, int level) {
    GameUI ui = BuildGameScene(scene);
    auto* game = scene.FindObjectOfType<GameManagerVornel>(true);

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "ClassicInGameMenu", kClassicMenuOrder);
    engine::Transform* root = canvas->transform();
    AddTheme(scene, root);
    scene.CreateGameObject("GoogleAnalytics")->AddComponent<GoogleAnalytics>();

    auto* menu = scene.CreateGameObject("InGameMenu")->AddComponent<InGameMenu>();
    menu->game = engine::Ref<StateMachineBase>(game);
    if (ui.canvas) menu->HUDItemsGO = engine::Ref<engine::GameObject>(ui.canvas->gameObject());
    menu->screens.Menu_Pause = engine::Ref<engine::GameObject>(BuildPause(scene, root, level, menu));
    menu->screens.Menu_GameWin = engine::Ref<engine::GameObject>(BuildWin(scene, root, level, menu));
    menu->Btn_SkipPreview = engine::Ref<engine::GameObject>(BuildPreview(scene, root, level, menu));

    // The classic menu answers the pause button and the back key; a lost level restarts itself.
    if (ui.clickManager) ui.clickManager->SetEnabled(false);
    if (ui.pauseButton) {
        ui.pauseButton->onClick.Clear();
        ui.pauseButton->onClick.Add([ref = engine::Ref<InGameMenu>(menu)] {
            if (InGameMenu* m = ref.Get()) m->SetGamePause(true);
        });
    }
    if (ui.resultMenu) {
        engine::Transform* result = ui.resultMenu->transform();
        Rebind(result, "Card/RestartButton", Call(menu, &InGameMenu::ReloadScene));
        Rebind(result, "Card/MainMenuButton", Call(menu, &InGameMenu::QuitToMain));
    }

    // The goal, under the top bar on the HUD (hidden with it).
    if (ui.canvas) {
        engine::Image* badge = Plate(scene, ui.canvas->transform(), "LevelBadge", kBoard, {300, 40}, {0, 0}, 14);
        badge->outlineColor = kBoardEdge;
        badge->outlineWidth = 2;
        Rt(badge)->SetAnchors({0.5f, 1}, {0.5f, 1});
        Rt(badge)->SetAnchoredPosition({0, -kBadgeFromTop});
        Text(scene, badge->transform(), "Level", "LEVEL " + std::to_string(level), 18, kGold, {120, 34}, {-84, 0});
        auto* goal = badge->gameObject()->AddComponent<LevelGoal>();
        goal->targetScore = ClassicLevels::TargetScore(level);
        goal->game = engine::Ref<StateMachineBase>(game);
        goal->label_Goal = engine::Ref<Label>(Text(scene, badge->transform(), "Goal", "", 18, kText, {170, 34}, {56, 0}));
    }
    return ui;
}
