#include "scenes/TutorialScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/GameHUD.hpp"
#include "gameplay/GameHUD2.hpp"
#include "gameplay/InGameClickManager.hpp"
#include "gameplay/InGameMenuManager2.hpp"
#include "gameplay/InGamePauseMenuManager.hpp"
#include "gameplay/InGameResultMenuManager.hpp"
#include "gameplay/Tutorial.hpp"
#include "gameplay/UIButtonState.hpp"
#include "input/TouchMgr.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "menus/SetUIActiveScreen.hpp"
#include "notify/Notify_Achievement.hpp"
#include "notify/TweenSceneObject.hpp"
#include "notify/TwinRepeat.hpp"
#include "notify/UINotificationMgr.hpp"
#include "notify/kTypewriterEffect.hpp"
#include "online/GetWordMeaning.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/GameTemplates.hpp"
#include "scenes/HudWidgets.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/SceneParts.hpp"
#include "scenes/WorldTemplates.hpp"

using engine::Color;
using engine::Label;
using engine::RectTransform;
using engine::UIFactory;

namespace {
constexpr Color kCard{0.12f, 0.14f, 0.22f, 1.0f};
constexpr Color kEdge{1.0f, 1.0f, 1.0f, 0.10f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kAccent{0.98f, 0.62f, 0.20f, 1.0f};
constexpr Color kText{0.96f, 0.96f, 0.98f, 1.0f};
constexpr Color kMuted{0.62f, 0.66f, 0.78f, 1.0f};
constexpr Color kGlass{0.07f, 0.08f, 0.14f, 0.72f};

// Canvas units of the 540 x 960 reference screen, from the top: under the ticker and the notices, over the
// upper field, where the eye goes while letters fall.
constexpr float kInstructionFromTop = 300.0f;
constexpr float kAchieveMsgFromTop = 196.0f;
constexpr float kSpawnAboveTop = 0.7f;
// The welcome banner's height (world units) and how fast it slides.
constexpr float kBannerY = -0.6f;
constexpr float kBannerSpeed = 9.0f;



// The instruction line, on a glass plate of its own; a typewriter reveals each new text.
Label* BuildInstructionLine(engine::Scene& s, engine::Canvas* canvas) {
    engine::Image* plate = UIFactory::CreateImage(s, canvas->transform(), "PlayActionMsg", kGlass, {400, 124});
    plate->cornerRadius = 26;
    plate->outlineColor = kEdge;
    plate->outlineWidth = 2;
    plate->SetRaycastTarget(false);
    Rt(plate)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rt(plate)->SetAnchoredPosition({0, -kInstructionFromTop});
    Label* line = Text(s, plate->transform(), "Text", "", 40, kText, "bold", {380, 116}, {0, 0});
    line->lineSpacing = 1.05f;
    auto* typewriter = line->gameObject()->AddComponent<kTypewriterEffect>();
    typewriter->charsPerSecond = 30;
    typewriter->delayOnNewLine = 0.15f;
    return line;
}

// The start panel: a card over a dim layer, with the button that leaves for a real game.
engine::GameObject* BuildStartPanel(engine::Scene& s, engine::Transform* root, Tutorial* tutorial) {
    engine::Image* dim = UIFactory::CreateImage(s, root, "StartGamePanel", kDim, {0, 0});
    Rt(dim)->Stretch();
    dim->SetRaycastTarget(true);
    auto* blocker = dim->gameObject()->AddComponent<engine::Button>();
    blocker->colors = {Color::White(), Color::White(), Color::White(), Color::White()};
    blocker->targetGraphic = dim;

    engine::Image* card = UIFactory::CreateImage(s, dim->transform(), "Card", kCard, {440, 420});
    card->cornerRadius = 28;
    card->outlineColor = kEdge;
    card->outlineWidth = 2;
    card->gameObject()->AddComponent<TweenSceneObject>()->m_Time = 0.6f;
    engine::Transform* c = card->transform();
    Text(s, c, "Title", "Well done!", 44, kAccent, "bold", {380, 60}, {0, 150});
    Label* body = Text(s, c, "Body", "Spell words from the falling letters.\nLonger words score more.\nKeep the pile below the top!",
                       22, kMuted, "regular", {390, 130}, {0, 46});
    body->lineSpacing = 1.2f;
    engine::Button* start = UIFactory::CreateButton(s, c, "StartGameButton", "Start Game", {340, 76}, {0, -122}, kAccent);
    static_cast<engine::Image*>(start->targetGraphic.Get())->cornerRadius = 20;
    if (Label* l = start->label()) {
        l->SetFontSize(32);
        l->font = "bold";
    }
    start->gameObject()->AddComponent<TwinRepeat>();
    start->onClick.Add([t = engine::Ref<Tutorial>(tutorial)] {
        if (Tutorial* tut = t.Get()) tut->StartGame();
    });
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

// "How to play" slides in over the field at the start, rests, and slides out.
void BuildWelcomeBanner(engine::Scene& s, const engine::Camera& cam) {
    engine::GameObject* go = s.CreateGameObject("WelcomeBanner");
    auto* banner = go->AddComponent<Notify_Achievement>();
    // The banner rests where its object passes x 0.5: the picture sits half a unit left of the object, so it
    // rests in the middle. It starts and ends just outside the view.
    const float out = cam.viewWidth() / 2 + 2.2f;
    banner->startPos = {-out + 0.5f, kBannerY, 0.0f};
    banner->endPos = {out + 0.5f, kBannerY, 0.0f};
    banner->initialSpeed = kBannerSpeed;
    go->transform()->localPosition = banner->startPos;

    engine::GameObject* picture = s.CreateGameObject("Picture");
    picture->transform()->SetParent(go->transform(), false);
    picture->transform()->localPosition = {-0.5f, 0.0f, -0.5f};
    auto* plate = picture->AddComponent<engine::ShapeRenderer>();
    plate->kind = engine::ShapeKind::RoundedBox;
    plate->size = {3.6f, 0.95f};
    plate->cornerRadius = 0.3f;
    plate->fillColor = Color{0.98f, 0.62f, 0.20f, 0.95f};
    plate->sortingLayer = 8;
    engine::GameObject* textGo = s.CreateGameObject("Text");
    textGo->transform()->SetParent(picture->transform(), false);
    auto* text = textGo->AddComponent<engine::TextMesh>();
    text->text = "HOW TO PLAY";
    text->font = "bold";
    text->characterSize = 0.42f;
    text->color = Color{0.16f, 0.10f, 0.02f, 1.0f};
    text->sortingLayer = 8;
    text->sortingOrder = 1;
}
}  // namespace

void BuildTutorialScene(engine::Scene& scene) {
    auto [cam, ui] = BuildPlayField(scene);
    scene.CreateGameObject("TouchMgr")->AddComponent<TouchMgr>();

    engine::RectTransform* notices =
        UIFactory::CreateWidget(scene, ui.canvas->transform(), "AchievementMsgs", {10, 10});
    notices->SetAnchors({0.5f, 1}, {0.5f, 1});
    notices->SetAnchoredPosition({0, -kAchieveMsgFromTop});

    engine::GameObject* points = scene.CreateGameObject("InstantiatePoints");
    points->transform()->localPosition = {0.0f, cam->orthographicSize + kSpawnAboveTop, 0.0f};
    engine::GameObject* letters = scene.CreateGameObject("AlphabetContainer");

    // The tutorial writes the second HUD only: here it is the one on screen, the bars' own labels.
    auto* hud2 = ui.canvas->gameObject()->AddComponent<GameHUD2>();
    hud2->m_Score = ui.gameHUD->uilabel_Score;
    hud2->m_TimeText = ui.gameHUD->uilabel_Time;
    hud2->m_Coins = ui.gameHUD->uilabel_Coin;
    hud2->m_SelectedWord = ui.gameHUD->uilabel_SelectedWord;

    auto* tutorial = scene.CreateGameObject("Tutorial")->AddComponent<Tutorial>();
    tutorial->textResource_Dictionary = WordListResource();
    tutorial->m_MenuManager = ui.m_MenuManager;
    tutorial->gameHUD = ui.gameHUD;
    tutorial->m_GameHUD2 = hud2;
    tutorial->m_PointInstitaiteParent = points->transform();
    tutorial->m_AlphabetContainer = letters->transform();
    tutorial->template_Alphabet = MakeAlphabetTemplate();
    tutorial->template_Point = MakePointTemplate();
    tutorial->template_Explosion = MakeExplosionTemplate();
    tutorial->template_AchieveMsg = MakeAchieveMsgTemplate();
    tutorial->m_AchieveMsgParent = notices;
    tutorial->mPlayActionMsg = BuildInstructionLine(scene, ui.canvas);
    tutorial->m_StartGamePanel = BuildStartPanel(scene, ui.m_MenuManager->transform(), tutorial);

    // Enter is bound to the tutorial's own Enter; it carries no polled press state, so a word goes once.
    if (ui.enterButtonState) engine::Destroy(ui.enterButtonState);
    ui.enterButton->onClick.Add([t = engine::Ref<Tutorial>(tutorial)] {
        if (Tutorial* tut = t.Get()) tut->OnPressEnterButton2();
    });
    if (ui.clickManager) {
        ui.clickManager->onBackspace.Add([t = engine::Ref<Tutorial>(tutorial)] {
            if (t) t->RemoveLastCharacter();
        });
    }
    BuildWelcomeBanner(scene, *cam);
    scene.CreateGameObject("GetWordMeaning")->AddComponent<GetWordMeaning>();
}
