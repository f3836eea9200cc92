/*
 * Assembles the game scene by calling the builders of its parts and wiring their results together.
 * BuildPlayField lays the ground: camera, backdrop, audio, notifications, HUD and walls.
 * BuildGameScene calls it first, then adds the drop point, the letter container, the powerups, the
 * controller and the services around it. The order matters because later steps use what earlier
 * ones return, such as the camera's view size for the background and the HUD's canvas for the
 * achievement notices.
 */
#include "scenes/GameScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameHUD2.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/PowerupMgr.hpp"
#include "online/AdManager.hpp"
#include "online/AdMediation.hpp"
#include "online/GetWordMeaning.hpp"
#include "scenes/AdWidgets.hpp"
#include "gameplay/InGameClickManager.hpp"
#include "input/TouchMgr.hpp"
#include "gameplay/InGamePauseMenuManager.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "menus/SetUIActiveScreen.hpp"
#include "notify/UINotificationMgr.hpp"
#include "scenes/GameTemplates.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/SceneParts.hpp"
#include "scenes/WorldTemplates.hpp"

namespace {
// Canvas units of the 540 x 960 reference screen, from the top: between the ticker band and the level banner.
constexpr float kAchieveMsgFromTop = 196.0f;
// Letters appear just above the top edge and fall in.
constexpr float kSpawnAboveTop = 0.7f;
}  // namespace

PlayField BuildPlayField(engine::Scene& scene) {
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    // The background the player chose, over the gradient (which shows if the picture cannot load).
    engine::GameObject* bg = scene.CreateGameObject("GameBg");
    bg->SetTag(SetGameBgTexture::kTag);
    // Place and size come from the camera as it stands now, so the picture fills the view only if
    // the camera is already set up.
    bg->transform()->localPosition = {cam->transform()->position().x, cam->transform()->position().y, 5.0f};
    auto* bgSprite = bg->AddComponent<engine::SpriteRenderer>();
    bgSprite->size = {cam->viewWidth(), cam->viewHeight()};
    bgSprite->sortingLayer = -10;
    bgSprite->sortingOrder = 1;
    bg->AddComponent<SetGameBgTexture>()->GameBgTextures = SetGameBgTexture::DefaultPictures();
    AddAudioManager(scene, {LoadClip("music/game_1.ogg"), LoadClip("music/game_2.ogg")});
    AddPrefsObjects(scene);
    // The presenters start before the controller, which messages the player when it starts.
    NotificationUI notes = BuildNotificationUI(scene);
    // Both the manager and its alert box may be absent; the screen marker is then skipped.
    if (notes.mgr)
        if (engine::GameObject* box = notes.mgr->userAlertMsg.userAlertMsgGO.Get())
            box->AddComponent<SetUIActiveScreen>()->curUIActiveScreen = UIActiveScreen::AlertScreen;
    GameUI ui = BuildGameUI(scene);
    // Takes the bottom bar and canvas that BuildGameUI returns, so it cannot move above that call.
    BuildPlayFieldBounds(scene, ui.bottomBar, ui.canvas);
    // The two menus differ in type, and the casts to their Component base let one loop handle
    // both. Each manager sits on its menu's root, so the marker lands on the object that is
    // switched on and off, not on the card inside it.
    for (engine::Component* menu : {static_cast<engine::Component*>(ui.pauseMenu), static_cast<engine::Component*>(ui.resultMenu)})
        if (menu) menu->gameObject()->AddComponent<SetUIActiveScreen>()->curUIActiveScreen = UIActiveScreen::InGameScreen;
    return {cam, ui};
}

GameUI BuildGameScene(engine::Scene& scene) {
    // The names bind in PlayField's member order, camera then ui, so reordering that struct breaks
    // this line and the return above.
    auto [cam, ui] = BuildPlayField(scene);

    // Achievement notices go on the HUD's canvas.
    engine::RectTransform* notices =
        engine::UIFactory::CreateWidget(scene, ui.canvas->transform(), "AchievementMsgs", {10, 10});
    // Both anchors sit at the middle of the top edge, so the offset counts down from there: 196
    // units on the 960 high reference screen, which is 284 above its centre.
    notices->SetAnchors({0.5f, 1}, {0.5f, 1});
    notices->SetAnchoredPosition({0, -kAchieveMsgFromTop});

    engine::GameObject* points = scene.CreateGameObject("InstantiatePoints");
    // The top edge of the view is orthographicSize above a camera centred at y = 0; with a size of
    // 5 the drop point would be at 5.7.
    points->transform()->localPosition = {0.0f, cam->orthographicSize + kSpawnAboveTop, 0.0f};
    engine::GameObject* letters = scene.CreateGameObject("AlphabetContainer");

    auto* powerups = scene.CreateGameObject("PowerupMgr")->AddComponent<PowerupMgr>();
    powerups->powerup_Bomb = MakePowerupTemplate(PowerupKind::Bomb);
    powerups->powerup_WordHint = MakePowerupTemplate(PowerupKind::WordHint);
    powerups->powerup_FastTime = MakePowerupTemplate(PowerupKind::FastTime);
    powerups->powerup_SlowTime = MakePowerupTemplate(PowerupKind::SlowTime);

    // The controller receives its references only after AddComponent, so all the assignments below
    // must be in place before it starts.
    auto* game = scene.CreateGameObject("GameManager")->AddComponent<GameManagerVornel>();
    game->textResource_Dictionary = WordListResource();
    game->textResource_DropWords = DropWordListResource();
    game->m_MenuManager = ui.m_MenuManager;
    game->gameHUD = ui.gameHUD;
    game->m_GameHUD2 = ui.m_GameHUD2;
    game->m_PointInstitaiteParent = points->transform();
    game->m_AlphabetContainer = letters->transform();
    game->powerupMgr = powerups;
    game->template_Alphabet = MakeAlphabetTemplate();
    game->template_Coin = MakeCoinTemplate();
    game->template_Point = MakePointTemplate();
    game->template_Explosion = MakeExplosionTemplate();
    game->template_AchieveMsg = MakeAchieveMsgTemplate();
    game->m_AchieveMsgParent = notices;
    if (ui.clickManager) {
        // The handler holds a Ref instead of the bare pointer and tests it on each call, so a
        // backspace that arrives after the controller is gone does nothing.
        ui.clickManager->onBackspace.Add([g = engine::Ref<GameManagerVornel>(game)] {
            if (g) g->RemoveLastCharacter();
        });
    }

    // The advert facade (with the house interstitial's card, built ahead) and the meaning lookup's watch.
    scene.CreateGameObject("AdManager")->AddComponent<AdManager>();
    AdMediation::SetCardFactory(BuildHouseInterstitialCard);
    // Builds a card in this scene right away, while the line above only registers the same builder
    // with AdMediation.
    BuildHouseInterstitialCard(scene);
    scene.CreateGameObject("GetWordMeaning")->AddComponent<GetWordMeaning>();
    scene.CreateGameObject("TouchMgr")->AddComponent<TouchMgr>();
    return ui;
}
