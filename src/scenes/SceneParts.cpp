/*
 * Builds the pieces that several scenes share: UI widgets and grids, the main camera, the
 * preference objects, the audio manager and the word list texts. The widget helpers let UIFactory
 * create the object, then apply the options on top and leave anchors, pivot and stretch to Place.
 * Larger pieces grow out of smaller ones: Button puts a Plate under a raised face, DimLayer makes
 * a Plate swallow taps, and the caption line is a canvas with a Plate and a Text. Sounds and word
 * lists find their files through AssetDir. The helpers return plain pointers to objects made in
 * the scene passed in, so callers can go on adjusting them.
 */
#include "scenes/SceneParts.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TextMetrics.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/WordDictionary.hpp"
#include "gameplay/WordLanguage.hpp"
#include "menus/GetThemeButton.hpp"
#include "menus/GetThemeLabel.hpp"
#include "menus/SetUIActiveScreen.hpp"
#include "menus/UITheme.hpp"
#include "notify/SoundCaptions.hpp"
#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"

namespace {
// Half the visible height in world units: 10 x 5.625 units for the 540 x 960 portrait field, the size
// the bodies of the play field are made for (a pile a few cubes wide that tumbles as it grows).
constexpr float kFieldHalfHeight = 5.0f;
}  // namespace

// With VORNEL_SOURCE_ASSETS defined, an empty asset root falls back to that folder. Without it the
// empty path is returned, and a join such as "sounds/toast.wav" stays a relative path.
std::filesystem::path AssetDir() {
    const auto& root = engine::TextMetrics::AssetRoot();
#ifdef VORNEL_SOURCE_ASSETS
    if (root.empty()) return VORNEL_SOURCE_ASSETS;
#endif
    return root;
}

engine::Camera* AddMainCamera(engine::Scene& scene) {
    engine::GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* cam = go->AddComponent<engine::Camera>();
    // This is half the visible height: 5 shows 10 units from top to bottom, and at 540 x 960 a
    // width of 10 * 540 / 960 = 5.625 units.
    cam->orthographicSize = kFieldHalfHeight;
    return cam;
}

void AddPrefsObjects(engine::Scene& scene) {
    scene.CreateGameObject("PlayerPrefsManager")->AddComponent<PlayerPrefsManager>();
    scene.CreateGameObject("D")->AddComponent<D>();
}

AudioMgr::Clip LoadClip(std::string_view relativePath) {
    return engine::AudioClip::Get((AssetDir() / relativePath).string());
}

AudioMgr* AddAudioManager(engine::Scene& scene, std::vector<AudioMgr::Clip> music) {
    auto* mgr = scene.CreateGameObject("AudioManager")->AddComponent<AudioMgr>();
    // The list is taken by value and moved in, so a caller that passes a temporary or moves its
    // vector copies no clip handles.
    mgr->musicList = std::move(music);
    mgr->aud_ButtonClick = LoadClip("sounds/button_click.wav");
    mgr->aud_MainMenuBg = LoadClip("music/menu.ogg");
    mgr->aud_InGameMenuBg = LoadClip("music/menu.ogg");
    mgr->aud_CorrectWord = LoadClip("sounds/correct_word.wav");
    mgr->aud_IncorrectWord = LoadClip("sounds/incorrect_word.wav");
    mgr->aud_AlphabetSelect = LoadClip("sounds/select_letter.wav");
    mgr->aud_WordsHint = LoadClip("sounds/word_hint.wav");
    mgr->aud_ErrorMsg = LoadClip("sounds/error_msg.wav");
    mgr->aud_CoinPicked = LoadClip("sounds/coin_picked.wav");
    mgr->aud_PowerupBombInflate = LoadClip("sounds/bomb_inflate.wav");
    mgr->aud_PowerupBombExplode = LoadClip("sounds/bomb_explode.wav");
    mgr->aud_Explosion = LoadClip("sounds/explosion.wav");
    mgr->aud_ExplosionEchoing = {LoadClip("sounds/explosion_echoing_1.wav"), LoadClip("sounds/explosion_echoing_2.wav"),
                                 LoadClip("sounds/explosion_echoing_3.wav")};
    mgr->aud_GameOver = LoadClip("sounds/game_over.wav");
    mgr->aud_LevelUp = LoadClip("sounds/level_up.wav");
    mgr->aud_Achievement = LoadClip("sounds/achievement.wav");
    mgr->aud_Backspace = LoadClip("sounds/backspace.wav");
    mgr->aud_Deselect = LoadClip("sounds/deselect_letter.wav");
    mgr->aud_PowerupFastTime = LoadClip("sounds/powerup_fast_time.wav");
    mgr->aud_PowerupSlowTime = LoadClip("sounds/powerup_slow_time.wav");
    mgr->aud_PowerupWordHint = LoadClip("sounds/powerup_word_hint.wav");
    mgr->aud_Toast = LoadClip("sounds/toast.wav");
    mgr->aud_Alert = LoadClip("sounds/alert.wav");
    return mgr;
}

