#include "scenes/HudWidgets.hpp"

#include <algorithm>
#include <cmath>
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
#include "notify/SoundCaptions.hpp"
#include "notify/LerpDigitsTextEffect.hpp"
#include "notify/TweenOnChangeTextEffect.hpp"
#include "notify/TweenOnChangeTextEffectTMP.hpp"
#include "notify/TweenSceneObject.hpp"
#include "persistence/LookPrefs.hpp"
#include "scenes/MenuPanels.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/SceneParts.hpp"
#include "settings/Language.hpp"

using engine::Color;
using engine::Label;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIFactory;

namespace {
// Below the notification canvases (100 and up), above the world.
constexpr int kHudOrder = 10;
constexpr int kMenuOrder = 50;

// A hairline along one edge of a bar (top edge: y = 1, bottom edge: y = 0).
void EdgeLine(engine::Scene& s, engine::Transform* bar, const Theme& theme, float y) {
    Plate(s, bar,
          {.name = "Edge",
           .size = {0, 2},
           .color = theme.edge,
           .anchors = Anchors{{0, y}, {1, y}},
           .pivot = glm::vec2(0.5f, y)});
}

// A bar takes the taps that land on it, so a letter under the bar is never selected through it.
void BlockTaps(engine::Image* bar) {
    bar->SetRaycastTarget(true);
    auto* blocker = bar->gameObject()->AddComponent<engine::Button>();
    blocker->SetColors({Color::White(), Color::White(), Color::White(), Color::White()});
    blocker->targetGraphic = bar;
}

template <class Fn>
void OnClick(engine::Button* b, InGameClickManager* click, Fn op) {
    b->onClick.Add([c = engine::Ref<InGameClickManager>(click), op] {
        if (InGameClickManager* m = c.Get()) (m->*op)();
    });
}

// A figure block of the top bar sits this far below the bar's middle; the bar's pause button is square.
constexpr float kFigureBlockY = -4;
constexpr float kPauseSize = 56;

// Larger text: a caption and the figure under it would run into each other, so the pair is stacked
// inside the bar with a little room between them, moved from the 100 % place only as far as the bar
// needs. Where the bar is too low for both, the figure gives up some of its growth, never shrinking
// below its 100 % size. At 100 % the builders' own places stand.
void StackInBar(Label* caption, Label* value, engine::Transform* icon, float barHeight) {
    const float k = Label::TextScale();
    if (k <= 1.0f) return;
    constexpr float kGap = 3, kMargin = 2, kEdge = 2;
    const float top = barHeight / 2 - kMargin - kFigureBlockY;
    const float bottom = -barHeight / 2 + kEdge + kMargin - kFigureBlockY;
    const float hc = caption->preferredHeight();
    const int base = value->fontSize();
    while (hc + kGap + value->preferredHeight() > top - bottom &&
           std::lround(static_cast<float>(value->fontSize() - 1) * k) >= base)
        value->SetFontSize(value->fontSize() - 1);
    const float hv = value->preferredHeight();
    const float pair = hc + kGap + hv;
    const float centre = pair >= top - bottom ? (top + bottom) / 2 : std::clamp(0.0f, bottom + pair / 2, top - pair / 2);
    auto place = [](engine::Transform* t, float y, float h) {
        auto* rt = static_cast<RectTransform*>(t);
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
        if (h > 0) rt->SetSizeDelta({rt->sizeDelta().x, std::max(rt->sizeDelta().y, h)});
    };
    place(caption->transform(), centre + pair / 2 - hc / 2, hc);
    place(value->transform(), centre - pair / 2 + hv / 2, hv);
    if (icon) place(icon, centre - pair / 2 + hv / 2, 0);
}

// A caption over a value, both aligned to one side of the block.
Label* CaptionedFigure(engine::Scene& s, engine::Transform* parent, const Theme& theme, const char* name,
                       const char* caption, glm::vec2 anchor, float x, TextAnchor align,
                       Label** captionOut = nullptr) {
    RectTransform* block = Box(s, parent, name, {150, 72}, {x, kFigureBlockY}, Anchors{anchor, anchor});
    Label* captionLabel = Text(s, block,
         {.name = "Caption",
          .text = caption,
          .size = {150, 20},
          .pos = {0, 20},
          .font = theme.bold,
          .fontSize = 15,
          .color = theme.muted,
          .align = align});
    if (captionOut) *captionOut = captionLabel;
    Label* value = Text(s, block,
                        {.name = "Value",
                         .text = "0",
                         .size = {150, 40},
                         .pos = {0, -10},
                         .font = theme.bold,
                         .fontSize = 32,
                         .color = theme.text,
                         .align = align});
    StackInBar(captionLabel, value, nullptr, theme.topBarHeight);
    return value;
}

struct TopBar {
    Label* score = nullptr;
    Label* time = nullptr;
    Label* timeCaption = nullptr;
    Label* coins = nullptr;
    engine::Button* pause = nullptr;
};

TopBar BuildTopBar(engine::Scene& s, engine::Transform* root, const Theme& theme) {
    engine::Image* bar = Plate(s, root,
                               {.name = "TopBar",
                                .size = {0, theme.topBarHeight},
                                .color = theme.topBar,
                                .anchors = Anchors{{0, 1}, {1, 1}},
                                .pivot = glm::vec2(0.5f, 1)});
    EdgeLine(s, bar->transform(), theme, 0);
    BlockTaps(bar);

    TopBar t;
    t.score = CaptionedFigure(s, bar->transform(), theme, "Score", Tr("SCORE"), {0, 0.5f}, theme.margin + 8 + 75,
                              TextAnchor::MiddleLeft);
    t.time = CaptionedFigure(s, bar->transform(), theme, "Time", Tr(GameHUD::kTimeCaption), {0.5f, 0.5f}, 0,
                             TextAnchor::MiddleCenter, &t.timeCaption);
    // Coins fly to a quarter of the width right of the centre: the coin counter sits there.
    RectTransform* coins =
        Box(s, bar->transform(), "Coins", {150, 72}, {0, kFigureBlockY}, Anchors{{0.75f, 0.5f}, {0.75f, 0.5f}});
    // Left-aligned from x = -45: the caption, and under it the coin icon and the count.
    Label* coinsCaption = Text(s, coins,
         {.name = "Caption",
          .text = Tr("COINS"),
          .size = {110, 20},
          .pos = {10, 20},
          .font = theme.bold,
          .fontSize = 15,
          .color = theme.muted,
          .align = TextAnchor::MiddleLeft});
    engine::Image* coinIcon = Plate(s, coins,
          {.name = "CoinIcon",
           .size = {24, 24},
           .pos = {-33, -10},
           .color = theme.gold,
           .radius = 12,
           .outline = theme.coinEdge,
           .outlineWidth = 2.5f});
    t.coins = Text(s, coins,
                   {.name = "Value",
                    .text = "0",
                    .size = {110, 40},
                    .pos = {42, -10},
                    .font = theme.bold,
                    .fontSize = 32,
                    .color = theme.text,
                    .align = TextAnchor::MiddleLeft});
    StackInBar(coinsCaption, t.coins, coinIcon->transform(), theme.topBarHeight);
    {
        // The block (and the caption and count in it) ends short of the pause button at any width of the
        // bar, with the left edges it always had: a long count or a larger text shrinks there instead of
        // running under the button.
        const float clear = theme.margin + kPauseSize + 8;
        coins->SetAnchors({0.75f, 0.5f}, {1, 0.5f});
        coins->SetPivot({0, 0.5f});
        coins->SetAnchoredPosition({-75, kFigureBlockY});
        coins->SetSizeDelta({75 - clear, 72});
        auto fromLeft = [](engine::Transform* line, float left) {
            auto* rt = static_cast<RectTransform*>(line);
            rt->SetAnchors({0, 0.5f}, {1, 0.5f});
            rt->SetAnchoredPosition({left / 2, rt->anchoredPosition().y});
            rt->SetSizeDelta({-left, rt->sizeDelta().y});
        };
        fromLeft(coinsCaption->transform(), 30);
        fromLeft(t.coins->transform(), 62);
        auto* icon = static_cast<RectTransform*>(coinIcon->transform());
        icon->SetAnchors({0, 0.5f}, {0, 0.5f});
        icon->SetAnchoredPosition({42, icon->anchoredPosition().y});
    }

    // Escape pauses: the button takes no focus.
    t.pause = Button(s, bar->transform(),
                     {.name = "PauseButton",
                      .size = {kPauseSize, kPauseSize},
                      .pos = {-(theme.margin + kPauseSize / 2), 0},
                      .color = theme.quiet,
                      .radius = 16,
                      .anchors = Anchors{{1, 0.5f}, {1, 0.5f}},
                      .focusable = false});
    for (float x : {-7.0f, 7.0f})
        Plate(s, t.pause->transform(),
              {.name = "Bar", .size = {8, 24}, .pos = {x, 0}, .color = theme.text, .radius = 2.5f});
    return t;
}

struct BottomBar {
    engine::GameObject* bar = nullptr;
    Label* word = nullptr;
    Label* placeholder = nullptr;
    engine::Button* backspace = nullptr;
    engine::Button* enter = nullptr;
};

BottomBar BuildBottomBar(engine::Scene& s, engine::Transform* root, const Theme& theme) {
    engine::Image* bar = Plate(s, root,
                               {.name = "BottomBar",
                                .size = {0, theme.bottomBarHeight},
                                .color = theme.bar,
                                .anchors = Anchors{{0, 0}, {1, 0}},
                                .pivot = glm::vec2(0.5f, 0)});
    EdgeLine(s, bar->transform(), theme, 1);
    BlockTaps(bar);

    BottomBar b;
    b.bar = bar->gameObject();
    // The word slot takes the width the two buttons leave.
    const float left = theme.margin;
    const float right = theme.margin + theme.enterWidth + theme.gap + theme.buttonHeight + theme.gap;
    engine::Image* slot = Plate(s, bar->transform(),
                                {.name = "WordSlot",
                                 .size = {-(left + right), 68},
                                 .pos = {(left - right) / 2, 0},
                                 .color = theme.inset,
                                 .radius = 18,
                                 .outline = theme.edge,
                                 .outlineWidth = 2,
                                 .anchors = Anchors{{0, 0.5f}, {1, 0.5f}}});
    b.word = Text(
        s, slot->transform(),
        {.name = "Word", .size = {-24, 0}, .font = theme.bold, .fontSize = 34, .color = theme.text, .stretch = true});
    b.placeholder = Text(s, slot->transform(),
                         {.name = "Placeholder",
                          .text = Tr("Tap letters to spell a word"),
                          .size = {0, 0},
                          .font = theme.regular,
                          .fontSize = 18,
                          .color = theme.muted.WithAlpha(0.8f),
                          .stretch = true});

    // In play the keys are the game's (Enter submits, Backspace takes back): focus never reaches the bar.
    const float h = theme.buttonHeight;
    b.backspace = Button(s, bar->transform(),
                         {.name = "BackspaceButton",
                          .text = "\u232B",
                          .size = {h, h},
                          .pos = {-(theme.margin + theme.enterWidth + theme.gap + h / 2), 0},
                          .color = theme.quiet,
                          .anchors = Anchors{{1, 0.5f}, {1, 0.5f}},
                          .focusable = false});
    b.enter = Button(s, bar->transform(),
                     {.name = "EnterButton",
                      .text = Tr("ENTER"),
                      .size = {theme.enterWidth, h},
                      .pos = {-(theme.margin + theme.enterWidth / 2), 0},
                      .color = theme.accent,
                      .fontSize = 24,
                      .anchors = Anchors{{1, 0.5f}, {1, 0.5f}},
                      .focusable = false});
    return b;
}

// The warning of a pile that blocks the sensor rays: a red glow over the top bar and the top of the field,
// a line at the sensors' height (a tenth of the height below the top) and the seconds left under it.
void BuildLossWarning(engine::Scene& s, engine::Transform* root, const Theme& theme) {
    constexpr float kSensorDepth = 96;  // one world unit of the ten the screen is high
    auto* warning = root->gameObject()->AddComponent<LossWarning>();
    const Anchors top{{0, 1}, {1, 1}};
    engine::Image* band = Plate(s, root,
                                {.name = "LossWarningBand",
                                 .size = {0, kSensorDepth + 90},
                                 .color = theme.alarm.WithAlpha(0.05f),
                                 .gradientTop = theme.alarm.WithAlpha(0.4f),
                                 .anchors = top,
                                 .pivot = glm::vec2(0.5f, 1)});
    engine::Image* line = Plate(s, root,
                                {.name = "LossWarningLine",
                                 .size = {0, 4},
                                 .pos = {0, -kSensorDepth},
                                 .color = theme.alarm,
                                 .anchors = top,
                                 .pivot = glm::vec2(0.5f, 0.5f)});
    engine::Image* badge = Plate(s, root,
                                 {.name = "LossWarningBadge",
                                  .size = {250, 48},
                                  .pos = {0, -kSensorDepth - 38},
                                  .color = theme.alarmBadge,
                                  .radius = 24,
                                  .outline = theme.alarm,
                                  .outlineWidth = 3,
                                  .anchors = Anchors{{0.5f, 1}, {0.5f, 1}}});
    Label* count = Text(
        s, badge->transform(),
        {.name = "LossWarningCount", .size = {240, 44}, .font = theme.bold, .fontSize = 28, .color = theme.alarmText});
    warning->band = band;
    warning->line = line;
    warning->badge = badge;
    warning->count = count;
}

// The name and time left of each running time powerup, in a pill at the top left of the field, below
// where the loss warning's count shows.
void BuildPowerupTimer(engine::Scene& s, engine::Transform* root, const Theme& theme) {
    auto* timer = root->gameObject()->AddComponent<PowerupTimer>();
    engine::Image* badge = Plate(s, root,
                                 {.name = "PowerupTimer",
                                  .size = {176, 38},
                                  .pos = {theme.margin, -(theme.topBarHeight + 80)},
                                  .color = theme.badge,
                                  .radius = 14,
                                  .outline = theme.good,
                                  .outlineWidth = 2,
                                  .anchors = Anchors{{0, 1}, {0, 1}},
                                  .pivot = glm::vec2(0, 1)});
    Label* label = Text(
        s, badge->transform(),
        {.name = "Text", .size = {0, 0}, .font = theme.bold, .fontSize = 18, .color = theme.text, .stretch = true});
    timer->badge = badge;
    timer->label = label;
}

// The hidden twin of the HUD on the canvas kit: the same four figures, written but not shown.
GameHUD2* BuildHud2(engine::Scene& s, const Theme& theme) {
    engine::Canvas* canvas = UIFactory::CreateCanvas(s, "CanvasHUD", kHudOrder - 1);
    engine::Transform* root = canvas->transform();
    auto* hud = canvas->gameObject()->AddComponent<GameHUD2>();
    auto top = [&](const char* name, float x) {
        return Text(s, root,
                    {.name = name,
                     .size = {160, 40},
                     .pos = {x, -50},
                     .font = theme.bold,
                     .fontSize = 28,
                     .color = theme.text,
                     .anchors = Anchors{{0.5f, 1}, {0.5f, 1}}});
    };
    hud->m_Score = top("Score", -180);
    hud->m_TimeText = top("Time", 0);
    hud->m_Coins = top("Coins", 135);
    hud->m_SelectedWord = Text(s, root,
                               {.name = "SelectedWord",
                                .size = {300, 60},
                                .pos = {0, -420},
                                .font = theme.bold,
                                .fontSize = 34,
                                .color = theme.text});
    canvas->gameObject()->SetActive(false);
    return hud;
}

// A dim layer over the whole screen that swallows every tap, holding a centred card.
engine::Image* MenuCard(engine::Scene& s, engine::Transform* root, const Theme& theme, const char* name, glm::vec2 size,
                        engine::GameObject** menuRoot) {
    engine::Image* dim = DimLayer(s, root, name, theme.cardDim);
    engine::Image* card = Plate(s, dim->transform(),
                                {.name = "Card",
                                 .size = size,
                                 .color = theme.card,
                                 .radius = 28,
                                 .outline = theme.edge,
                                 .outlineWidth = 2,
                                 .taps = true});
    *menuRoot = dim->gameObject();
    return card;
}

// The cards under a larger text: each box grows by its lines' growth (a line is about 1.17 of its font
// size), the rows step with their figures, and the cards widen to at most 500 at the largest size.
struct CardScale {
    float k = std::max(1.0f, Theme::TextScale());
    float wide = (k - 1) / (LookPrefs::kMaxTextScale - 1);  // 0 at 100 %, 1 at the largest size
    float Grown(float box, int fontSize, float lines = 1) const {
        return box + 1.17f * static_cast<float>(fontSize) * lines * (k - 1);
    }
};
// Room kept for a card row's value, in ems: six digits or "3:25:45"; a count of words, five digits.
constexpr float kCardValueRoom = 4.4f, kCardCountRoom = 3.6f;

// Row i of a card's figure plate, counted from its top; `row` is a row's size.
Label* CardFigure(engine::Scene& s, engine::Image* plate, const Theme& theme, glm::vec2 row, float plateH,
                  const char* caption, int i, Color value, float room) {
    return FigureRow(s, plate->transform(), theme,
                     {.caption = caption,
                      .size = row,
                      .pos = {0, plateH / 2 - 10 - row.y / 2 - static_cast<float>(i) * row.y},
                      .valueSize = 26,
                      .value = value,
                      .valueRoom = room});
}

InGamePauseMenuManager* BuildPauseMenu(engine::Scene& s, engine::Transform* root, const Theme& theme,
                                       InGameClickManager* click, engine::GameObject** menuRoot) {
    // From the top: the title, the figures' plate, Resume, Save and Restart, Main Menu.
    const CardScale z;
    const float titleH = z.Grown(56, 40), step = z.Grown(44, 26), plateH = 5 * step + 20;
    const float top = (304 + titleH + plateH) / 2, w = 60 * z.wide, row = 340 + 80 * z.wide;
    const float resumeY = top - 78 - titleH - plateH - 32;
    engine::Image* card = MenuCard(s, root, theme, "PauseMenu", {440 + w, 2 * top}, menuRoot);
    // Save's toast rests below the centre: a taller card rises to keep Main Menu clear of it.
    const float toastTop = kToastRestY + 14.4f + 14 * z.k;
    static_cast<engine::RectTransform*>(card->transform())->SetAnchoredPosition({0, std::max(0.0f, toastTop - 8 + top)});
    engine::Transform* c = card->transform();
    Text(s, c,
         {.name = "Title",
          .text = Tr("Paused"),
          .size = {380 + 80 * z.wide, titleH},
          .pos = {0, top - 26 - titleH / 2},
          .font = theme.bold,
          .fontSize = 40,
          .color = theme.text});

    engine::Image* rows = Plate(s, c,
                                {.name = "Figures",
                                 .size = {380 + 80 * z.wide, plateH},
                                 .pos = {0, top - 52 - titleH - plateH / 2},
                                 .color = theme.cardRows,
                                 .radius = 18});
    auto* menu = (*menuRoot)->AddComponent<InGamePauseMenuManager>();
    auto figure = [&](const char* caption, int i, Color value, float room = kCardValueRoom) {
        return CardFigure(s, rows, theme, {row, step}, plateH, caption, i, value, room);
    };
    menu->m_ScoreText = figure(Tr("Score"), 0, theme.text);
    menu->m_CoinText = figure(Tr("Coins"), 1, theme.gold);
    menu->m_TimeText = figure(Tr("Time"), 2, theme.text);
    menu->m_CorrectWordsText = figure(Tr("Words accepted"), 3, theme.good, kCardCountRoom);
    menu->m_IncorrectWordsText = figure(Tr("Words rejected"), 4, theme.bad, kCardCountRoom);

    OnClick(Button(s, c,
                   {.name = "ResumeButton",
                    .text = Tr("Resume"),
                    .size = {360 + w, 64},
                    .pos = {0, resumeY},
                    .color = theme.accent}),
            click, &InGameClickManager::ResumeGame);
    OnClick(Button(s, c,
                   {.name = "SaveButton",
                    .text = Tr("Save"),
                    .size = {174 + w / 2, 56},
                    .pos = {-93 - w / 4, resumeY - 78},
                    .color = theme.quiet}),
            click, &InGameClickManager::SaveGame);
    OnClick(Button(s, c,
                   {.name = "RestartButton",
                    .text = Tr("Restart"),
                    .size = {174 + w / 2, 56},
                    .pos = {93 + w / 4, resumeY - 78},
                    .color = theme.quiet}),
            click, &InGameClickManager::RestartGame);
    OnClick(Button(s, c,
                   {.name = "MainMenuButton",
                    .text = Tr("Main Menu"),
                    .size = {360 + w, 56},
                    .pos = {0, resumeY - 146},
                    .color = theme.quiet}),
            click, &InGameClickManager::MainMenu);
    (*menuRoot)->SetActive(false);
    return menu;
}

InGameResultMenuManager* BuildResultMenu(engine::Scene& s, engine::Transform* root, const Theme& theme,
                                         InGameClickManager* click, engine::GameObject** menuRoot) {
    // From the top: the title, the score under its caption, the best, the figures, the deal's lines and the
    // buttons. Under a larger text the boxes grow and the space between them gives way to half.
    const CardScale z;
    const float air = 1 - 0.5f * z.wide, w = 60 * z.wide, line = 380 + 80 * z.wide;
    const float titleH = z.Grown(60, 44), captionH = z.Grown(24, 18), scoreH = z.Grown(80, 68);
    const float bestH = z.Grown(28, 22), newBestH = z.Grown(32, 26), step = z.Grown(44, 26);
    const float plateH = 4 * step + 20, dealH = z.Grown(66, 17, 3);
    const float top = (titleH + captionH + scoreH + bestH + newBestH + plateH + dealH + 64 + 56 + 154 * air) / 2;
    float y = top;  // the foot of what is placed so far
    auto next = [&y, air](float gap, float height) {
        y -= gap * air + height;
        return y + height / 2;
    };
    const float titleY = next(20, titleH), captionY = next(20, captionH), scoreY = next(4, scoreH);
    const float bestY = next(4, bestH), newBestY = next(2, newBestH), plateY = next(14, plateH);
    const float dealY = next(13, dealH), buttonsY = next(19, 64), mainY = next(10, 56);
    engine::Image* card = MenuCard(s, root, theme, "ResultMenu", {440 + w, 2 * top}, menuRoot);
    // Taller than the pause card by the deal's lines, below the figures: the figures stay where they were.
    // A larger text takes the screen's height: the card is centred then.
    static_cast<engine::RectTransform*>(card->transform())->SetAnchoredPosition({0, -40 * (1 - z.wide)});
    engine::Transform* c = card->transform();
    engine::Label* title = Text(s, c,
         {.name = "Title",
          .text = Tr("Game Over"),
          .size = {line, titleH},
          .pos = {0, titleY},
          .font = theme.bold,
          .fontSize = 44,
          .color = theme.accent});
    title->gameObject()->AddComponent<TweenSceneObject>()->m_Time = 0.8f;

    auto* menu = (*menuRoot)->AddComponent<InGameResultMenuManager>();
    menu->m_TitleText = title;
    // The deal: a daily's date and standing, the code to challenge a friend with, a challenger's score.
    menu->m_DealText = Text(s, c,
                            {.name = "Deal",
                             .text = "",
                             .size = {400 + w, dealH},
                             .pos = {0, dealY},
                             .font = theme.bold,
                             .fontSize = 17,
                             .color = theme.muted});
    Text(s, c,
         {.name = "ScoreCaption",
          .text = Tr("SCORE"),
          .size = {line, captionH},
          .pos = {0, captionY},
          .font = theme.bold,
          .fontSize = 18,
          .color = theme.muted});
    menu->m_ScoreText = Text(s, c,
                             {.name = "Score",
                              .text = "0",
                              .size = {line, scoreH},
                              .pos = {0, scoreY},
                              .font = theme.bold,
                              .fontSize = 68,
                              .color = theme.text});
    menu->m_ScoreText->gameObject()->AddComponent<LerpDigitsTextEffect>();
    menu->m_BestScoreText = Text(s, c,
                                 {.name = "BestScore",
                                  .text = Tr("Best 0"),
                                  .size = {line, bestH},
                                  .pos = {0, bestY},
                                  .font = theme.bold,
                                  .fontSize = 22,
                                  .color = theme.muted});
    menu->m_NewBestText = Text(s, c,
                               {.name = "NewBest",
                                .text = Tr("New best!"),
                                .size = {line, newBestH},
                                .pos = {0, newBestY},
                                .font = theme.bold,
                                .fontSize = 26,
                                .color = theme.gold});
    menu->m_NewBestText->gameObject()->SetActive(false);

    engine::Image* rows = Plate(
        s, c, {.name = "Figures", .size = {line, plateH}, .pos = {0, plateY}, .color = theme.cardRows, .radius = 18});
    auto figure = [&](const char* caption, int i, Color value, float room = kCardValueRoom) {
        return CardFigure(s, rows, theme, {340 + 80 * z.wide, step}, plateH, caption, i, value, room);
    };
    menu->m_CoinText = figure(Tr("Coins"), 0, theme.gold);
    menu->m_TimeText = figure(Tr("Time"), 1, theme.text);
    menu->m_CorrectWordsText = figure(Tr("Words accepted"), 2, theme.good, kCardCountRoom);
    menu->m_IncorrectWordsText = figure(Tr("Words rejected"), 3, theme.bad, kCardCountRoom);

    OnClick(Button(s, c,
                   {.name = "RestartButton",
                    .text = Tr("Restart"),
                    .size = {236 + 2 * w / 3, 64},
                    .pos = {-62 - w / 6, buttonsY},
                    .color = theme.accent}),
            click, &InGameClickManager::RestartGame);
    OnClick(Button(s, c,
                   {.name = "ShareButton",
                    .text = Tr("Share"),
                    .size = {114 + w / 3, 64},
                    .pos = {123 + w / 3, buttonsY},
                    .color = theme.quiet}),
            click, &InGameClickManager::ShareResult);
    OnClick(Button(s, c,
                   {.name = "MainMenuButton",
                    .text = Tr("Main Menu"),
                    .size = {360 + w, 56},
                    .pos = {0, mainY},
                    .color = theme.quiet}),
            click, &InGameClickManager::MainMenu);
    (*menuRoot)->SetActive(false);
    return menu;
}
}  // namespace

