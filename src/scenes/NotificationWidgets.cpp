#include "scenes/NotificationWidgets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "notify/LabelBackdrop.hpp"
#include "notify/NotifyColors.hpp"
#include "notify/Toast.hpp"
#include "notify/UINotificationManager.hpp"
#include "notify/UINotificationMgr.hpp"
#include "notify/UITweenAlpha.hpp"
#include "notify/UITweenPosition.hpp"
#include "scenes/SceneParts.hpp"
#include "settings/Language.hpp"

using engine::Color;
using engine::RectTransform;
using engine::UIFactory;

namespace {

constexpr int kCanvasOrder = 100;  // above the HUD and the menus: toasts and alerts
// The lines over the field (ticker, banner, floating lines) sit above the HUD (10) but under the pause and
// result menus' dimming (50), so an open menu is never drawn over by them.
constexpr int kFieldLinesOrder = 40;


engine::Canvas* MakeCanvas(engine::Scene& scene, const char* name, int order) {
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, name, order);
    // World x 0 is the middle of the screen, as the alert and the horizontal line expect.
    canvas->worldOriginAtCentre = true;
    return canvas;
}

// A band near the top (below the HUD's top bar) in which the lines run.
ScrollingMsg BuildTicker(engine::Scene& scene, engine::Transform* parent, const Theme& theme, float fromTop) {
    RectTransform* band = Box(scene, parent, "Ticker", {0, 46}, {0, -fromTop}, Anchors{{0, 1}, {1, 1}});
    engine::Image* line = Plate(scene, band,
                                {.name = "TickerLine",
                                 .size = {200, 46},
                                 .color = theme.glass,
                                 .radius = 14,
                                 .outline = theme.edge,
                                 .outlineWidth = 1.5f});
    // The line's colour is the message style's (NotifyColors), as the presenter sets it.
    engine::Label* text = Text(scene, line->transform(),
                               {.name = "TickerText",
                                .size = {0, 0},
                                .font = theme.bold,
                                .fontSize = 24,
                                .color = NotifyColors::yellow,
                                .stretch = true});

    ScrollingMsg ticker;
    ticker.scrollMsgBgSprite = line;
    ticker.scrollMsgLabel = text;
    ticker.scrollSpeed = 120;  // canvas units per second: a short line crosses in about six seconds
    ticker.paddingW = 56;
    ticker.paddingH = 14;
    return ticker;
}

// A line with a pill behind it; the pill follows the text.
engine::Label* BuildPillLine(engine::Scene& scene, engine::Transform* parent, const Theme& theme, const char* name,
                             int fontSize, glm::vec2 position, engine::Color colour) {
    engine::Image* pill =
        Plate(scene, parent, {.name = name, .size = {200, 60}, .pos = position, .color = theme.glass, .radius = 22});
    engine::Label* label = LabelOn(pill->gameObject(), {.font = theme.bold, .fontSize = fontSize, .color = colour});
    auto* fit = pill->gameObject()->AddComponent<LabelBackdrop>();
    fit->label = label;
    fit->padding = {fontSize * 1.4f, fontSize * 0.6f};
    return label;
}

FloatingMsgV BuildFloatingV(engine::Scene& scene, engine::Transform* parent, const Theme& theme) {
    // Rises from the middle of the field and fades on its way up.
    engine::Label* label = BuildPillLine(scene, parent, theme, "FloatingMsgV", 34, {0, 0}, theme.text);
    engine::GameObject* go = label->gameObject();
    auto* pos = go->AddComponent<UITweenPosition>();
    pos->from = {0, 0, 0};
    pos->to = {0, 130, 0};
    pos->duration = 1.6f;
    pos->method = UITweenerBase::Method::EaseOut;
    pos->SetEnabled(false);
    auto* alpha = go->AddComponent<UITweenAlpha>();
    alpha->from = 1;
    alpha->to = 0;
    alpha->delay = 0.8f;
    alpha->duration = 0.8f;
    alpha->method = UITweenerBase::Method::EaseIn;
    alpha->SetEnabled(false);
    go->SetActive(false);

    FloatingMsgV v;
    v.FloatingMsgGO = go;
    v.label_FloatingMsg = label;
    v.tweenPos_FloatingMsgGO = pos;
    v.tweenAlpha_FloatingMsgGO = alpha;
    return v;
}