// A failed load is passed on as null, unlike in WordListResource, so the caller has to test the
// pointer before reading it. The language is read at the moment of the call, so a later change of
// language needs a new call.
std::shared_ptr<const std::string> DropWordListResource() {
    return WordDictionary::LoadTextResource(AssetDir() / WordLanguage::DropListPath(WordLanguage::Current()));
}

std::shared_ptr<const std::string> WordListResource() {
    auto text = WordDictionary::LoadTextResource(AssetDir() / WordLanguage::WordListPath(WordLanguage::Current()));
    // A failed load becomes an empty string here, so callers can dereference the result without a
    // null test and simply find no words.
    return text ? text : std::make_shared<const std::string>();
}

// The cast is unchecked: the component must sit on an object whose transform is a RectTransform,
// as on the factory's widgets. A plain world object, such as one from WorldObject, must not be
// passed.
engine::RectTransform* Rt(engine::Component* c) { return static_cast<engine::RectTransform*>(c->transform()); }

namespace {
// Finishes the placement of a widget the factory has already given its size and position. Those
// two are therefore used again just for a stretched widget, where they are relative to the parent:
// {0, 0} matches it exactly, {-20, -10} leaves the widget 20 narrower and 10 lower. Anchors come
// after the stretch, so giving both lets the explicit anchors win.
void Place(engine::RectTransform* rt, const std::optional<Anchors>& anchors, const std::optional<glm::vec2>& pivot,
           bool stretch, glm::vec2 size, glm::vec2 pos) {
    if (stretch) {
        rt->Stretch();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
    }
    if (anchors) rt->SetAnchors(anchors->min, anchors->max);
    if (pivot) rt->SetPivot(*pivot);
}
}  // namespace

engine::RectTransform* Fill(engine::Scene& s, engine::Transform* parent, const char* name) {
    engine::RectTransform* rt = engine::UIFactory::CreateWidget(s, parent, name, {540, 960});
    rt->Stretch();
    return rt;
}

engine::ProgressBar* Bar(engine::Scene& s, engine::Transform* parent, const BarOptions& opt) {
    engine::ProgressBar* bar =
        engine::UIFactory::CreateProgressBar(s, parent, opt.name, opt.size, opt.pos, opt.fill);
    // The track is the image on the bar's own object and the fill is a separate foreground image.
    // Both get the same radius, so that the fill's corners follow the track's.
    if (auto* track = bar->gameObject()->GetComponent<engine::Image>()) {
        track->SetColor(opt.track);
        track->cornerRadius = opt.radius;
    }
    if (engine::Image* fg = bar->foreground.Get()) fg->cornerRadius = opt.radius;
    return bar;
}

engine::RectTransform* Box(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 size, glm::vec2 pos,
                           std::optional<Anchors> anchors) {
    engine::RectTransform* rt = engine::UIFactory::CreateWidget(s, parent, name, size, pos);
    // Stretch is false, so Place ignores size and pos here and changes at most the anchors.
    Place(rt, anchors, {}, false, size, pos);
    return rt;
}

