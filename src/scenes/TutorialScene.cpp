/*
 * Builds the tutorial scene: a play field with a Tutorial component in place of a real game, plus
 * the widgets it drives. BuildTutorialScene gets the camera and UI from BuildPlayField, creates
 * the Tutorial, then fills its fields with the HUD, templates, parents, instruction line and start
 * panel. Control comes back through click handlers, which hold a Ref to the Tutorial and test it
 * before each call. The welcome banner stands apart: it gets no link to the Tutorial and moves by
 * its own component.
 */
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
#include "settings/Language.hpp"

using engine::Color;
using engine::Label;
using engine::RectTransform;
using engine::UIFactory;

namespace {

// Canvas units of the 540 x 960 reference screen, from the top: under the ticker and the notices, over the
// upper field, where the eye goes while letters fall.
constexpr float kInstructionFromTop = 300.0f;
// Measured down from the canvas top, so it is negated where it is used. At 196 the notices start
// 104 units above the instruction line's 300.
constexpr float kAchieveMsgFromTop = 196.0f;
// World units, added to the camera's orthographicSize: a size of 5 would put the spawn parent at y
// 5.7, just over the upper edge of the view.
constexpr float kSpawnAboveTop = 0.7f;
// The welcome banner's height (world units) and how fast it slides.
constexpr float kBannerY = -0.6f;
constexpr float kBannerSpeed = 9.0f;

// The instruction line, on a glass plate of its own; a typewriter reveals each new text.
Label* BuildInstructionLine(engine::Scene& s, engine::Canvas* canvas, const Theme& theme) {
    // Anchored to the middle of the canvas's top edge, so the negative y moves it down and the
    // distance from the top holds on taller screens.
    engine::Image* plate = Plate(s, canvas->transform(),
                                 {.name = "PlayActionMsg",
                                  .size = {400, 124},
                                  .pos = {0, -kInstructionFromTop},
                                  .color = theme.plate,
                                  .radius = 26,
                                  .outline = theme.edge,
                                  .outlineWidth = 2,
                                  .anchors = Anchors{{0.5f, 1}, {0.5f, 1}}});
    // The label is 20 units narrower and 8 lower than its plate, which keeps long text off the
    // rounded edge. Change both sizes together.
    Label* line = Text(s, plate->transform(),
                       {.name = "Text",
                        .size = {380, 116},
                        .font = theme.bold,
                        .fontSize = 40,
                        .color = theme.text,
                        .lineSpacing = 1.05f});
    auto* typewriter = line->gameObject()->AddComponent<kTypewriterEffect>();
    // At 30 characters a second, a 45-character instruction takes about 1.5 seconds, plus the
    // delay at new lines.
    typewriter->charsPerSecond = 30;
    typewriter->delayOnNewLine = 0.15f;
    // The caller gets the label, not the plate: the tutorial changes the words, and the typewriter
    // sits on this same object.
    return line;
}

// The start panel: a card over a dim layer, with the button that leaves for a real game.
engine::GameObject* BuildStartPanel(engine::Scene& s, engine::Transform* root, const Theme& theme, Tutorial* tutorial) {
    // The dim layer is the root of the whole panel: the card and its contents hang below it, so
    // switching this one object shows or hides everything.
    engine::Image* dim = DimLayer(s, root, "StartGamePanel", theme.cardDim);
    engine::Image* card = Plate(s, dim->transform(),
                                {.name = "Card",
                                 .size = {440, 420},
                                 .color = theme.card,
                                 .radius = 28,
                                 .outline = theme.edge,
                                 .outlineWidth = 2,
                                 .taps = true});
    card->gameObject()->AddComponent<TweenSceneObject>()->m_Time = 0.6f;
    // Positions below count from the card's centre, with y up. The card reaches from 210 to -210:
    // the title takes 180 to 120, the body 111 to -19 and the button -84 to -160. A taller body
    // text needs the button moved down or the card enlarged.
    engine::Transform* c = card->transform();
    Text(s, c,
         {.name = "Title",
          .text = Tr("Well done!"),
          .size = {380, 60},
          .pos = {0, 150},
          .font = theme.bold,
          .fontSize = 44,
          .color = theme.accent});
    Text(s, c,
         {.name = "Body",
          .text = Tr("Spell words from the falling letters.\nLonger words score more.\nKeep the pile below the top!"),
          .size = {390, 130},
          .pos = {0, 46},
          .font = theme.regular,
          .fontSize = 22,
          .color = theme.muted,
          .lineSpacing = 1.2f});
    engine::Button* start = Button(s, c,
                                   {.name = "StartGameButton",
                                    .text = Tr("Start Game"),
                                    .size = {340, 76},
                                    .pos = {0, -122},
                                    .color = theme.accent,
                                    .font = theme.bold,
                                    .fontSize = 32,
                                    .radius = 20});
    start->gameObject()->AddComponent<TwinRepeat>();
    // The handler captures a Ref instead of the raw pointer, so a click that comes after the
    // tutorial is destroyed does nothing.
    start->onClick.Add([t = engine::Ref<Tutorial>(tutorial)] {
        if (Tutorial* tut = t.Get()) tut->StartGame();
    });
    // Hidden until the returned object is activated, so the lesson starts with a clear field.
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

// "How to play" slides in over the field at the start, rests, and slides out.
void BuildWelcomeBanner(engine::Scene& s, const engine::Camera& cam, const Theme& theme) {
    // The banner rests where its object passes x 0.5: the picture sits half a unit left of the object, so it
    // rests in the middle. It starts and ends just outside the view.
    const float out = cam.viewWidth() / 2 + 2.2f;
    // The half unit cancels the picture's own offset, so the picture's centre starts at -out. It
    // is 3.6 wide, 1.8 to each side, and out adds 2.2 to half the view: its right edge starts 0.4
    // units outside the left side. The end position mirrors this. A wider plate needs a larger
    // margin than 2.2.
    const glm::vec3 start{-out + 0.5f, kBannerY, 0.0f};
    engine::GameObject* go = WorldObject(s, "WelcomeBanner", start);
    auto* banner = go->AddComponent<Notify_Achievement>();
    banner->startPos = start;
    banner->endPos = {out + 0.5f, kBannerY, 0.0f};
    banner->initialSpeed = kBannerSpeed;

    engine::GameObject* picture = WorldObject(s, "Picture", {-0.5f, 0.0f, -0.5f}, go->transform());
    auto* plate = picture->AddComponent<engine::ShapeRenderer>();
    plate->kind = engine::ShapeKind::RoundedBox;
    plate->size = {3.6f, 0.95f};
    plate->cornerRadius = 0.3f;
    plate->SetFillColor(theme.bannerPlate);
    plate->sortingLayer = 8;
    engine::GameObject* textGo = s.CreateGameObject("Text");
    textGo->transform()->SetParent(picture->transform(), false);
    auto* text = textGo->AddComponent<engine::TextMesh>();
    text->SetText(Tr("HOW TO PLAY"));
    text->font = "bold";
    text->characterSize = 0.42f;
    text->SetColor(theme.ink);
    // The words share the plate's layer and take a higher order within it, so they are drawn over
    // the plate rather than behind it.
    text->sortingLayer = 8;
    text->sortingOrder = 1;
}
}  // namespace

// Order matters here: the play field comes first because the rest uses its camera and widgets, and
// the Tutorial must exist before the start panel and the handlers that refer to it.
void BuildTutorialScene(engine::Scene& scene) {
    const Theme& theme = Theme::Newer();
    auto [cam, ui] = BuildPlayField(scene);
    scene.CreateGameObject("TouchMgr")->AddComponent<TouchMgr>();

    // The small box only serves as a parent that fixes where achievement messages appear; it draws
    // nothing itself.
    engine::RectTransform* notices = Box(scene, ui.canvas->transform(), "AchievementMsgs", {10, 10},
                                         {0, -kAchieveMsgFromTop}, Anchors{{0.5f, 1}, {0.5f, 1}});

    engine::GameObject* points =
        WorldObject(scene, "InstantiatePoints", {0.0f, cam->orthographicSize + kSpawnAboveTop, 0.0f});
    engine::GameObject* letters = scene.CreateGameObject("AlphabetContainer");

    // The tutorial writes the second HUD only: here it is the one on screen, the bars' own labels.
    auto* hud2 = ui.canvas->gameObject()->AddComponent<GameHUD2>();
    // Both HUD components now point at the same labels, so whatever either one writes shows in the
    // same place and the last write wins.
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
    tutorial->mPlayActionMsg = BuildInstructionLine(scene, ui.canvas, theme);
    // Parented to the menu manager's object, and built after the tutorial because the start button
    // keeps a Ref to it.
    tutorial->m_StartGamePanel = BuildStartPanel(scene, ui.m_MenuManager->transform(), theme, tutorial);

    // Enter is bound to the tutorial's own Enter; it carries no polled press state, so a word goes once.
    if (ui.enterButtonState) engine::Destroy(ui.enterButtonState);
    ui.enterButton->onClick.Add([t = engine::Ref<Tutorial>(tutorial)] {
        if (Tutorial* tut = t.Get()) tut->OnPressEnterButton2();
    });
    // The click manager may be absent; then backspace is left unbound and the rest of the scene is
    // built as usual.
    if (ui.clickManager) {
        ui.clickManager->onBackspace.Add([t = engine::Ref<Tutorial>(tutorial)] {
            if (t) t->RemoveLastCharacter();
        });
    }
    BuildWelcomeBanner(scene, *cam, theme);
    scene.CreateGameObject("GetWordMeaning")->AddComponent<GetWordMeaning>();
}
