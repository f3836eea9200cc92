/*
 * Builds the screen shown during a background load: a backdrop, a title, a ring, a bar and
 * captions. The widgets that change, namely the ring, the bar and the hint caption, are handed to
 * a SceneLoader at the end, so they must exist before it is wired up. The title and the "Loading"
 * line are fixed once built.
 */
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
#include "settings/Language.hpp"

using engine::UIFactory;

// The loading screen holds SceneLoader, the loader the menus request scenes through: a filling
// ring and a bar show the background load, a hint caption sits under them.
void BuildLoadingScene(engine::Scene& scene) {
    // The camera comes first because the backdrop is built against it.
    engine::Camera* cam = AddMainCamera(scene);
    BuildPlayFieldBackdrop(scene, *cam);
    AddPrefsObjects(scene);

    const Theme& theme = Theme::Newer();
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "LoadingCanvas", 10);
    engine::Transform* root = canvas->transform();
    Text(scene, root,
         {.name = "Title",
          .text = "VORNEL",
          .size = {480, 96},
          .pos = {0, 250},
          .font = theme.bold,
          .fontSize = 72,
          .color = theme.text});

    // Track and ring share one size and position, so the filled part of the ring lands exactly on
    // the track's dots. Change both together.
    engine::Image* ringTrack =
        Plate(scene, root, {.name = "RingTrack", .size = {150, 150}, .pos = {0, 40}, .color = theme.track});
    ringTrack->fillMethod = engine::Image::FillMethod::Radial360;
    ringTrack->fillAmount = 0.999f;  // a whole ring of dots (a full fill would be the plain square)
    engine::Image* ring =
        Plate(scene, root, {.name = "LoadingCircle", .size = {150, 150}, .pos = {0, 40}, .color = theme.accent});
    // No fill amount is set here, unlike for the track; the loader holds this image and the bar to
    // show progress.
    ring->fillMethod = engine::Image::FillMethod::Radial360;

    engine::ProgressBar* bar = Bar(scene, root,
                                   {.name = "LoadingBar",
                                    .size = {360, 14},
                                    .pos = {0, -100},
                                    .fill = theme.accent,
                                    .track = theme.track,
                                    .radius = 7});

    // Starts without a text. Hints wrap within 440 units, and the box is 90 high, so long
    // translations need checking against it.
    engine::Label* caption = Text(scene, root,
                                  {.name = "Caption",
                                   .size = {440, 90},
                                   .pos = {0, -180},
                                   .fontSize = 22,
                                   .color = theme.muted,
                                   .overflow = engine::Label::Overflow::Wrap});
    Text(scene, root,
         {.name = "Loading",
          .text = Tr("Loading\u2026"),
          .size = {300, 30},
          .pos = {0, -300},
          .fontSize = 20,
          .color = theme.text.WithAlpha(0.8f)});

    // The three references are assigned after AddComponent returns, so SceneLoader can't use them
    // in anything that runs during that call.
    auto* loader = scene.CreateGameObject("SceneLoader")->AddComponent<SceneLoader>();
    loader->m_LoadingText = engine::Ref<engine::Label>(caption);
    loader->uiSlider_loadingBar = engine::Ref<engine::ProgressBar>(bar);
    loader->uiSprite_loadingCircle = engine::Ref<engine::Image>(ring);
}
