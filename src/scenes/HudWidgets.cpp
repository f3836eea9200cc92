#include "scenes/SceneParts.hpp"
#include "scenes/HudWidgets.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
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
#include "gameplay/LossWarning.hpp"
#include "gameplay/PowerupTimer.hpp"
#include "gameplay/UIButtonState.hpp"
#include "notify/LerpDigitsTextEffect.hpp"
#include "notify/TweenOnChangeTextEffect.hpp"
#include "notify/TweenOnChangeTextEffectTMP.hpp"
#include "notify/TweenSceneObject.hpp"

using engine::Color;
using engine::Label;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIFactory;

namespace {
// The palette of the notification widgets: dark glass over the field, warm accents as the letters have.
constexpr Color kBar{0.07f, 0.08f, 0.14f, 0.88f};
constexpr Color kCard{0.12f, 0.14f, 0.22f, 1.0f};
constexpr Color kInset{0.04f, 0.05f, 0.09f, 0.92f};
constexpr Color kRows{1.0f, 1.0f, 1.0f, 0.045f};
constexpr Color kEdge{1.0f, 1.0f, 1.0f, 0.10f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color kAccent{0.98f, 0.62f, 0.20f, 1.0f};
constexpr Color kQuiet{0.26f, 0.30f, 0.42f, 1.0f};
constexpr Color kText{0.96f, 0.96f, 0.98f, 1.0f};
constexpr Color kMuted{0.62f, 0.66f, 0.78f, 1.0f};
constexpr Color kGold{1.0f, 0.79f, 0.24f, 1.0f};
constexpr Color kGoldEdge{0.72f, 0.45f, 0.0f, 1.0f};
constexpr Color kGood{0.45f, 0.87f, 0.55f, 1.0f};
constexpr Color kBad{0.97f, 0.47f, 0.45f, 1.0f};

// Canvas units of the 540 x 960 portrait reference screen.
constexpr float kTopBarHeight = 92;
constexpr float kBottomBarHeight = 112;
constexpr float kMargin = 16;
constexpr float kEnterWidth = 132;
constexpr float kButtonHeight = 64;
constexpr float kGap = 12;

// Below the notification canvases (100 and up), above the world.
constexpr int kHudOrder = 10;
constexpr int kMenuOrder = 50;



engine::Image* Panel(engine::Scene& s, engine::Transform* parent, const char* name, Color colour, glm::vec2 size,
                     glm::vec2 at, float radius) {
    engine::Image* img = UIFactory::CreateImage(s, parent, name, colour, size, at);
    img->cornerRadius = radius;
    img->SetRaycastTarget(false);
    return img;
}

engine::Button* MakeButton(engine::Scene& s, engine::Transform* parent, const char* name, const char* text,
                           glm::vec2 size, glm::vec2 at, Color colour) {
    return UIFactory::CreateButton(s, parent, name, text, size, at, colour);
}

// A hairline along one edge of a bar (top edge: y = 1, bottom edge: y = 0).
void EdgeLine(engine::Scene& s, engine::Transform* bar, float y) {
    engine::Image* line = Panel(s, bar, "Edge", kEdge, {0, 2}, {0, 0}, 0);
    RectTransform* rt = Rt(line);
    rt->SetAnchors({0, y}, {1, y});
    rt->SetPivot({0.5f, y});
    rt->SetSizeDelta({0, 2});
}

// A bar takes the taps that land on it, so a letter under the bar is never selected through it.
void BlockTaps(engine::Image* bar) {
    bar->SetRaycastTarget(true);
    auto* blocker = bar->gameObject()->AddComponent<engine::Button>();
    blocker->colors = {Color::White(), Color::White(), Color::White(), Color::White()};
    blocker->targetGraphic = bar;
}

template <class Fn>
void OnClick(engine::Button* b, InGameClickManager* click, Fn op) {
    b->onClick.Add([c = engine::Ref<InGameClickManager>(click), op] {
        if (InGameClickManager* m = c.Get()) (m->*op)();
    });
}

// A caption over a value, both aligned to one side of the block.
Label* CaptionedFigure(engine::Scene& s, engine::Transform* parent, const char* name, const char* caption,
                       glm::vec2 anchor, float x, TextAnchor align) {
    RectTransform* block = UIFactory::CreateWidget(s, parent, name, {150, 72});
    block->SetAnchors(anchor, anchor);
    block->SetAnchoredPosition({x, -4});
    Text(s, block, "Caption", caption, 15, kMuted, "bold", {150, 20}, {0, 20}, align);
    return Text(s, block, "Value", "0", 32, kText, "bold", {150, 40}, {0, -10}, align);
}

struct TopBar {
    Label* score = nullptr;
    Label* time = nullptr;
    Label* coins = nullptr;
    engine::Button* pause = nullptr;
};

TopBar BuildTopBar(engine::Scene& s, engine::Transform* root) {
    // Opaque: cubes waiting above the field never show through it.
    engine::Image* bar = Panel(s, root, "TopBar", kBar.WithAlpha(1.0f), {0, kTopBarHeight}, {0, 0}, 0);
    RectTransform* rt = Rt(bar);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, kTopBarHeight});
    EdgeLine(s, bar->transform(), 0);
    BlockTaps(bar);

