#include "scenes/SceneParts.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TextMetrics.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/WordDictionary.hpp"
#include "persistence/D.hpp"
#include "persistence/PlayerPrefsManager.hpp"

namespace {
// Half the visible height in world units: 10 x 5.625 units for the 540 x 960 portrait field, the size
// the bodies of the play field are made for (a pile a few cubes wide that tumbles as it grows).
constexpr float kFieldHalfHeight = 5.0f;
}  // namespace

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
    go->transform()->localPosition = {0.0f, 0.0f, -10.0f};
    auto* cam = go->AddComponent<engine::Camera>();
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

std::shared_ptr<const std::string> DropWordListResource() {
    return WordDictionary::LoadTextResource(AssetDir() / "drop_words.txt");
}

std::shared_ptr<const std::string> WordListResource() {
    auto text = WordDictionary::LoadTextResource(AssetDir() / "words.txt");
    return text ? text : std::make_shared<const std::string>();
}

engine::RectTransform* Rt(engine::Component* c) { return static_cast<engine::RectTransform*>(c->transform()); }

engine::Label* Text(engine::Scene& s, engine::Transform* parent, const char* name, std::string text, int size,
                    engine::Color colour, const char* font, glm::vec2 box, glm::vec2 at, engine::TextAnchor align) {
    engine::Label* l = engine::UIFactory::CreateLabel(s, parent, name, std::move(text), size, colour, box, at);
    l->font = font;
    l->alignment = align;
    return l;
}

engine::Image* Plate(engine::Scene& s, engine::Transform* parent, const char* name, engine::Color colour,
                     glm::vec2 size, glm::vec2 at, float radius) {
    engine::Image* img = engine::UIFactory::CreateImage(s, parent, name, colour, size, at);
    img->cornerRadius = radius;
    img->SetRaycastTarget(false);
    return img;
}

engine::Grid* TwoColumnGrid(engine::Scene& s, engine::Transform* parent, const char* name, glm::vec2 cell,
                            int perColumn, glm::vec2 at) {
    engine::RectTransform* box =
        engine::UIFactory::CreateWidget(s, parent, name, {2 * cell.x, static_cast<float>(perColumn) * cell.y}, at);
    auto* grid = box->gameObject()->AddComponent<engine::Grid>();
    grid->arrangement = engine::Grid::Arrangement::Vertical;
    grid->maxPerLine = perColumn;
    grid->cellWidth = cell.x;
    grid->cellHeight = cell.y;
    grid->pivot = {0.5f, 0.5f};
    return grid;
}
