#include "scenes/MainMenuScene.hpp"

#include <string>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIFactory.hpp"
#include "input/BackButtonMgr.hpp"
#include "input/BackButtonToken.hpp"
#include "menus/GameBgTexureSelect.hpp"
#include "menus/GetThemeButton.hpp"
#include "menus/GetThemeLabel.hpp"
#include "menus/MainMenuClickManager.hpp"
#include "menus/MainMenuController.hpp"
#include "menus/NotifyGraphicsTweak.hpp"
#include "menus/OnToggleSetPrefsKey.hpp"
#include "menus/ResizeSpriteToWidget.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "menus/SetUIActiveScreen.hpp"
#include "menus/SettingControl.hpp"
#include "menus/UITheme.hpp"
#include "notify/LerpDigitsTextEffect.hpp"
#include "notify/ScrollingTextEffect.hpp"
#include "notify/TweenSceneObject.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/AchivementController.hpp"
#include "persistence/AchivementLabel2.hpp"
#include "persistence/D.hpp"
#include "persistence/SkillChartController.hpp"
#include "persistence/SkillChartLabel2.hpp"
#include "persistence/StatisticsController.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/SceneParts.hpp"
#include "scenes/WorldTemplates.hpp"

using engine::Color;
using engine::Label;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIFactory;