engine::GameObject* TemplateRoot(engine::Scene& s, const char* name, glm::vec2 size) {
    // Creating the object with a RectTransform from the start is what makes the cast on the next
    // line valid.
    engine::GameObject* go = s.CreateGameObject<engine::RectTransform>(name);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
    return go;
}

engine::Label* Text(engine::Scene& s, engine::Transform* parent, const TextOptions& opt) {
    engine::Label* l =
        engine::UIFactory::CreateLabel(s, parent, opt.name, opt.text, opt.fontSize, opt.color, opt.size, opt.pos);
    l->SetFont(opt.font);
    l->SetAlignment(opt.align);
    // Taps, overflow and line spacing are touched only when the options ask for them; otherwise
    // the label keeps what the factory gave it.
    if (opt.taps) l->SetRaycastTarget(true);
    if (opt.overflow) l->SetOverflow(*opt.overflow);
    if (opt.lineSpacing) l->SetLineSpacing(*opt.lineSpacing);
    Place(Rt(l), opt.anchors, opt.pivot, opt.stretch, opt.size, opt.pos);
    return l;
}

// Reads text, font, size, colour and alignment from the options. Name, placement, taps, overflow
// and line spacing are ignored, because the widget already exists and owns its rectangle.
engine::Label* LabelOn(engine::GameObject* widget, const TextOptions& opt) {
    auto* l = widget->AddComponent<engine::Label>();
    l->SetText(opt.text);
    l->SetFont(opt.font);
    l->SetFontSize(opt.fontSize);
    l->SetColor(opt.color);
    l->SetAlignment(opt.align);
    return l;
}

engine::Image* Plate(engine::Scene& s, engine::Transform* parent, const PlateOptions& opt) {
    engine::Image* img = engine::UIFactory::CreateImage(s, parent, opt.name, opt.color, opt.size, opt.pos);
    img->cornerRadius = opt.radius;
    // Set in both cases, so a plate without taps lets the pointer through to what lies under it,
    // whatever the factory's default is.
    img->SetRaycastTarget(opt.taps);
    if (opt.outline) {
        img->SetOutlineColor(*opt.outline);
        img->outlineWidth = opt.outlineWidth;
    }
    if (opt.gradientTop) {
        img->useGradient = true;
        img->SetGradientTop(*opt.gradientTop);
    }
    Place(Rt(img), opt.anchors, opt.pivot, opt.stretch, opt.size, opt.pos);
    return img;
}