FloatingMsgH BuildFloatingH(engine::Scene& scene, engine::Transform* parent, const Theme& theme) {
    constexpr float kY = 210;      // upper part of the field, clear of the rising line
    constexpr float kBeyond = 320;  // past the edge by more than half the widest line
    engine::Label* label = BuildPillLine(scene, parent, theme, "FloatingMsgH", 40, {0, kY}, theme.accent);
    RectTransform* start = Box(scene, parent, "HStartPoint", {10, 10}, {kBeyond, kY}, Anchors{{1, 0.5f}, {1, 0.5f}});
    RectTransform* end = Box(scene, parent, "HEndPoint", {10, 10}, {-kBeyond, kY}, Anchors{{0, 0.5f}, {0, 0.5f}});

    FloatingMsgH h;
    h.FloatingMsgGO = label->gameObject();
    h.label_FloatingMsg = label;
    h.hStartPoint = start->gameObject();
    h.hEndPoint = end->gameObject();
    return h;
}

ToastMsg BuildKitToast(engine::Scene& scene, engine::Transform* parent, const Theme& theme) {
    // Slides up from below the bottom edge and back down.
    engine::Label* label = BuildPillLine(scene, parent, theme, "ToastMsg", 24, {0, -560}, theme.text);
    auto* slide = label->gameObject()->AddComponent<UITweenPosition>();
    slide->from = {0, -560, 0};
    slide->to = {0, kToastRestY, 0};
    slide->duration = 0.35f;
    slide->method = UITweenerBase::Method::EaseOut;
    slide->SetEnabled(false);
    ToastMsg t;
    t.label_toastMsg = label;
    t.tweenPos_ToastMsgGO = slide;
    return t;
}

UserAlertMsg BuildAlert(engine::Scene& scene, engine::Transform* parent, const Theme& theme) {
    // The whole screen, dimmed: it takes every tap, so nothing behind the card reacts while it is open.
    engine::Image* dim = DimLayer(scene, parent, "UserAlertMsg", theme.alertDim);
    engine::Image* card = Plate(scene, dim->transform(),
                                {.name = "Card",
                                 .size = {450, 320},
                                 .color = theme.card,
                                 .radius = 26,
                                 .outline = theme.edge,
                                 .outlineWidth = 2,
                                 .taps = true});
    engine::Image* icon =
        Plate(scene, card->transform(),
              {.name = "Icon", .size = {68, 68}, .pos = {0, 104}, .color = theme.accent, .radius = 34});
    Text(scene, icon->transform(),
         {.name = "Glyph",
          .text = "!",
          .size = {0, 0},
          .font = theme.bold,
          .fontSize = 40,
          .color = theme.glyph,
          .stretch = true});
    engine::Label* text = Text(scene, card->transform(),
                               {.name = "Message",
                                .size = {390, 120},
                                .pos = {0, 8},
                                .fontSize = 24,
                                .color = theme.text,
                                .overflow = engine::Label::Overflow::Wrap});

    engine::Button* cancel = Button(scene, card->transform(),
                                    {.name = "Cancel",
                                     .text = Tr("Cancel"),
                                     .size = {170, 58},
                                     .pos = {-96, -106},
                                     .color = theme.quiet,
                                     .fontSize = 24});
    engine::Button* ok = Button(
        scene, card->transform(),
        {.name = "OK", .text = Tr("OK"), .size = {170, 58}, .pos = {96, -106}, .color = theme.accent, .fontSize = 24});
    dim->gameObject()->SetActive(false);

    UserAlertMsg a;
    a.userAlertMsgGO = dim->gameObject();
    a.label_AlertMsgText = text;
    a.msgSprite = icon;
    a.uiBtn_Okay = ok;
    a.uiBtn_Cancel = cancel;
    return a;
}