    TopBar t;
    t.score =
        CaptionedFigure(s, bar->transform(), "Score", "SCORE", {0, 0.5f}, kMargin + 8 + 75, TextAnchor::MiddleLeft);
    t.time = CaptionedFigure(s, bar->transform(), "Time", "TIME", {0.5f, 0.5f}, 0, TextAnchor::MiddleCenter);
    // Coins fly to a quarter of the width right of the centre: the coin counter sits there.
    RectTransform* coins = UIFactory::CreateWidget(s, bar->transform(), "Coins", {150, 72});
    coins->SetAnchors({0.75f, 0.5f}, {0.75f, 0.5f});
    coins->SetAnchoredPosition({0, -4});
    // Left-aligned from x = -45: the caption, and under it the coin icon and the count.
    Text(s, coins, "Caption", "COINS", 15, kMuted, "bold", {110, 20}, {10, 20}, TextAnchor::MiddleLeft);
    engine::Image* disc = Panel(s, coins, "CoinIcon", kGold, {24, 24}, {-33, -10}, 12);
    disc->outlineColor = kGoldEdge;
    disc->outlineWidth = 2.5f;
    t.coins = Text(s, coins, "Value", "0", 32, kText, "bold", {110, 40}, {42, -10}, TextAnchor::MiddleLeft);

    engine::Button* pause = MakeButton(s, bar->transform(), "PauseButton", "", {56, 56}, {0, 0}, kQuiet);
    pause->navigation = engine::Selectable::Navigation::None;  // Escape pauses
    RectTransform* prt = Rt(pause);
    prt->SetAnchors({1, 0.5f}, {1, 0.5f});
    prt->SetAnchoredPosition({-(kMargin + 28), 0});
    static_cast<engine::Image*>(pause->targetGraphic.Get())->cornerRadius = 16;
    for (float x : {-7.0f, 7.0f}) Panel(s, pause->transform(), "Bar", kText, {8, 24}, {x, 0}, 2.5f);
    t.pause = pause;
    return t;
}

struct BottomBar {
    engine::GameObject* bar = nullptr;
    Label* word = nullptr;
    Label* placeholder = nullptr;
    engine::Button* backspace = nullptr;
    engine::Button* enter = nullptr;
};

BottomBar BuildBottomBar(engine::Scene& s, engine::Transform* root) {
    engine::Image* bar = Panel(s, root, "BottomBar", kBar, {0, kBottomBarHeight}, {0, 0}, 0);
    RectTransform* rt = Rt(bar);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, kBottomBarHeight});
    EdgeLine(s, bar->transform(), 1);
    BlockTaps(bar);

    BottomBar b;
    b.bar = bar->gameObject();
    // The word slot takes the width the two buttons leave.
    const float left = kMargin, right = kMargin + kEnterWidth + kGap + kButtonHeight + kGap;
    engine::Image* slot = Panel(s, bar->transform(), "WordSlot", kInset, {0, 68}, {0, 0}, 18);
    slot->outlineColor = kEdge;
    slot->outlineWidth = 2;
    RectTransform* srt = Rt(slot);
    srt->SetAnchors({0, 0.5f}, {1, 0.5f});
    srt->SetSizeDelta({-(left + right), 68});
    srt->SetAnchoredPosition({(left - right) / 2, 0});
    b.word = Text(s, slot->transform(), "Word", "", 34, kText, "bold", {0, 0}, {0, 0});
    Rt(b.word)->Stretch();
    Rt(b.word)->SetSizeDelta({-24, 0});
    b.placeholder = Text(s, slot->transform(), "Placeholder", "Tap letters to spell a word", 18, kMuted.WithAlpha(0.8f),
                         "regular", {0, 0}, {0, 0});
    Rt(b.placeholder)->Stretch();

    b.backspace = MakeButton(s, bar->transform(), "BackspaceButton", "\u232B", {kButtonHeight, kButtonHeight}, {0, 0},
                             kQuiet);
    Rt(b.backspace)->SetAnchors({1, 0.5f}, {1, 0.5f});
    Rt(b.backspace)->SetAnchoredPosition({-(kMargin + kEnterWidth + kGap + kButtonHeight / 2), 0});
    b.enter = MakeButton(s, bar->transform(), "EnterButton", "ENTER", {kEnterWidth, kButtonHeight}, {0, 0}, kAccent);
    Rt(b.enter)->SetAnchors({1, 0.5f}, {1, 0.5f});
    Rt(b.enter)->SetAnchoredPosition({-(kMargin + kEnterWidth / 2), 0});
    if (Label* l = b.enter->label()) l->SetFontSize(24);
    // In play the keys are the game's (Enter submits, Backspace takes back): focus never reaches the bar.
    b.backspace->navigation = b.enter->navigation = engine::Selectable::Navigation::None;
    return b;
}