// Works in layers, and the order decides who wins: the factory's button, then the style, then the
// explicit radius, font size and font. Colours should come from the theme: a palette change looks
// up theme colours with their Lip and Sheen shades, and leaves a colour it doesn't find as it is.
engine::Button* Button(engine::Scene& s, engine::Transform* parent, const ButtonOptions& opt) {
    const glm::vec2 size = opt.size;
    if (opt.style == ButtonStyle::Raised) {
        const engine::Color c = opt.color;
        // The lip is made before the button so that it lies behind it, and sits 6 units lower so
        // that a strip shows under the face. It is a sibling of the button, not a child. Its
        // radius follows the same formula as the raised face: a height of 40 gives 12, while 60
        // would give 18 and is capped at 16.
        Plate(s, parent,
              {.name = (std::string(opt.name) + "Lip").c_str(),
               .size = size,
               .pos = opt.pos + glm::vec2(0, -6),
               .color = Theme::Lip(c),
               .radius = std::min(16.0f, size.y * 0.3f)});
    }
    engine::Button* b = engine::UIFactory::CreateButton(s, parent, opt.name, opt.text, size, opt.pos, opt.color);
    auto* face = static_cast<engine::Image*>(b->targetGraphic.Get());
    engine::Label* l = b->label();
    switch (opt.style) {
        case ButtonStyle::Flat:
            break;
        case ButtonStyle::Themed:
            face->cornerRadius = std::min(18.0f, size.y * 0.3f);
            b->gameObject()->AddComponent<GetThemeButton>();
            if (l) l->gameObject()->AddComponent<GetThemeLabel>();
            break;
        case ButtonStyle::Raised: {
            const engine::Color c = opt.color;
            face->cornerRadius = std::min(16.0f, size.y * 0.3f);
            face->useGradient = true;
            face->SetGradientTop(Theme::Sheen(c));
            if (l) l->SetFont("bold");
            // The audio manager is looked up at the click, not captured, so a scene without one
            // has silent buttons. This handler is added before the caller's onClick.
            b->onClick.Add([] {
                if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
            });
            break;
        }
    }
    if (opt.radius >= 0) face->cornerRadius = opt.radius;
    if (l) {
        // White or ink is chosen by contrast against what lies behind the text. A raised face is a
        // gradient, so its middle shade is used: a red of 0.30 has a sheen of 0.30 * 1.18 + 0.06 =
        // 0.414, and the middle is 0.357. The label keeps its own alpha.
        const engine::Color under = opt.style == ButtonStyle::Raised ? Theme::RaisedFace(opt.color) : opt.color;
        l->SetColor(Theme::Newer().LabelOn(under).WithAlpha(l->color().a));
    }
    if (l && opt.fontSize > 0) l->SetFontSize(opt.fontSize);
    if (l && opt.font) l->SetFont(opt.font);
    if (opt.anchors) Rt(b)->SetAnchors(opt.anchors->min, opt.anchors->max);
    if (!opt.focusable) b->navigation = engine::Selectable::Navigation::None;
    if (opt.onClick) b->onClick.Add(opt.onClick);
    return b;
}

engine::Image* DimLayer(engine::Scene& s, engine::Transform* parent, const char* name, engine::Color colour,
                        bool focusable) {
    // A size of {0, 0} with stretch makes the layer exactly as large as its parent, so the parent
    // must itself fill the screen.
    engine::Image* dim =
        Plate(s, parent, {.name = name, .size = {0, 0}, .color = colour, .stretch = true, .taps = true});
    auto* blocker = dim->gameObject()->AddComponent<engine::Button>();
    // The same white for normal, hover, pressed and disabled keeps the layer from changing its
    // tint when it is pointed at or tapped.
    blocker->SetColors({engine::Color::White(), engine::Color::White(), engine::Color::White(), engine::Color::White()});
    blocker->targetGraphic = dim;
    if (!focusable) blocker->navigation = engine::Selectable::Navigation::None;
    return dim;
}

engine::GameObject* WorldObject(engine::Scene& s, const char* name, glm::vec3 at, engine::Transform* parent) {
    engine::GameObject* go = s.CreateGameObject(name);
    if (parent) go->transform()->SetParent(parent, false);
    // Set after parenting, so that `at` is read in the parent's space; without a parent it is a
    // world position.
    go->transform()->SetLocalPosition(at);
    return go;
}

engine::Grid* RowGrid(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 size, glm::vec2 pos,
                      glm::vec2 cell, int perLine) {
    engine::RectTransform* box = engine::UIFactory::CreateWidget(s, parent, name, size, pos);
    auto* grid = box->gameObject()->AddComponent<engine::Grid>();
    // With perLine 0 the grid's own default for maxPerLine stays in force.
    if (perLine > 0) grid->maxPerLine = perLine;
    grid->cellWidth = cell.x;
    grid->cellHeight = cell.y;
    grid->pivot = {0.5f, 0.5f};
    return grid;
}