// One toast of the canvas presenter: fades in, holds and fades out over its 3 seconds (one curve each).
engine::Template ToastTemplate() {
    return engine::Template("Toast", [](engine::Scene& scene) -> engine::GameObject* {
        const Theme& theme = Theme::Newer();
        // Starts clear: the fades bring it in.
        engine::Image* bg = Plate(scene, nullptr,
                                  {.name = "Toast",
                                   .size = {200, 52},
                                   .pos = {0, 150},
                                   .color = theme.glass.WithAlpha(0),
                                   .radius = 20,
                                   .outline = theme.edge,
                                   .outlineWidth = 1.5f,
                                   .anchors = Anchors{{0.5f, 0}, {0.5f, 0}}});
        engine::GameObject* go = bg->gameObject();
        engine::Label* text = Text(
            scene, go->transform(),
            {.name = "Message", .size = {0, 0}, .fontSize = 24, .color = theme.text.WithAlpha(0), .stretch = true});
        auto* fit = go->AddComponent<LabelBackdrop>();
        fit->label = text;
        fit->padding = {48, 22};

        const AnimationCurve inHoldOut({{0, 0, 0, 0}, {0.08f, 1, 0, 0}, {0.9f, 1, 0, 0}, {1, 0, 0, 0}});
        auto* fadeImage = go->AddComponent<UITweenAlpha>();
        fadeImage->from = 0;
        fadeImage->to = 0.92f;  // a little more solid than the other panels: it often sits over letters
        fadeImage->duration = static_cast<float>(Toast::kLifetime);
        fadeImage->animationCurve = inHoldOut;
        fadeImage->SetEnabled(false);
        auto* fadeText = text->gameObject()->AddComponent<UITweenAlpha>();
        fadeText->from = 0;
        fadeText->to = 1;
        fadeText->duration = static_cast<float>(Toast::kLifetime);
        fadeText->animationCurve = inHoldOut;
        fadeText->SetEnabled(false);
        auto* slide = go->AddComponent<UITweenPosition>();
        slide->SetEnabled(false);

        auto* toast = go->AddComponent<Toast>();
        toast->m_Message = text;
        toast->m_TweenPosition = slide;
        toast->m_TweenAlphaText = fadeText;
        toast->m_TweenAlphaImage = fadeImage;
        return go;
    });
}
}  // namespace

NotificationUI BuildNotificationUI(engine::Scene& scene) {
    const Theme& theme = Theme::Newer();
    NotificationUI ui;

    engine::Canvas* kit = MakeCanvas(scene, "Notifications", kCanvasOrder);
    auto* mgr = kit->gameObject()->AddComponent<UINotificationMgr>();
    engine::Transform* root = kit->transform();
    engine::Transform* lines = MakeCanvas(scene, "NotificationLines", kFieldLinesOrder)->transform();
    mgr->scrollingMsg = BuildTicker(scene, lines, theme, 128);
    mgr->floatingMsgV = BuildFloatingV(scene, lines, theme);
    mgr->floatingMsgH = BuildFloatingH(scene, lines, theme);
    mgr->toastMsg = BuildKitToast(scene, root, theme);
    mgr->userAlertMsg = BuildAlert(scene, root, theme);
    ui.mgr = mgr;

    engine::Canvas* canvas = MakeCanvas(scene, "CanvasNotifications", kCanvasOrder + 1);
    auto* manager = canvas->gameObject()->AddComponent<UINotificationManager>();
    manager->m_Canvas = canvas;
    manager->m_ToastGo = ToastTemplate();
    engine::Transform* croot = canvas->transform();
    engine::Transform* clines = MakeCanvas(scene, "CanvasNotificationLines", kFieldLinesOrder + 1)->transform();
    manager->scrollingMsg = BuildTicker(scene, clines, theme, 182);
    manager->floatingMsgV = BuildFloatingV(scene, clines, theme);
    manager->userAlertMsg = BuildAlert(scene, croot, theme);
    ui.manager = manager;
    return ui;
}