// The warning of a pile that blocks the sensor rays: a red glow over the top bar and the top of the field,
// a line at the sensors' height (a tenth of the height below the top) and the seconds left under it.
void BuildLossWarning(engine::Scene& s, engine::Transform* root) {
    constexpr Color kAlarm{0.95f, 0.16f, 0.14f, 1.0f};
    constexpr float kSensorDepth = 96;  // one world unit of the ten the screen is high
    auto* warning = root->gameObject()->AddComponent<LossWarning>();
    engine::Image* band = Panel(s, root, "LossWarningBand", kAlarm.WithAlpha(0.05f), {0, 0}, {0, 0}, 0);
    band->useGradient = true;
    band->gradientTop = kAlarm.WithAlpha(0.4f);
    Rt(band)->SetAnchors({0, 1}, {1, 1});
    Rt(band)->SetPivot({0.5f, 1});
    Rt(band)->SetSizeDelta({0, kSensorDepth + 90});
    engine::Image* line = Panel(s, root, "LossWarningLine", kAlarm, {0, 4}, {0, 0}, 0);
    Rt(line)->SetAnchors({0, 1}, {1, 1});
    Rt(line)->SetPivot({0.5f, 0.5f});
    Rt(line)->SetSizeDelta({0, 4});
    Rt(line)->SetAnchoredPosition({0, -kSensorDepth});
    engine::Image* badge = Panel(s, root, "LossWarningBadge", Color{0.36f, 0.04f, 0.05f, 0.94f}, {250, 48}, {0, 0}, 24);
    badge->outlineColor = kAlarm;
    badge->outlineWidth = 3;
    Rt(badge)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rt(badge)->SetAnchoredPosition({0, -kSensorDepth - 38});
    Label* count = Text(s, badge->transform(), "LossWarningCount", "", 28, Color{1.0f, 0.93f, 0.9f, 1.0f}, "bold",
                        {240, 44}, {0, 0});
    warning->band = band;
    warning->line = line;
    warning->badge = badge;
    warning->count = count;
}

// The name and time left of each running time powerup, in a pill at the top left of the field, below
// where the loss warning's count shows.
void BuildPowerupTimer(engine::Scene& s, engine::Transform* root) {
    auto* timer = root->gameObject()->AddComponent<PowerupTimer>();
    engine::Image* badge = Panel(s, root, "PowerupTimer", kBar.WithAlpha(0.92f), {176, 38}, {0, 0}, 14);
    badge->outlineColor = kGood;
    badge->outlineWidth = 2;
    Rt(badge)->SetAnchors({0, 1}, {0, 1});
    Rt(badge)->SetPivot({0, 1});
    Rt(badge)->SetAnchoredPosition({kMargin, -(kTopBarHeight + 80)});
    Label* label = Text(s, badge->transform(), "Text", "", 18, kText, "bold", {0, 0}, {0, 0});
    Rt(label)->Stretch();
    timer->badge = badge;
    timer->label = label;
}

// The hidden twin of the HUD on the canvas kit: the same four figures, written but not shown.
GameHUD2* BuildHud2(engine::Scene& s) {
    engine::Canvas* canvas = UIFactory::CreateCanvas(s, "CanvasHUD", kHudOrder - 1);
    engine::Transform* root = canvas->transform();
    auto* hud = canvas->gameObject()->AddComponent<GameHUD2>();
    auto top = [&](const char* name, float x) {
        Label* l = Text(s, root, name, "", 28, kText, "bold", {160, 40}, {x, 0});
        Rt(l)->SetAnchors({0.5f, 1}, {0.5f, 1});
        Rt(l)->SetAnchoredPosition({x, -50});
        return l;
    };
    hud->m_Score = top("Score", -180);
    hud->m_TimeText = top("Time", 0);
    hud->m_Coins = top("Coins", 135);
    hud->m_SelectedWord = Text(s, root, "SelectedWord", "", 34, kText, "bold", {300, 60}, {0, -420});
    canvas->gameObject()->SetActive(false);
    return hud;
}

