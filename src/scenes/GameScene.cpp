#include "scenes/GameScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/PowerupMgr.hpp"
#include "scenes/GameTemplates.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/SceneParts.hpp"
#include "scenes/WorldTemplates.hpp"

namespace {
// Canvas units of the 540 x 960 reference screen.
constexpr float kBottomBarHeight = 120.0f;
constexpr float kAchieveMsgFromTop = 196.0f;  // between the ticker band and the level banner
// Letters appear just above the top edge and fall in.
constexpr float kSpawnAboveTop = 0.7f;

struct Hud {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* bottomBar = nullptr;
    engine::RectTransform* achieveMsgs = nullptr;
};

// The HUD's canvas: so far the bottom bar (where the word and its buttons go) and the place of the
// achievement notices.
Hud BuildHud(engine::Scene& scene) {
    Hud hud;
    hud.canvas = engine::UIFactory::CreateCanvas(scene, "GameHUD", 10);
    engine::Image* bar = engine::UIFactory::CreateImage(scene, hud.canvas->transform(), "BottomBar",
                                                        engine::Color{0.06f, 0.07f, 0.13f, 0.92f}, {0, kBottomBarHeight});
    bar->useGradient = true;
    bar->gradientTop = engine::Color{0.13f, 0.15f, 0.27f, 0.92f};
    bar->raycastTarget = false;
    auto* rt = static_cast<engine::RectTransform*>(bar->transform());
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, kBottomBarHeight};
    hud.bottomBar = bar->gameObject();

    hud.achieveMsgs = engine::UIFactory::CreateWidget(scene, hud.canvas->transform(), "AchievementMsgs", {10, 10});
    hud.achieveMsgs->SetAnchors({0.5f, 1}, {0.5f, 1});
    hud.achieveMsgs->anchoredPosition = {0, -kAchieveMsgFromTop};
    return hud;
}
}  // namespace

void BuildGameScene(engine::Scene& scene) {
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    AddAudioManager(scene, {LoadClip("music/game_1.wav"), LoadClip("music/game_2.wav")});
    AddPrefsObjects(scene);
    engine::UIFactory::CreateEventSystem(scene);
    // The presenters start before the controller, which messages the player when it starts.
    BuildNotificationUI(scene);
    const Hud hud = BuildHud(scene);
    BuildPlayFieldBounds(scene, hud.bottomBar, hud.canvas);

    engine::GameObject* points = scene.CreateGameObject("InstantiatePoints");
    points->transform()->localPosition = {0.0f, cam->orthographicSize + kSpawnAboveTop, 0.0f};
    engine::GameObject* letters = scene.CreateGameObject("AlphabetContainer");

    auto* powerups = scene.CreateGameObject("PowerupMgr")->AddComponent<PowerupMgr>();
    powerups->powerup_Bomb = MakePowerupTemplate(PowerupKind::Bomb);
    powerups->powerup_WordHint = MakePowerupTemplate(PowerupKind::WordHint);
    powerups->powerup_FastTime = MakePowerupTemplate(PowerupKind::FastTime);
    powerups->powerup_SlowTime = MakePowerupTemplate(PowerupKind::SlowTime);

    auto* game = scene.CreateGameObject("GameManager")->AddComponent<GameManagerVornel>();
    game->textResource_Dictionary = WordListResource();
    game->m_PointInstitaiteParent = points->transform();
    game->m_AlphabetContainer = letters->transform();
    game->powerupMgr = powerups;
    game->template_Alphabet = MakeAlphabetTemplate();
    game->template_Coin = MakeCoinTemplate();
    game->template_Point = MakePointTemplate();
    game->template_Explosion = MakeExplosionTemplate();
    game->template_AchieveMsg = MakeAchieveMsgTemplate();
    game->m_AchieveMsgParent = hud.achieveMsgs;
}
