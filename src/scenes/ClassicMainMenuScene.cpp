#include "scenes/ClassicMainMenuScene.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIFactory.hpp"
#include "menus/ClassicLevels.hpp"
#include "menus/GameBgTexureSelect.hpp"
#include "menus/LevelSelectButton.hpp"
#include "menus/MainMenu.hpp"
#include "menus/NotifyGraphicsTweak.hpp"
#include "menus/OnToggleSetPrefsKey.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "menus/SettingControl.hpp"
#include "notify/UINotificationMgr.hpp"
#include "online/GoogleAnalytics.hpp"
#include "persistence/AchievementLabel.hpp"
#include "persistence/CreateAchieveLabels.hpp"
#include "persistence/CreateSkillChartLabels.hpp"
#include "persistence/D.hpp"
#include "persistence/DisplayGameStats.hpp"
#include "persistence/SkillChartLabel.hpp"
#include "scenes/ClassicWidgets.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "scenes/SceneParts.hpp"
#include "scenes/WorldTemplates.hpp"

using engine::Color;
using engine::Label;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIFactory;
using namespace classicui;

namespace {
// Canvas units of the 540 x 960 portrait screen.
constexpr glm::vec2 kBoardSize{500, 800};
constexpr float kBoardY = -40;

using Handler = void (MainMenu::*)();
std::function<void()> Call(MainMenu* menu, Handler h) {
    return [ref = engine::Ref<MainMenu>(menu), h] {
        if (MainMenu* m = ref.Get()) (m->*h)();
    };
}

// A full-screen panel holding a board, with a Back button at the board's foot; starts hidden.
struct Panel {
    engine::GameObject* root = nullptr;
    engine::Transform* board = nullptr;
};
Panel MakePanel(engine::Scene& s, engine::Transform* root, const char* name, const char* title, MainMenu* menu) {
    RectTransform* panel = UIFactory::CreateWidget(s, root, name, {540, 960});
    panel->Stretch();
    engine::Image* board = Board(s, panel, "Board", title, kBoardSize, {0, kBoardY});
    Button(s, board->transform(), "BackButton", "Back", {300, 60}, {0, -kBoardSize.y / 2 + 54}, kBlue, 26,
           Call(menu, &MainMenu::GotoMainMenu));
    panel->gameObject()->SetActive(false);
    return {panel->gameObject(), board->transform()};
}

// ---- Main --------------------------------------------------------------------------------------

engine::GameObject* BuildMain(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    RectTransform* panel = UIFactory::CreateWidget(s, root, "menu_Main", {540, 960});
    panel->Stretch();
    engine::Transform* p = panel;
    Text(s, p, "Title", "VORNEL", 92, kGold, {500, 110}, {0, 350});
    Text(s, p, "Subtitle", "CLASSIC", 30, kText, {500, 40}, {0, 282});

    Button(s, p, "LevelsButton", "Levels", {360, 92}, {0, 170}, kGreen, 42, Call(menu, &MainMenu::GotoLevelSelectMenu));
    Button(s, p, "PlayButton", "Endless game", {360, 64}, {0, 68}, kBlue, 28, Call(menu, &MainMenu::PlayGame));
    const float x = 92, w = 172;
    Button(s, p, "OptionsButton", "Options", {w, 58}, {-x, -14}, kPurple, 24, Call(menu, &MainMenu::GotoOptionsMenu));
    Button(s, p, "StatsButton", "Statistics", {w, 58}, {x, -14}, kPurple, 24, Call(menu, &MainMenu::GotoStatsMenu));
    Button(s, p, "SkillChartButton", "Skill chart", {w, 58}, {-x, -88}, kPurple, 24,
           Call(menu, &MainMenu::GotoSkillChart));
    Button(s, p, "StoreButton", "Store", {w, 58}, {x, -88}, kPurple, 24, Call(menu, &MainMenu::GotoStoreMenu));
    Button(s, p, "OtherGameButton", "Our other game", {360, 52}, {0, -168}, kBlue, 22,
           Call(menu, &MainMenu::OnBrindlewickBtnClick));
    Button(s, p, "ResetButton", "Reset game", {w, 52}, {-x, -240}, kRed, 21, Call(menu, &MainMenu::OnResetGameBtnClick));
    Button(s, p, "QuitButton", "Quit", {w, 52}, {x, -240}, kRed, 22, Call(menu, &MainMenu::InvokeToggleQuit));
    Button(s, p, "ModernMenuButton", "New menu", {200, 46}, {0, -312}, kBlue, 20, Call(menu, &MainMenu::GotoModernMenu));

    Label* version = Text(s, p, "Version", "", 16, kMuted, {260, 44}, {0, 0}, "regular", TextAnchor::LowerLeft);
    Rt(version)->SetAnchors({0, 0}, {0, 0});
    Rt(version)->SetPivot({0, 0});
    Rt(version)->SetAnchoredPosition({16, 14});
    menu->uilable_AppVersion = engine::Ref<Label>(version);
    return panel->gameObject();
}

// ---- Level select ------------------------------------------------------------------------------

engine::GameObject* BuildLevelSelect(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    Panel p = MakePanel(s, root, "menu_LevelSelect", "Levels", menu);
    RectTransform* box = UIFactory::CreateWidget(s, p.board, "Levels", {440, 560}, {0, 20});
    auto* grid = box->gameObject()->AddComponent<engine::Grid>();
    grid->maxPerLine = 2;
    grid->cellWidth = 220;
    grid->cellHeight = 112;
    grid->pivot = {0.5f, 0.5f};
    for (int n = 1; n <= ClassicLevels::Count; ++n) {
        const std::string name = "Level" + std::to_string(n);
        RectTransform* cell = UIFactory::CreateWidget(s, box, name + "Cell", {220, 112});
        // Its face takes the colour of the level's status.
        engine::Button* b = Button(s, cell, name.c_str(), "", {200, 96}, {0, 3}, Color{0.30f, 0.33f, 0.42f, 1}, 20);
        b->colors.disabled = Color::White();
        auto* level = b->gameObject()->AddComponent<LevelSelectButton>();
        level->level = n;
        Text(s, b->transform(), "Name", "Level " + std::to_string(n), 28, kText, {190, 36}, {0, 22});
        level->label_Status = engine::Ref<Label>(Text(s, b->transform(), "Status", "", 19, kText, {190, 26}, {0, -8}));
        Text(s, b->transform(), "Goal", "Goal " + std::to_string(ClassicLevels::TargetScore(n)), 16, kText, {190, 22},
             {0, -32}, "regular");
    }
    return p.root;
}

// ---- Statistics --------------------------------------------------------------------------------

Label* Figure(engine::Scene& s, engine::Transform* parent, const char* caption, glm::vec2 at) {
    RectTransform* row = UIFactory::CreateWidget(s, parent, caption, {210, 28}, at);
    Text(s, row, "Caption", caption, 17, kMuted, {210, 28}, {0, 0}, "regular", TextAnchor::MiddleLeft);
    return Text(s, row, "Value", "0", 19, kText, {210, 28}, {0, 0}, "bold", TextAnchor::MiddleRight);
}

constexpr glm::vec2 kAchieveCell{222, 34};

engine::GameObject* BuildAchieveRow(engine::Scene& s) {
    // The row's own picture is the outline behind an inner plate.
    engine::Image* frame = UIFactory::CreateImage(s, nullptr, "AchieveRow", kRow, kAchieveCell -
                                                  glm::vec2(6, 4));
    frame->cornerRadius = 10;
    frame->SetRaycastTarget(false);
    auto* row = frame->gameObject()->AddComponent<AchievementLabel>();
    Plate(s, frame->transform(), "Inner", Color{0.16f, 0.24f, 0.42f, 1}, kAchieveCell - glm::vec2(11, 9), {0, 0}, 8);
    engine::Image* medal = Plate(s, frame->transform(), "Medal", kMuted, {18, 18}, {-92, 0}, 9);
    row->sprite_AchieveImage = engine::Ref<engine::Image>(medal);
    row->label_AchieveName = engine::Ref<Label>(
        Text(s, frame->transform(), "Label", "", 15, kText, {170, 26}, {14, 0}, "regular", TextAnchor::MiddleLeft));
    return frame->gameObject();
}

engine::GameObject* BuildStats(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    Panel p = MakePanel(s, root, "menu_Stats", "Statistics", menu);
    auto* stats = p.root->AddComponent<DisplayGameStats>();
    const float lx = -115, rx = 115, top = 318;
    Text(s, p.board, "LastGame", "LAST GAME", 17, kGold, {210, 24}, {lx, top});
    Text(s, p.board, "Lifetime", "ALL GAMES", 17, kGold, {210, 24}, {rx, top});
    auto& last = stats->lastGameStats;
    last.label_Score = engine::Ref<Label>(Figure(s, p.board, "Score", {lx, top - 30}));
    last.label_Coin = engine::Ref<Label>(Figure(s, p.board, "Coins", {lx, top - 58}));
    last.label_Time = engine::Ref<Label>(Figure(s, p.board, "Time", {lx, top - 86}));
    last.label_CorrectWords = engine::Ref<Label>(Figure(s, p.board, "Words right", {lx, top - 114}));
    last.label_IncorrectWords = engine::Ref<Label>(Figure(s, p.board, "Words wrong", {lx, top - 142}));
    auto& life = stats->lifetimeGameStats;
    life.label_Score = engine::Ref<Label>(Figure(s, p.board, "Total score", {rx, top - 30}));
    life.label_Time = engine::Ref<Label>(Figure(s, p.board, "Time played", {rx, top - 58}));
    life.label_TotalGames = engine::Ref<Label>(Figure(s, p.board, "Games played", {rx, top - 86}));

    Text(s, p.board, "Achievements", "ACHIEVEMENTS", 17, kGold, {440, 24}, {0, top - 180});
    engine::Grid* grid = TwoColumnGrid(s, p.board, "AchieveGrid", kAchieveCell, 12, {0, -84});
    auto* create = p.root->AddComponent<CreateAchieveLabels>();
    create->rowTemplate = engine::Template("AchieveRow", BuildAchieveRow);
    create->uiGrid = engine::Ref<engine::Grid>(grid);
    return p.root;
}

// ---- Skill chart -------------------------------------------------------------------------------

constexpr float kSkillRow = 44;

engine::GameObject* BuildSkillRow(engine::Scene& s) {
    engine::GameObject* go = s.CreateGameObject<RectTransform>("SkillRow");
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({440, kSkillRow});
    auto* row = go->AddComponent<SkillChartLabel>();
    row->label_SkillName = engine::Ref<Label>(
        Text(s, go->transform(), "Name", "", 18, kMuted, {140, 30}, {-150, 0}, "regular", TextAnchor::MiddleLeft));
    engine::ProgressBar* bar = UIFactory::CreateProgressBar(s, go->transform(), "Bar", {220, 20}, {30, 0}, kGreen);
    if (auto* bg = bar->gameObject()->GetComponent<engine::Image>()) {
        bg->SetColor(kRow);
        bg->cornerRadius = 10;
    }
    if (engine::Image* fg = bar->foreground.Get()) fg->cornerRadius = 10;
    row->slider_RelativeProgress = engine::Ref<engine::ProgressBar>(bar);
    row->label_WordCount = engine::Ref<Label>(
        Text(s, go->transform(), "Count", "0", 20, kText, {60, 30}, {185, 0}, "bold", TextAnchor::MiddleRight));
    return go;
}

engine::GameObject* BuildSkillChart(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    Panel p = MakePanel(s, root, "menu_SkillChart", "Skill chart", menu);
    Text(s, p.board, "Caption", "Words found, by length", 18, kMuted, {440, 26}, {0, 326}, "regular");
    RectTransform* box = UIFactory::CreateWidget(s, p.board, "SkillGrid", {440, 13 * kSkillRow}, {0, 16});
    auto* grid = box->gameObject()->AddComponent<engine::Grid>();
    grid->arrangement = engine::Grid::Arrangement::Vertical;
    grid->cellWidth = 440;
    grid->cellHeight = kSkillRow;
    grid->pivot = {0.5f, 0.5f};
    auto* chart = p.root->AddComponent<CreateSkillChartLabels>();
    chart->rowTemplate = engine::Template("SkillRow", BuildSkillRow);
    chart->uiGrid = engine::Ref<engine::Grid>(grid);
    return p.root;
}

// ---- Options -----------------------------------------------------------------------------------

engine::Slider* VolumeRow(engine::Scene& s, engine::Transform* board, const char* name, const char* caption, float y) {
    Text(s, board, (std::string(name) + "Caption").c_str(), caption, 22, kText, {120, 40}, {-160, y}, "bold",
         TextAnchor::MiddleLeft);
    return UIFactory::CreateSlider(s, board, name, {270, 24}, {75, y});
}

void PrefsToggle(engine::Scene& s, engine::Transform* board, const char* name, const char* caption,
                 std::string_view key, glm::vec2 at) {
    engine::Toggle* t = UIFactory::CreateToggle(s, board, name, "", {40, 40}, at);
    Text(s, t->transform(), "Caption", caption, 19, kText, {160, 40}, {106, 0}, "regular", TextAnchor::MiddleLeft)
        ->SetRaycastTarget(true);
    t->gameObject()->AddComponent<OnToggleSetPrefsKey>()->prefsKeyToSet = std::string(key);
}

engine::GameObject* BuildBgChoice(engine::Scene& s) {
    engine::Image* frame = UIFactory::CreateImage(s, nullptr, "BgChoice", Color::White(), {90, 140});
    frame->cornerRadius = 12;
    Plate(s, frame->transform(), "Picture", Color::White(), {80, 130}, {0, 0}, 8);
    auto* b = frame->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = frame;
    return frame->gameObject();
}

engine::GameObject* BuildOptions(engine::Scene& s, engine::Transform* root, MainMenu* menu, SetGameBgTexture* pictures,
                                 engine::GameObject* bg) {
    Panel p = MakePanel(s, root, "menu_Options", "Options", menu);
    auto* control = p.root->AddComponent<SettingControl>();
    control->m_MusicSlider = engine::Ref<engine::Slider>(VolumeRow(s, p.board, "MusicSlider", "Music", 300));
    control->m_VolumeSlider = engine::Ref<engine::Slider>(VolumeRow(s, p.board, "SoundSlider", "Sound", 240));
    using Opt = D::Keys::GameOptions;
    const float lx = -196, rx = 24;
    PrefsToggle(s, p.board, "VibrationToggle", "Vibration", Opt::IsVibrationEnabled, {lx, 170});
    PrefsToggle(s, p.board, "MotionBlurToggle", "Motion blur", Opt::IsMotionBlurEnabled, {rx, 170});
    PrefsToggle(s, p.board, "ShadowsToggle", "Shadows", Opt::IsShadowsEnabled, {lx, 116});
    PrefsToggle(s, p.board, "AntialiasingToggle", "Anti-aliasing", Opt::IsAntialiasingEnabled, {rx, 116});
    PrefsToggle(s, p.board, "HDRToggle", "HDR", Opt::IsHDREnabled, {lx, 62});
    PrefsToggle(s, p.board, "SunShaftToggle", "Light shafts", Opt::IsSunShaftEnabled, {rx, 62});

    Text(s, p.board, "BackgroundCaption", "GAME BACKGROUND", 17, kGold, {440, 24}, {0, 0});
    RectTransform* choices = UIFactory::CreateWidget(s, p.board, "BgChoices", {440, 150}, {0, -100});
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

// ---- Store -------------------------------------------------------------------------------------

engine::GameObject* BuildStore(engine::Scene& s, engine::Transform* root, MainMenu* menu) {
    Panel p = MakePanel(s, root, "menu_Store", "Store", menu);
    Text(s, p.board, "CoinsCaption", "YOUR COINS", 20, kGold, {440, 30}, {0, 230});
    engine::Image* coin = Plate(s, p.board, "CoinIcon", kGold, {64, 64}, {-90, 150}, 32);
    coin->outlineColor = {0.72f, 0.45f, 0.0f, 1.0f};
    coin->outlineWidth = 5;
    menu->uilabel_StoreCoins = engine::Ref<Label>(
        Text(s, p.board, "Coins", "0", 60, kText, {220, 80}, {40, 150}, "bold", TextAnchor::MiddleLeft));
    Text(s, p.board, "Nothing", MainMenu::kNothingForSale, 26, kText, {440, 40}, {0, 30});
    Text(s, p.board, "Hint", "Keep your coins: they stay with you.", 18, kMuted, {440, 30}, {0, -12}, "regular");
    return p.root;
}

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
}  // namespace

void BuildClassicMainMenuScene(engine::Scene& scene) {
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    SetGameBgTexture* pictures = nullptr;
    engine::GameObject* bg = BuildBackground(scene, *cam, &pictures);
    AddAudioManager(scene, {LoadClip("music/menu.ogg")});
    AddPrefsObjects(scene);
    NotificationUI notes = BuildNotificationUI(scene);
    if (notes.mgr) MarkAlertScreen(notes.mgr->userAlertMsg.userAlertMsgGO.Get());
    scene.CreateGameObject("GoogleAnalytics")->AddComponent<GoogleAnalytics>();

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "ClassicMenuCanvas", 10);
    UIFactory::CreateEventSystem(scene);
    engine::Transform* root = canvas->transform();
    AddTheme(scene, root);

    // Every panel starts hidden; the menu's first state shows the main one when the build ends.
    auto* menu = scene.CreateGameObject("MainMenu")->AddComponent<MainMenu>();
    menu->screens.menu_Main = engine::Ref<engine::GameObject>(BuildMain(scene, root, menu));
    menu->screens.menu_Main->SetActive(false);
    menu->screens.menu_Options = engine::Ref<engine::GameObject>(BuildOptions(scene, root, menu, pictures, bg));
    menu->screens.menu_LevelSelect = engine::Ref<engine::GameObject>(BuildLevelSelect(scene, root, menu));
    menu->screens.menu_Stats = engine::Ref<engine::GameObject>(BuildStats(scene, root, menu));
    menu->screens.menu_SkillChart = engine::Ref<engine::GameObject>(BuildSkillChart(scene, root, menu));
    menu->screens.menu_Store = engine::Ref<engine::GameObject>(BuildStore(scene, root, menu));
}