// A row of the figures table: a caption on the left, the value on the right.
Label* StatRow(engine::Scene& s, engine::Transform* rows, const char* caption, float y, Color valueColour) {
    RectTransform* row = UIFactory::CreateWidget(s, rows, caption, {340, 44}, {0, y});
    Text(s, row, "Caption", caption, 22, kMuted, "regular", {340, 44}, {0, 0}, TextAnchor::MiddleLeft);
    return Text(s, row, "Value", "0", 26, valueColour, "bold", {340, 44}, {0, 0}, TextAnchor::MiddleRight);
}

// A dim layer over the whole screen that swallows every tap, holding a centred card.
engine::Image* MenuCard(engine::Scene& s, engine::Transform* root, const char* name, glm::vec2 size,
                        engine::GameObject** menuRoot) {
    engine::Image* dim = UIFactory::CreateImage(s, root, name, kDim, {0, 0});
    Rt(dim)->Stretch();
    BlockTaps(dim);
    engine::Image* card = UIFactory::CreateImage(s, dim->transform(), "Card", kCard, size);
    card->cornerRadius = 28;
    card->outlineColor = kEdge;
    card->outlineWidth = 2;
    *menuRoot = dim->gameObject();
    return card;
}

InGamePauseMenuManager* BuildPauseMenu(engine::Scene& s, engine::Transform* root, InGameClickManager* click,
                                       engine::GameObject** menuRoot) {
    engine::Image* card = MenuCard(s, root, "PauseMenu", {440, 600}, menuRoot);
    engine::Transform* c = card->transform();
    Text(s, c, "Title", "Paused", 40, kText, "bold", {380, 56}, {0, 246});

    engine::Image* rows = Panel(s, c, "Figures", kRows, {380, 240}, {0, 72}, 18);
    auto* menu = (*menuRoot)->AddComponent<InGamePauseMenuManager>();
    menu->m_ScoreText = StatRow(s, rows->transform(), "Score", 88, kText);
    menu->m_CoinText = StatRow(s, rows->transform(), "Coins", 44, kGold);
    menu->m_TimeText = StatRow(s, rows->transform(), "Time", 0, kText);
    menu->m_CorrectWordsText = StatRow(s, rows->transform(), "Words accepted", -44, kGood);
    menu->m_IncorrectWordsText = StatRow(s, rows->transform(), "Words rejected", -88, kBad);

    OnClick(MakeButton(s, c, "ResumeButton", "Resume", {360, 64}, {0, -106}, kAccent), click,
            &InGameClickManager::ResumeGame);
    OnClick(MakeButton(s, c, "SaveButton", "Save", {174, 56}, {-93, -184}, kQuiet), click,
            &InGameClickManager::SaveGame);
    OnClick(MakeButton(s, c, "RestartButton", "Restart", {174, 56}, {93, -184}, kQuiet), click,
            &InGameClickManager::RestartGame);
    OnClick(MakeButton(s, c, "MainMenuButton", "Main Menu", {360, 56}, {0, -252}, kQuiet), click,
            &InGameClickManager::MainMenu);
    (*menuRoot)->SetActive(false);
    return menu;
}

