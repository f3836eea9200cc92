#include "scenes/SceneParts.hpp"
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

using engine::Color;
using engine::RectTransform;
using engine::UIFactory;

namespace {
// Dark glass panels over the field; warm accents as the letters have.
constexpr Color kPanel{0.07f, 0.08f, 0.14f, 0.84f};
constexpr Color kCard{0.12f, 0.14f, 0.22f, 1.0f};
constexpr Color kEdge{1.0f, 1.0f, 1.0f, 0.10f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kAccent{0.98f, 0.62f, 0.20f, 1.0f};
constexpr Color kQuiet{0.26f, 0.30f, 0.42f, 1.0f};
constexpr Color kText{0.96f, 0.96f, 0.98f, 1.0f};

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
ScrollingMsg BuildTicker(engine::Scene& scene, engine::Transform* parent, float fromTop) {
    RectTransform* band = UIFactory::CreateWidget(scene, parent, "Ticker", {0, 46});
    band->SetAnchors({0, 1}, {1, 1});
    band->SetAnchoredPosition({0, -fromTop});
    engine::Image* line = UIFactory::CreateImage(scene, band, "TickerLine", kPanel, {200, 46});
    line->cornerRadius = 14;
    line->outlineColor = kEdge;
    line->outlineWidth = 1.5f;
    line->SetRaycastTarget(false);
    engine::Label* text = UIFactory::CreateLabel(scene, line->transform(), "TickerText", "", 24, NotifyColors::yellow);
    text->font = "bold";
    Rt(text)->Stretch();

    ScrollingMsg ticker;
    ticker.scrollMsgBgSprite = line;
    ticker.scrollMsgLabel = text;
    ticker.scrollSpeed = 120;  // canvas units per second: a short line crosses in about six seconds
    ticker.paddingW = 56;
    ticker.paddingH = 14;
    return ticker;
}

// A line with a pill behind it; the pill follows the text.
engine::Label* BuildPillLine(engine::Scene& scene, engine::Transform* parent, const char* name, int fontSize,
                             glm::vec2 position) {
    engine::Image* pill = UIFactory::CreateImage(scene, parent, name, kPanel, {200, 60}, position);
    pill->cornerRadius = 22;
    pill->SetRaycastTarget(false);
    auto* label = pill->gameObject()->AddComponent<engine::Label>();
    label->font = "bold";
    label->SetFontSize(fontSize);
    label->SetColor(kText);
    auto* fit = pill->gameObject()->AddComponent<LabelBackdrop>();
    fit->label = label;
    fit->padding = {fontSize * 1.4f, fontSize * 0.6f};
    return label;
}

FloatingMsgV BuildFloatingV(engine::Scene& scene, engine::Transform* parent) {
    // Rises from the middle of the field and fades on its way up.
    engine::Label* label = BuildPillLine(scene, parent, "FloatingMsgV", 34, {0, 0});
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

FloatingMsgH BuildFloatingH(engine::Scene& scene, engine::Transform* parent) {
    constexpr float kY = 210;      // upper part of the field, clear of the rising line
    constexpr float kBeyond = 320;  // past the edge by more than half the widest line
    engine::Label* label = BuildPillLine(scene, parent, "FloatingMsgH", 40, {0, kY});
    label->SetColor(kAccent);
    RectTransform* start = UIFactory::CreateWidget(scene, parent, "HStartPoint", {10, 10});
    start->SetAnchors({1, 0.5f}, {1, 0.5f});
    start->SetAnchoredPosition({kBeyond, kY});
    RectTransform* end = UIFactory::CreateWidget(scene, parent, "HEndPoint", {10, 10});
    end->SetAnchors({0, 0.5f}, {0, 0.5f});
    end->SetAnchoredPosition({-kBeyond, kY});

    FloatingMsgH h;
    h.FloatingMsgGO = label->gameObject();
    h.label_FloatingMsg = label;
    h.hStartPoint = start->gameObject();
    h.hEndPoint = end->gameObject();
    return h;
}

ToastMsg BuildKitToast(engine::Scene& scene, engine::Transform* parent) {
    // Slides up from below the bottom edge and back down.
    engine::Label* label = BuildPillLine(scene, parent, "ToastMsg", 24, {0, -560});
    auto* slide = label->gameObject()->AddComponent<UITweenPosition>();
    slide->from = {0, -560, 0};
    slide->to = {0, -340, 0};
    slide->duration = 0.35f;
    slide->method = UITweenerBase::Method::EaseOut;
    slide->SetEnabled(false);
    ToastMsg t;
    t.label_toastMsg = label;
    t.tweenPos_ToastMsgGO = slide;
    return t;
}

engine::Button* MakeButton(engine::Scene& scene, engine::Transform* parent, const char* name, const char* text,
                           glm::vec2 position, Color colour) {
    engine::Button* b = UIFactory::CreateButton(scene, parent, name, text, {170, 58}, position, colour);
    if (engine::Label* l = b->label()) l->SetFontSize(24);
    return b;
}

UserAlertMsg BuildAlert(engine::Scene& scene, engine::Transform* parent) {
    // The whole screen, dimmed: it takes every tap, so nothing behind the card reacts while it is open.
    engine::Image* dim = UIFactory::CreateImage(scene, parent, "UserAlertMsg", kDim, {0, 0});
    Rt(dim)->Stretch();
    auto* blocker = dim->gameObject()->AddComponent<engine::Button>();
    blocker->colors = {Color::White(), Color::White(), Color::White(), Color::White()};
    blocker->targetGraphic = dim;

    engine::Image* card = UIFactory::CreateImage(scene, dim->transform(), "Card", kCard, {450, 320});
    card->cornerRadius = 26;
    card->outlineColor = kEdge;
    card->outlineWidth = 2;

    engine::Image* icon = UIFactory::CreateImage(scene, card->transform(), "Icon", kAccent, {68, 68}, {0, 104});
    icon->cornerRadius = 34;
    icon->SetRaycastTarget(false);
    engine::Label* glyph = UIFactory::CreateLabel(scene, icon->transform(), "Glyph", "!", 40, Color::White());
    glyph->font = "bold";
    Rt(glyph)->Stretch();

    engine::Label* text = UIFactory::CreateLabel(scene, card->transform(), "Message", "", 24, kText, {390, 120}, {0, 8});
    text->overflow = engine::Label::Overflow::Wrap;

    engine::Button* cancel = MakeButton(scene, card->transform(), "Cancel", "Cancel", {-96, -106}, kQuiet);
    engine::Button* ok = MakeButton(scene, card->transform(), "OK", "OK", {96, -106}, kAccent);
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
        engine::GameObject* go = scene.CreateGameObject<RectTransform>("Toast");
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        rt->SetAnchoredPosition({0, 150});
        rt->SetSizeDelta({200, 52});
        auto* bg = go->AddComponent<engine::Image>();
        bg->SetColor(kPanel.WithAlpha(0));
        bg->cornerRadius = 20;
        bg->outlineColor = kEdge;
        bg->outlineWidth = 1.5f;
        bg->SetRaycastTarget(false);
        engine::Label* text = UIFactory::CreateLabel(scene, go->transform(), "Message", "", 24, kText.WithAlpha(0));
        Rt(text)->Stretch();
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
    NotificationUI ui;

    engine::Canvas* kit = MakeCanvas(scene, "Notifications", kCanvasOrder);
    auto* mgr = kit->gameObject()->AddComponent<UINotificationMgr>();
    engine::Transform* root = kit->transform();
    engine::Transform* lines = MakeCanvas(scene, "NotificationLines", kFieldLinesOrder)->transform();
    mgr->scrollingMsg = BuildTicker(scene, lines, 128);
    mgr->floatingMsgV = BuildFloatingV(scene, lines);
    mgr->floatingMsgH = BuildFloatingH(scene, lines);
    mgr->toastMsg = BuildKitToast(scene, root);
    mgr->userAlertMsg = BuildAlert(scene, root);
    ui.mgr = mgr;

    engine::Canvas* canvas = MakeCanvas(scene, "CanvasNotifications", kCanvasOrder + 1);
    auto* manager = canvas->gameObject()->AddComponent<UINotificationManager>();
    manager->m_Canvas = canvas;
    manager->m_ToastGo = ToastTemplate();
    engine::Transform* croot = canvas->transform();
    engine::Transform* clines = MakeCanvas(scene, "CanvasNotificationLines", kFieldLinesOrder + 1)->transform();
    manager->scrollingMsg = BuildTicker(scene, clines, 182);
    manager->floatingMsgV = BuildFloatingV(scene, clines);
    manager->userAlertMsg = BuildAlert(scene, croot);
    ui.manager = manager;
    return ui;
}