namespace {
// The HUD's palette: dark glass cards over the field's gradient, warm accents as the letters have.
constexpr Color kCard{0.09f, 0.10f, 0.17f, 0.94f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kRows{1.0f, 1.0f, 1.0f, 0.05f};
constexpr Color kEdge{1.0f, 1.0f, 1.0f, 0.10f};
constexpr Color kAccent{0.98f, 0.62f, 0.20f, 1.0f};
constexpr Color kWarm{0.93f, 0.38f, 0.33f, 1.0f};
constexpr Color kQuiet{0.22f, 0.26f, 0.40f, 1.0f};
constexpr Color kDeep{0.15f, 0.17f, 0.27f, 1.0f};
constexpr Color kText{0.96f, 0.96f, 0.98f, 1.0f};
constexpr Color kMuted{0.62f, 0.66f, 0.78f, 1.0f};
constexpr Color kGold{1.0f, 0.79f, 0.24f, 1.0f};
constexpr Color kInk{0.16f, 0.10f, 0.02f, 1.0f};

// Canvas units of the 540 x 960 portrait screen (the game screen keeps that aspect in any window).
constexpr float kCardWidth = 484;
constexpr float kPanelHeight = 690;
constexpr float kPanelY = -95;  // below the title




// A themed button: the theme's state tints, the theme's face on its label.
engine::Button* MenuButton(engine::Scene& s, engine::Transform* parent, const char* name, const char* text,
                           glm::vec2 size, glm::vec2 at, Color colour, int fontSize) {
    engine::Button* b = UIFactory::CreateButton(s, parent, name, text, size, at, colour);
    static_cast<engine::Image*>(b->targetGraphic.Get())->cornerRadius = std::min(18.0f, size.y * 0.3f);
    b->gameObject()->AddComponent<GetThemeButton>();
    if (Label* l = b->label()) {
        l->SetFontSize(fontSize);
        l->gameObject()->AddComponent<GetThemeLabel>();
    }
    return b;
}

template <class Fn>
void Bind(engine::Button* b, MainMenuClickManager* m, Fn op) {
    b->onClick.Add([ref = engine::Ref<MainMenuClickManager>(m), op] {
        if (MainMenuClickManager* c = ref.Get()) (c->*op)();
    });
}

// Closing with the back key runs the click manager's operation of that name.
void AddBackToken(engine::GameObject* screen, engine::GameObject* target, const char* component, const char* op) {
    auto* token = screen->AddComponent<BackButtonToken>();
    token->refGO = engine::Ref<engine::GameObject>(target);
    token->monoComponentName = component;
    token->methodName = op;
}

// A card with a soft shadow that follows its size, a title and a Back button at the bottom.
struct PanelParts {
    engine::GameObject* root = nullptr;
    engine::Transform* card = nullptr;
};

PanelParts Panel(engine::Scene& s, engine::Transform* root, const char* name, const char* title,
                 MainMenuClickManager* click, engine::GameObject* clickGo) {
    RectTransform* panel = UIFactory::CreateWidget(s, root, name, {kCardWidth, kPanelHeight}, {0, kPanelY});
    engine::Image* shadow = Plate(s, panel, "Shadow", kShadow, {kCardWidth + 12, kPanelHeight + 12}, {0, -6}, 34);
    engine::Image* card = Plate(s, panel, "Card", kCard, {kCardWidth, kPanelHeight}, {0, 0}, 30);
    card->outlineColor = kEdge;
    card->outlineWidth = 2;
    auto* fit = shadow->gameObject()->AddComponent<ResizeSpriteToWidget>();
    fit->targetWidget = engine::Ref<RectTransform>(Rt(card));
    fit->spriteWidth = {true, 1, 12};
    fit->spriteHeight = {true, 1, 12};
    Text(s, card->transform(), "Title", title, 34, kText, "bold", {420, 50}, {0, kPanelHeight / 2 - 44});
    engine::Button* close =
        MenuButton(s, card->transform(), "CloseButton", "Back", {400, 56}, {0, -kPanelHeight / 2 + 46}, kQuiet, 24);
    Bind(close, click, &MainMenuClickManager::ShowMainMenu);
    AddBackToken(panel->gameObject(), clickGo, "MainMenuClickManager", "ShowMainMenu");
    return {panel->gameObject(), card->transform()};
}

// ---- Home -------------------------------------------------------------------------------------

engine::GameObject* BuildHome(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                              engine::GameObject* clickGo) {
    RectTransform* home = UIFactory::CreateWidget(s, root, "MainMenu", {kCardWidth, kPanelHeight}, {0, kPanelY});
    auto* controller = home->gameObject()->AddComponent<MainMenuController>();
    engine::Transform* h = home;

    Bind(MenuButton(s, h, "PlayButton", "Play", {340, 92}, {0, 230}, kAccent, 40), click, &MainMenuClickManager::Play);
    engine::Button* load = MenuButton(s, h, "LoadButton", "Resume", {340, 64}, {0, 132}, kQuiet, 26);
    Bind(load, click, &MainMenuClickManager::LoadLastSaveGame);
    controller->m_LoadButtonGo = engine::Ref<engine::GameObject>(load->gameObject());

    const float colX = 87, w = 166;
    Bind(MenuButton(s, h, "SettingsButton", "Settings", {w, 58}, {-colX, 44}, kDeep, 21), click,
         &MainMenuClickManager::ShowSettingsMenu);
    Bind(MenuButton(s, h, "StatisticsButton", "Statistics", {w, 58}, {colX, 44}, kDeep, 21), click,
         &MainMenuClickManager::ShowGameStatisticsMenu);
    Bind(MenuButton(s, h, "AchievementsButton", "Achievements", {w, 58}, {-colX, -26}, kDeep, 19), click,
         &MainMenuClickManager::ShowAchivementMenu);
    Bind(MenuButton(s, h, "SkillChartButton", "Skill chart", {w, 58}, {colX, -26}, kDeep, 21), click,
         &MainMenuClickManager::ShowSkillChartMenu);

    const float small = 106;
    Bind(MenuButton(s, h, "ShareButton", "Share", {small, 48}, {-116, -110}, kDeep, 19), click,
         &MainMenuClickManager::ShareApp);
    Bind(MenuButton(s, h, "RateButton", "Rate", {small, 48}, {0, -110}, kDeep, 19), click,
         &MainMenuClickManager::RateApp);
    Bind(MenuButton(s, h, "MoreAppsButton", "More apps", {small, 48}, {116, -110}, kDeep, 17), click,
         &MainMenuClickManager::MoreApps);

    Bind(MenuButton(s, h, "QuitButton", "Quit", {340, 52}, {0, -196}, kWarm.WithAlpha(0.85f), 22), click,
         &MainMenuClickManager::QuitGame);
    Bind(MenuButton(s, h, "ClassicButton", "Classic", {200, 46}, {0, -262}, kDeep, 20), click,
         &MainMenuClickManager::ShowClassicMenu);
    AddBackToken(home->gameObject(), clickGo, "MainMenuClickManager", "AskQuitGame");
    return home->gameObject();
}

// ---- Statistics -------------------------------------------------------------------------------

Label* StatRow(engine::Scene& s, engine::Transform* rows, const char* caption, float y, Color valueColour) {
    RectTransform* row = UIFactory::CreateWidget(s, rows, caption, {380, 46}, {0, y});
    Text(s, row, "Caption", caption, 22, kMuted, "regular", {380, 46}, {0, 0}, TextAnchor::MiddleLeft);
    return Text(s, row, "Value", "0", 28, valueColour, "bold", {380, 46}, {0, 0}, TextAnchor::MiddleRight);
}

engine::GameObject* BuildStatistics(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                                    engine::GameObject* clickGo) {
    PanelParts p = Panel(s, root, "StatisticsMenu", "Statistics", click, clickGo);
    auto* stats = p.root->AddComponent<StatisticsController>();
    Text(s, p.card, "LastGame", "LAST GAME", 17, kAccent, "bold", {412, 24}, {0, 226}, TextAnchor::MiddleLeft);
    engine::Image* last = Plate(s, p.card, "LastGameRows", kRows, {424, 170}, {0, 124}, 18);
    stats->m_LastGameScore = engine::Ref<Label>(StatRow(s, last->transform(), "Score", 54, kText));
    stats->m_LastGameTime = engine::Ref<Label>(StatRow(s, last->transform(), "Time", 0, kText));
    stats->m_LastGameCorrectWord = engine::Ref<Label>(StatRow(s, last->transform(), "Words found", -54, kGold));
    Text(s, p.card, "Lifetime", "ALL GAMES", 17, kAccent, "bold", {412, 24}, {0, 6}, TextAnchor::MiddleLeft);
    engine::Image* life = Plate(s, p.card, "LifetimeRows", kRows, {424, 170}, {0, -96}, 18);
    stats->m_LifeTimeScore = engine::Ref<Label>(StatRow(s, life->transform(), "Total score", 54, kText));
    stats->m_LifeTimeTime = engine::Ref<Label>(StatRow(s, life->transform(), "Time played", 0, kText));
    stats->m_TotalGame = engine::Ref<Label>(StatRow(s, life->transform(), "Games played", -54, kGold));
    // The counts count up each time the panel opens (the times are clock texts, shown as they are).
    for (auto* figure : {&stats->m_LastGameScore, &stats->m_LastGameCorrectWord, &stats->m_LifeTimeScore,
                         &stats->m_TotalGame})
        (*figure)->gameObject()->AddComponent<LerpDigitsTextEffect>();
    return p.root;
}

// ---- Achievements -----------------------------------------------------------------------------

constexpr glm::vec2 kAchieveCell{214, 38};

// A pill with a star and the name; "Enable" in gold, "Disable" dim. Both start hidden.
void AchieveState(engine::Scene& s, engine::Transform* row, const char* name, bool reached) {
    engine::Image* pill = Plate(s, row, name, reached ? kGold : kRows, kAchieveCell - glm::vec2(8, 6), {0, 0}, 15);
    if (!reached) {
        pill->outlineColor = kEdge;
        pill->outlineWidth = 1.5f;
    }
    Text(s, pill->transform(), "Star", reached ? "\u2605" : "\u2606", 17, reached ? kInk : kMuted, "bold", {22, 28},
         {-88, 0});
    Text(s, pill->transform(), "Label", "", reached ? 15 : 16, reached ? kInk : kMuted, reached ? "bold" : "regular",
         {172, 28}, {12, 0}, TextAnchor::MiddleLeft);
    pill->gameObject()->SetActive(false);
}

engine::GameObject* BuildAchieveRow(engine::Scene& s) {
    engine::GameObject* go = s.CreateGameObject<RectTransform>("AchieveRow");
    static_cast<RectTransform*>(go->transform())->SetSizeDelta(kAchieveCell);
    go->AddComponent<AchivementLabel2>();
    AchieveState(s, go->transform(), "Enable", true);
    AchieveState(s, go->transform(), "Disable", false);
    return go;
}

engine::GameObject* BuildAchievements(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                                      engine::GameObject* clickGo) {
    PanelParts p = Panel(s, root, "AchivementMenu", "Achievements", click, clickGo);
    // Two columns: the 13 word lengths, then the 10 scores.
    engine::Grid* grid = TwoColumnGrid(s, p.card, "Rows", kAchieveCell, 13, {0, 4});
    auto* controller = p.root->AddComponent<AchivementController>();
    controller->rowTemplate = engine::Template("AchieveRow", BuildAchieveRow);
    controller->m_Cotentainer = engine::Ref<engine::Transform>(grid->transform());
    return p.root;
}

// ---- Skill chart ------------------------------------------------------------------------------

constexpr float kSkillRowHeight = 38;

engine::GameObject* BuildSkillRow(engine::Scene& s) {
    engine::GameObject* go = s.CreateGameObject<RectTransform>("SkillRow");
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({420, kSkillRowHeight});
    auto* row = go->AddComponent<SkillChartLabel2>();
    row->label_SkillName = engine::Ref<Label>(
        Text(s, go->transform(), "Name", "", 18, kMuted, "regular", {140, 30}, {-140, 0}, TextAnchor::MiddleLeft));
    Plate(s, go->transform(), "Track", kRows, {210, 16}, {35, 0}, 8);
    engine::Image* bar = Plate(s, go->transform(), "Bar", kAccent, {210, 16}, {35, 0}, 8);
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    row->slider_RelativeProgress = engine::Ref<engine::Image>(bar);
    row->label_WordCount = engine::Ref<Label>(
        Text(s, go->transform(), "Count", "0", 20, kText, "bold", {60, 30}, {180, 0}, TextAnchor::MiddleRight));
    return go;
}

engine::GameObject* BuildSkillChart(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                                    engine::GameObject* clickGo) {
    PanelParts p = Panel(s, root, "SkillChartMenu", "Skill chart", click, clickGo);
    Text(s, p.card, "Caption", "Words found, by length", 17, kMuted, "regular", {420, 24}, {0, 266});
    RectTransform* box = UIFactory::CreateWidget(s, p.card, "Rows", {420, 13 * kSkillRowHeight}, {0, 0});
    auto* grid = box->gameObject()->AddComponent<engine::Grid>();
    grid->arrangement = engine::Grid::Arrangement::Vertical;
    grid->cellWidth = 420;
    grid->cellHeight = kSkillRowHeight;
    grid->pivot = {0.5f, 0.5f};
    auto* chart = p.root->AddComponent<SkillChartController>();
    chart->rowTemplate = engine::Template("SkillRow", BuildSkillRow);
    chart->m_ContainerTransform = engine::Ref<engine::Transform>(box);
    return p.root;
}

// ---- Settings ---------------------------------------------------------------------------------

engine::Slider* VolumeRow(engine::Scene& s, engine::Transform* card, const char* name, const char* caption, float y) {
    Text(s, card, (std::string(name) + "Caption").c_str(), caption, 21, kText, "bold", {110, 40}, {-160, y},
         TextAnchor::MiddleLeft);
    return UIFactory::CreateSlider(s, card, name, {280, 22}, {70, y});
}

void PrefsToggle(engine::Scene& s, engine::Transform* card, const char* name, const char* caption,
                 std::string_view key, glm::vec2 at) {
    engine::Toggle* t = UIFactory::CreateToggle(s, card, name, "", {38, 38}, at);
    // A tap on the caption flips the toggle too: the hit goes up to the toggle above it.
    Text(s, t->transform(), "Caption", caption, 19, kText, "regular", {160, 38}, {104, 0}, TextAnchor::MiddleLeft)
        ->SetRaycastTarget(true);
    auto* keep = t->gameObject()->AddComponent<OnToggleSetPrefsKey>();
    keep->prefsKeyToSet = std::string(key);
}

engine::GameObject* BuildBgChoice(engine::Scene& s) {
    engine::Image* frame = UIFactory::CreateImage(s, nullptr, "BgChoice", Color::White(), {90, 140});
    frame->cornerRadius = 14;
    engine::Image* pic = Plate(s, frame->transform(), "Picture", Color::White(), {80, 130}, {0, 0}, 10);
    pic->SetRaycastTarget(false);
    auto* b = frame->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = frame;
    b->gameObject()->AddComponent<GetThemeButton>();
    return frame->gameObject();
}

engine::GameObject* BuildSettings(engine::Scene& s, engine::Transform* root, MainMenuClickManager* click,
                                  engine::GameObject* clickGo, SetGameBgTexture* pictures, engine::GameObject* bg) {
    PanelParts p = Panel(s, root, "SettingMenu", "Settings", click, clickGo);
    auto* control = p.root->AddComponent<SettingControl>();
    control->m_MusicSlider = engine::Ref<engine::Slider>(VolumeRow(s, p.card, "MusicSlider", "Music", 236));
    control->m_VolumeSlider = engine::Ref<engine::Slider>(VolumeRow(s, p.card, "SoundSlider", "Sound", 180));

    using Opt = D::Keys::GameOptions;
    const float lx = -190, rx = 20;
    PrefsToggle(s, p.card, "VibrationToggle", "Vibration", Opt::IsVibrationEnabled, {lx, 118});
    PrefsToggle(s, p.card, "MotionBlurToggle", "Motion blur", Opt::IsMotionBlurEnabled, {rx, 118});
    PrefsToggle(s, p.card, "ShadowsToggle", "Shadows", Opt::IsShadowsEnabled, {lx, 68});
    PrefsToggle(s, p.card, "AntialiasingToggle", "Anti-aliasing", Opt::IsAntialiasingEnabled, {rx, 68});
    PrefsToggle(s, p.card, "HDRToggle", "HDR", Opt::IsHDREnabled, {lx, 18});
    PrefsToggle(s, p.card, "SunShaftToggle", "Light shafts", Opt::IsSunShaftEnabled, {rx, 18});

    Text(s, p.card, "BackgroundCaption", "GAME BACKGROUND", 17, kAccent, "bold", {412, 24}, {0, -36},
         TextAnchor::MiddleLeft);
    RectTransform* choices = UIFactory::CreateWidget(s, p.card, "BgChoices", {420, 150}, {0, -128});
    auto* grid = choices->gameObject()->AddComponent<engine::Grid>();
    grid->cellWidth = 104;
    grid->cellHeight = 150;
    grid->pivot = {0.5f, 0.5f};
    auto* chooser = p.root->AddComponent<GameBgTexureSelect>();
    chooser->setGameBgTexture = engine::Ref<SetGameBgTexture>(pictures);
    chooser->uiGrid_GameBgTexSelect = engine::Ref<engine::Grid>(grid);
    chooser->buttonTemplate = engine::Template("BgChoice", BuildBgChoice);
    chooser->background = engine::Ref<engine::GameObject>(bg);
    p.root->AddComponent<NotifyGraphicsTweak>();
    return p.root;
}

// The chosen background behind the menu, as the game scene shows it.
engine::GameObject* BuildBackground(engine::Scene& s, const engine::Camera& cam, SetGameBgTexture** applier) {
    engine::GameObject* go = s.CreateGameObject("GameBg");
    go->SetTag(SetGameBgTexture::kTag);
    const glm::vec3 c = cam.transform()->position();
    go->transform()->localPosition = {c.x, c.y, 5.0f};
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->size = {cam.viewWidth(), cam.viewHeight()};
    sprite->sortingLayer = -10;
    sprite->sortingOrder = 1;
    *applier = go->AddComponent<SetGameBgTexture>();
    (*applier)->GameBgTextures = SetGameBgTexture::DefaultPictures();
    return go;
}

void BuildTheme(engine::Scene& s, engine::Transform* root) {
    auto* theme = s.CreateGameObject("UITheme")->AddComponent<UITheme>();
    engine::Button* b = UIFactory::CreateButton(s, root, "ThemeButton", "", {10, 10});
    b->colors.normal = Color::White();
    b->colors.hover = {0.90f, 0.92f, 1.0f, 1};
    b->colors.pressed = {0.72f, 0.72f, 0.80f, 1};
    b->colors.disabled = {0.55f, 0.55f, 0.62f, 0.45f};
    Label* l = UIFactory::CreateLabel(s, root, "ThemeLabel", "", 20);
    l->font = "bold";
    theme->themeButton = engine::Ref<engine::Button>(b);
    theme->themeLabel = engine::Ref<Label>(l);
    b->gameObject()->SetActive(false);
    l->gameObject()->SetActive(false);
}

// The alert box of the presenter: a back press cancels it, and it counts as an open alert screen.
void MarkAlert(const NotificationUI& notes) {
    static const bool registered = [] {
        engine::MethodRegistry::Register<UINotificationMgr>("UINotificationMgr", "OnUserAlertMsg_Cancel",
                                                            &UINotificationMgr::OnUserAlertMsg_Cancel);
        return true;
    }();
    (void)registered;
    if (!notes.mgr) return;
    engine::GameObject* box = notes.mgr->userAlertMsg.userAlertMsgGO.Get();
    if (!box) return;
    AddBackToken(box, notes.mgr->gameObject(), "UINotificationMgr", "OnUserAlertMsg_Cancel");
    box->AddComponent<SetUIActiveScreen>()->curUIActiveScreen = UIActiveScreen::AlertScreen;
}
}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    SetGameBgTexture* pictures = nullptr;
    engine::GameObject* bg = BuildBackground(scene, *cam, &pictures);
    AddAudioManager(scene, {LoadClip("music/menu.ogg")});
    AddPrefsObjects(scene);
    NotificationUI notes = BuildNotificationUI(scene);
    MarkAlert(notes);
    scene.CreateGameObject("BackButtonMgr")->AddComponent<BackButtonMgr>();

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "MenuCanvas", 10);
    UIFactory::CreateEventSystem(scene);
    engine::Transform* root = canvas->transform();
    BuildTheme(scene, root);

    Label* title = Text(scene, root, "Title", "VORNEL", 88, kText, "bold", {480, 110}, {0, 362});
    title->gameObject()->AddComponent<GetThemeLabel>();
    title->gameObject()->AddComponent<TweenSceneObject>()->m_Time = 1.2f;
    // Tips pass under the title as a marquee.
    Label* tips = Text(scene, root, "Subtitle", "", 24, kMuted, "regular", {480, 36}, {0, 296});
    auto* marquee = tips->gameObject()->AddComponent<ScrollingTextEffect>();
    marquee->maxDisplayText = 34;
    marquee->scrollSpeed = 0.09f;
    marquee->TextsToScroll = {"tap the letters, spell a word", "a word scores its length squared",
                              "keep the pile below the top"};
    marquee->uiLabel_Output = engine::Ref<Label>(tips);

    engine::GameObject* clickGo = scene.CreateGameObject("MainMenuClickManager");
    auto* click = clickGo->AddComponent<MainMenuClickManager>();
    click->m_MainMenu = engine::Ref<engine::GameObject>(BuildHome(scene, root, click, clickGo));
    click->m_SettingMenu = engine::Ref<engine::GameObject>(BuildSettings(scene, root, click, clickGo, pictures, bg));
    click->m_StatisticsMenu = engine::Ref<engine::GameObject>(BuildStatistics(scene, root, click, clickGo));
    click->m_AchivementMenu = engine::Ref<engine::GameObject>(BuildAchievements(scene, root, click, clickGo));
    click->m_SkillChartMenu = engine::Ref<engine::GameObject>(BuildSkillChart(scene, root, click, clickGo));
    for (auto* panel : {&click->m_SettingMenu, &click->m_StatisticsMenu, &click->m_AchivementMenu,
                        &click->m_SkillChartMenu})
        (*panel)->SetActive(false);
}