InGameResultMenuManager* BuildResultMenu(engine::Scene& s, engine::Transform* root, InGameClickManager* click,
                                         engine::GameObject** menuRoot) {
    engine::Image* card = MenuCard(s, root, "ResultMenu", {440, 680}, menuRoot);
    engine::Transform* c = card->transform();
    Text(s, c, "Title", "Game Over", 44, kAccent, "bold", {380, 60}, {0, 290})
        ->gameObject()->AddComponent<TweenSceneObject>()->m_Time = 0.8f;

    auto* menu = (*menuRoot)->AddComponent<InGameResultMenuManager>();
    Text(s, c, "ScoreCaption", "SCORE", 18, kMuted, "bold", {380, 24}, {0, 228});
    menu->m_ScoreText = Text(s, c, "Score", "0", 68, kText, "bold", {380, 80}, {0, 172});
    menu->m_ScoreText->gameObject()->AddComponent<LerpDigitsTextEffect>();
    menu->m_BestScoreText = Text(s, c, "BestScore", "Best 0", 22, kMuted, "bold", {380, 28}, {0, 114});
    menu->m_NewBestText = Text(s, c, "NewBest", "New best!", 26, kGold, "bold", {380, 32}, {0, 82});
    menu->m_NewBestText->gameObject()->SetActive(false);

    engine::Image* rows = Panel(s, c, "Figures", kRows, {380, 196}, {0, -46}, 18);
    menu->m_CoinText = StatRow(s, rows->transform(), "Coins", 66, kGold);
    menu->m_TimeText = StatRow(s, rows->transform(), "Time", 22, kText);
    menu->m_CorrectWordsText = StatRow(s, rows->transform(), "Words accepted", -22, kGood);
    menu->m_IncorrectWordsText = StatRow(s, rows->transform(), "Words rejected", -66, kBad);

    OnClick(MakeButton(s, c, "RestartButton", "Restart", {360, 64}, {0, -194}, kAccent), click,
            &InGameClickManager::RestartGame);
    OnClick(MakeButton(s, c, "MainMenuButton", "Main Menu", {360, 56}, {0, -264}, kQuiet), click,
            &InGameClickManager::MainMenu);
    (*menuRoot)->SetActive(false);
    return menu;
}
}  // namespace

GameUI BuildGameUI(engine::Scene& scene) {
    GameUI ui;
    if (!scene.FindObjectOfType<engine::EventSystem>(true)) UIFactory::CreateEventSystem(scene);

    auto* click = scene.CreateGameObject("InGameClickManager")->AddComponent<InGameClickManager>();
    ui.clickManager = click;

    // The HUD on the widget kit shows every figure; its canvas-kit twin stays hidden, so none shows twice.
    engine::Canvas* hudCanvas = UIFactory::CreateCanvas(scene, "HUD", kHudOrder);
    engine::Transform* hudRoot = hudCanvas->transform();
    auto* hud = hudCanvas->gameObject()->AddComponent<GameHUD>();
    TopBar top = BuildTopBar(scene, hudRoot);
    BottomBar bottom = BuildBottomBar(scene, hudRoot);
    BuildLossWarning(scene, hudRoot);
    BuildPowerupTimer(scene, hudRoot);
    hud->uilabel_Score = top.score;
    hud->uilabel_Time = top.time;
    hud->uilabel_Coin = top.coins;
    hud->uilabel_SelectedWord = bottom.word;
    hud->uiBtn_Enter = bottom.enter;
    hud->wordPlaceholder = bottom.placeholder;
    hud->wordFontSize = bottom.word->fontSize();
    // A new score flashes gold, a new letter of the word flashes in the accent colour; both bounce.
    top.score->gameObject()->AddComponent<TweenOnChangeTextEffect>()->highlightColor = kGold;
    bottom.word->gameObject()->AddComponent<TweenOnChangeTextEffectTMP>()->highlightColor = kAccent;
    // The controller polls Enter's press state; the button gets no click binding, so a word is sent once.
    ui.enterButtonState = bottom.enter->gameObject()->AddComponent<UIButtonState>();
    OnClick(top.pause, click, &InGameClickManager::PauseGame);
    OnClick(bottom.backspace, click, &InGameClickManager::OnBackspacePressed);
    ui.gameHUD = hud;
    ui.canvas = hudCanvas;
    ui.bottomBar = bottom.bar;
    ui.pauseButton = top.pause;
    ui.enterButton = bottom.enter;
    ui.backspaceButton = bottom.backspace;

    ui.m_GameHUD2 = BuildHud2(scene);

    engine::Canvas* menuCanvas = UIFactory::CreateCanvas(scene, "InGameMenus", kMenuOrder);
    auto* menus = menuCanvas->gameObject()->AddComponent<InGameMenuManager2>();
    engine::GameObject* pauseRoot = nullptr;
    engine::GameObject* resultRoot = nullptr;
    ui.pauseMenu = BuildPauseMenu(scene, menuCanvas->transform(), click, &pauseRoot);
    ui.resultMenu = BuildResultMenu(scene, menuCanvas->transform(), click, &resultRoot);
    menus->m_HUDMenu = hudCanvas->gameObject();
    menus->m_PauseMenu = pauseRoot;
    menus->m_ResultMenu = resultRoot;
    click->m_MenuManager = menus;
    ui.m_MenuManager = menus;
    return ui;
}