GameUI BuildGameUI(engine::Scene& scene) {
    const Theme& theme = Theme::Newer();
    GameUI ui;
    if (!scene.FindObjectOfType<engine::EventSystem>(true)) UIFactory::CreateEventSystem(scene);

    auto* click = scene.CreateGameObject("InGameClickManager")->AddComponent<InGameClickManager>();
    ui.clickManager = click;

    // The HUD on the widget kit shows every figure; its canvas-kit twin stays hidden, so none shows twice.
    engine::Canvas* hudCanvas = UIFactory::CreateCanvas(scene, "HUD", kHudOrder);
    engine::Transform* hudRoot = hudCanvas->transform();
    auto* hud = hudCanvas->gameObject()->AddComponent<GameHUD>();
    TopBar top = BuildTopBar(scene, hudRoot, theme);
    BottomBar bottom = BuildBottomBar(scene, hudRoot, theme);
    BuildLossWarning(scene, hudRoot, theme);
    BuildPowerupTimer(scene, hudRoot, theme);
    // Sound captions: a small line at the top of the bottom bar, over the word slot, off the field.
    {
        Label* caption = Text(scene, bottom.bar->transform(),
                              {.name = "SoundCaption",
                               .size = {440, 18},
                               .pos = {0, theme.bottomBarHeight / 2 - 11},
                               .font = theme.bold,
                               .fontSize = 13,
                               .color = theme.text});
        auto* line = bottom.bar->AddComponent<CaptionLine>();
        line->label = engine::Ref<Label>(caption);
        SoundCaptions::Clear();
    }
    hud->uilabel_Score = top.score;
    hud->uilabel_Time = top.time;
    hud->uilabel_TimeCaption = top.timeCaption;
    hud->uilabel_Coin = top.coins;
    hud->uilabel_SelectedWord = bottom.word;
    hud->uiBtn_Enter = bottom.enter;
    hud->wordPlaceholder = bottom.placeholder;
    hud->wordFontSize = bottom.word->fontSize();
    // A new score flashes gold, a new letter of the word flashes in the accent colour; both bounce.
    top.score->gameObject()->AddComponent<TweenOnChangeTextEffect>()->highlightColor = theme.gold;
    bottom.word->gameObject()->AddComponent<TweenOnChangeTextEffectTMP>()->highlightColor = theme.accent;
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

    ui.m_GameHUD2 = BuildHud2(scene, theme);

    engine::Canvas* menuCanvas = UIFactory::CreateCanvas(scene, "InGameMenus", kMenuOrder);
    auto* menus = menuCanvas->gameObject()->AddComponent<InGameMenuManager2>();
    engine::GameObject* pauseRoot = nullptr;
    engine::GameObject* resultRoot = nullptr;
    ui.pauseMenu = BuildPauseMenu(scene, menuCanvas->transform(), theme, click, &pauseRoot);
    ui.resultMenu = BuildResultMenu(scene, menuCanvas->transform(), theme, click, &resultRoot);
    menus->m_HUDMenu = hudCanvas->gameObject();
    menus->m_PauseMenu = pauseRoot;
    menus->m_ResultMenu = resultRoot;
    click->m_MenuManager = menus;
    ui.m_MenuManager = menus;
    return ui;
}