engine::Grid* ColumnGrid(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 cell, int count,
                         glm::vec2 at) {
    // The box is sized to hold exactly `count` rows: 5 rows of {200, 40} need {200, 200}. With the
    // pivot in the middle the rows are centred on `at`.
    engine::RectTransform* box =
        engine::UIFactory::CreateWidget(s, parent, name, {cell.x, static_cast<float>(count) * cell.y}, at);
    auto* grid = box->gameObject()->AddComponent<engine::Grid>();
    grid->arrangement = engine::Grid::Arrangement::Vertical;
    grid->cellWidth = cell.x;
    grid->cellHeight = cell.y;
    grid->pivot = {0.5f, 0.5f};
    return grid;
}
engine::Grid* TwoColumnGrid(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 cell,
                            int perColumn, glm::vec2 at) {
    engine::RectTransform* box =
        engine::UIFactory::CreateWidget(s, parent, name, {2 * cell.x, static_cast<float>(perColumn) * cell.y}, at);
    auto* grid = box->gameObject()->AddComponent<engine::Grid>();
    grid->arrangement = engine::Grid::Arrangement::Vertical;
    // The arrangement is vertical, so this limit counts cells down a column. With perColumn 4 and
    // cells of {150, 50} the box is {300, 200}, and the fifth child starts the second column.
    grid->maxPerLine = perColumn;
    grid->cellWidth = cell.x;
    grid->cellHeight = cell.y;
    grid->pivot = {0.5f, 0.5f};
    return grid;
}

void AddUITheme(engine::Scene& s, engine::Transform* root, const Theme& theme) {
    auto* ui = s.CreateGameObject("UITheme")->AddComponent<UITheme>();
    engine::Button* b = engine::UIFactory::CreateButton(s, root, "ThemeButton", "", {10, 10});
    b->SetNormalColor(engine::Color::White());
    b->SetHoverColor(theme.buttonHover);
    b->SetPressedColor(theme.buttonPressed);
    b->SetDisabledColor(theme.buttonDisabled);
    engine::Label* l = Text(s, root, {.name = "ThemeLabel", .size = {300, 40}, .font = theme.bold, .fontSize = 20});
    ui->themeButton = engine::Ref<engine::Button>(b);
    ui->themeLabel = engine::Ref<engine::Label>(l);
    // The templates are hidden once the UITheme holds its references; they serve as a source to
    // copy from, not as widgets to show.
    b->gameObject()->SetActive(false);
    l->gameObject()->SetActive(false);
}

void AddSoundCaptionLine(engine::Scene& s, const Theme& theme) {
    // Above the notifications' canvas (alerts, toasts), below the house card.
    constexpr int kCaptionOrder = 200;
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(s, "SoundCaptions", kCaptionOrder);
    // Anchor and pivot are both the top centre, so pos.y of -8 puts the plate's top edge 8 units
    // below the canvas's top and its foot at 46. The caption inside is 16 narrower and 4 lower,
    // which leaves margins of 8 and 2.
    engine::Image* plate = Plate(s, canvas->transform(),
                                 {.name = "SoundCaptionPlate",
                                  .size = {300, 38},
                                  .pos = {0, -8},
                                  .color = theme.badge,
                                  .radius = 12,
                                  .anchors = Anchors{{0.5f, 1.0f}, {0.5f, 1.0f}},
                                  .pivot = glm::vec2(0.5f, 1.0f)});
    engine::Label* caption = Text(s, plate->transform(),
                                  {.name = "SoundCaption",
                                   .size = {284, 34},
                                   .font = theme.bold,
                                   .fontSize = 16,
                                   .color = theme.text});
    // The component sits on the canvas rather than on the plate it is given, so hiding the plate
    // does not switch it off too.
    auto* line = canvas->gameObject()->AddComponent<CaptionLine>();
    line->label = engine::Ref<engine::Label>(caption);
    line->plate = engine::Ref<engine::GameObject>(plate->gameObject());
    SoundCaptions::Clear();
}

void MarkAlertScreen(engine::GameObject* alertBox) {
    // A null box is accepted and ignored, so a presenter without an alert needs no test at the
    // call.
    if (alertBox) alertBox->AddComponent<SetUIActiveScreen>()->curUIActiveScreen = UIActiveScreen::AlertScreen;
}
