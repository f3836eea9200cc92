#include "scenes/LoadingScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "menus/SceneLoader.hpp"
#include "scenes/SceneParts.hpp"
#include "scenes/WorldTemplates.hpp"

using engine::Color;
using engine::UIFactory;

namespace {
constexpr Color kText{0.96f, 0.96f, 0.98f, 1.0f};
constexpr Color kMuted{0.62f, 0.66f, 0.78f, 1.0f};
constexpr Color kAccent{0.98f, 0.62f, 0.20f, 1.0f};
constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.08f};
}  // namespace

// The loading screen holds SceneLoader, the loader the menus request scenes through: a filling
// ring and a bar show the background load, a hint caption sits under them.
void BuildLoadingScene(engine::Scene& scene) {
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    AddPrefsObjects(scene);

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "LoadingCanvas", 10);
    engine::Transform* root = canvas->transform();
    engine::Label* title = UIFactory::CreateLabel(scene, root, "Title", "VORNEL", 72, kText, {480, 96}, {0, 250});
    title->font = "bold";

    engine::Image* ringTrack = UIFactory::CreateImage(scene, root, "RingTrack", kTrack, {150, 150}, {0, 40});
    ringTrack->fillMethod = engine::Image::FillMethod::Radial360;
    ringTrack->fillAmount = 0.999f;  // a whole ring of dots (a full fill would be the plain square)
    ringTrack->SetRaycastTarget(false);
    engine::Image* ring = UIFactory::CreateImage(scene, root, "LoadingCircle", kAccent, {150, 150}, {0, 40});
    ring->fillMethod = engine::Image::FillMethod::Radial360;
    ring->SetRaycastTarget(false);

    engine::ProgressBar* bar = UIFactory::CreateProgressBar(scene, root, "LoadingBar", {360, 14}, {0, -100}, kAccent);
    if (auto* track = bar->GetComponent<engine::Image>()) {
        track->SetColor(kTrack);
        track->cornerRadius = 7;
    }
    if (engine::Image* fill = bar->foreground.Get()) fill->cornerRadius = 7;

    engine::Label* caption =
        UIFactory::CreateLabel(scene, root, "Caption", "", 22, kMuted, {440, 90}, {0, -180});
    caption->overflow = engine::Label::Overflow::Wrap;
    UIFactory::CreateLabel(scene, root, "Loading", "Loading\u2026", 20, kText.WithAlpha(0.8f), {300, 30}, {0, -300});

    auto* loader = scene.CreateGameObject("SceneLoader")->AddComponent<SceneLoader>();
    loader->m_LoadingText = engine::Ref<engine::Label>(caption);
    loader->uiSlider_loadingBar = engine::Ref<engine::ProgressBar>(bar);
    loader->uiSprite_loadingCircle = engine::Ref<engine::Image>(ring);
}
