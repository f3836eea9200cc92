/*
 * Fills a scene with a small physics demo: a camera, a gradient backdrop, a title, a floor and
 * five letter tiles that start in the air above it. BuildDemoScene does the work in one pass and
 * keeps no state of its own; each object gets its components and settings as it is created.
 * Positions are world units in a view that runs from -4.5 to 4.5 across and from -8 to 8 upwards.
 */
#include "scenes/DemoScene.hpp"

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TextMetrics.hpp"
#include "scenes/SceneParts.hpp"
#include "settings/Language.hpp"

using namespace engine;

namespace {
// Scales the three colour channels and leaves alpha alone, with no clamp: the tiles' 1.08 takes
// the red of #F5A524 from 0.96 to about 1.04, while 0.86 and 0.7 darken.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The world's view is 9 x 16 units (orthographic size 8 at the field's 9:16 aspect).
void AddBackground(Scene& scene) {
    GameObject* bg = scene.CreateGameObject("Background");
    auto* shape = bg->AddComponent<ShapeRenderer>();
    // Half a unit more than the view each way, so a quarter unit hangs over every edge and no bare
    // strip shows.
    shape->size = {9.5f, 16.5f};
    shape->gradient = true;
    shape->SetGradientBottom(Color::FromHex("#0B0D1A"));
    shape->SetGradientTop(Color::FromHex("#2B2456"));
    shape->sortingLayer = -100;
}

void AddTitle(Scene& scene) {
    GameObject* title = WorldObject(scene, "Title", {0, 6.1f, 0});
    auto* text = title->AddComponent<TextMesh>();
    text->SetText("VORNEL");
    text->font = "bold";
    text->characterSize = 1.35f;
    text->glow = true;
    text->SetGlowColor(Color::FromHex("#FF8A3DB0"));
    text->glowWidth = 0.22f;

    GameObject* line = WorldObject(scene, "Subtitle", {0, 5.05f, 0});
    auto* sub = line->AddComponent<TextMesh>();
    sub->SetText(Tr("tap the letters, spell a word"));
    sub->characterSize = 0.4f;
    sub->SetColor(Color::FromHex("#B9B3E0"));
}
}  // namespace

void BuildDemoScene(Scene& scene) {
    GameObject* cam = WorldObject(scene, "Main Camera", {0, 0, -10});
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 8;
    // The same colour as the bottom of the backdrop's gradient, #0B0D1A (11/255 is 0.043), so the
    // two blend where they meet.
    camera->SetBackgroundColor({0.043f, 0.051f, 0.102f, 1.0f});

    AddBackground(scene);
    AddTitle(scene);

    GameObject* floor = WorldObject(scene, "Floor", {0, -7, 0});
    // The collider spans the full 9 units of the view while the drawn slab is 8.6 wide, 0.2 short
    // at each side. Its top lies at -7 + 0.5 = -6.5, where falling tiles are stopped.
    floor->AddComponent<BoxCollider>()->SetSize({9, 1});
    auto* floorShape = floor->AddComponent<ShapeRenderer>();
    floorShape->size = {8.6f, 1.0f};
    floorShape->cornerRadius = 0.25f;
    floorShape->gradient = true;
    floorShape->SetGradientBottom(Color::FromHex("#1E1B38"));
    floorShape->SetGradientTop(Color::FromHex("#3A3468"));
    floorShape->SetOutlineColor(Color::FromHex("#5A5296"));
    floorShape->outlineWidth = 0.04f;

    // Letter tiles: warm rounded squares with bold white letters; the third one shows the selected look.
    const char letters[] = "WORDS";
    // Read in step with letters and xs, so all three need an entry for each of the loop's five
    // tiles.
    const Color colours[] = {Color::FromHex("#F26B3A"), Color::FromHex("#F5A524"), Color::FromHex("#E8505B"),
                             Color::FromHex("#F08A24"), Color::FromHex("#E2615A")};
    const float xs[] = {-3, -1.5f, 0, 1.5f, 3};
    for (int i = 0; i < 5; ++i) {
        // Tiles stand 1.5 apart and are 1.1 wide, which leaves 0.4 between neighbours. Each starts
        // 1.3 higher than the one to its left, from 2.0 up to 7.2, so they land one after another.
        GameObject* box =
            WorldObject(scene, ("Box" + std::to_string(i)).c_str(), {xs[i], 2.0f + 1.3f * static_cast<float>(i), 0});
        auto* rb = box->AddComponent<Rigidbody>();
        box->AddComponent<BoxCollider>()->SetSize({1.1f, 1.1f});
        if (i == 1) {
            // Replaces the Box1 name given above: a lookup by name finds this tile only as
            // Spinner, and tile 3 only as Frozen.
            box->SetName("Spinner");
            rb->SetAngularVelocity(6.0f);
        }
        if (i == 3) {
            box->SetName("Frozen");
            rb->SetFreezeRotation(true);
        }
        const bool selected = i == 2;
        auto* tile = box->AddComponent<ShapeRenderer>();
        tile->size = {1.1f, 1.1f};
        tile->cornerRadius = 0.22f;
        tile->gradient = true;
        tile->SetGradientBottom(Shade(colours[i], 0.86f));
        tile->SetGradientTop(Shade(colours[i], 1.08f));
        tile->SetOutlineColor(selected ? Color::FromHex("#FFE27A") : Shade(colours[i], 0.7f));
        tile->outlineWidth = selected ? 0.08f : 0.04f;
        auto* letter = box->AddComponent<TextMesh>();
        letter->SetText(std::string(1, letters[i]));
        letter->font = "bold";
        letter->characterSize = 0.78f;
        letter->glow = selected;
        letter->SetGlowColor(Color::FromHex("#FFE27AD0"));
        letter->glowWidth = 0.12f;
    }

    // A recurring burst above the pile, the look of a letter's explosion.
    GameObject* sparks = WorldObject(scene, "Sparks", {0, -2.6f, 0});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->loop = true;
    // Longer than the 1.2 a particle can live at most, so one burst is gone before the loop starts
    // the next.
    ps->duration = 1.6f;
    ps->burstCount = 28;
    ps->startSpeedMin = 1.5f;
    ps->startSpeedMax = 4.0f;
    ps->startSizeMin = 0.1f;
    ps->startSizeMax = 0.28f;
    ps->startLifetimeMin = 0.6f;
    ps->startLifetimeMax = 1.2f;
    ps->SetStartColor(Color::FromHex("#FFE08A"));
    ps->SetEndColor(Color::FromHex("#FF7A3A00"));
    ps->endSizeScale = 0.4f;
    ps->gravityModifier = 0.35f;
    ps->sortingOrder = 5;

    // Sound: the menu music loops quietly on the camera, and the burst has its sparkle.
    const auto assets = TextMetrics::AssetRoot();
    auto* music = cam->AddComponent<AudioSource>();
    music->SetClip(AudioClip::Get(assets / "music" / "menu.wav"));
    music->SetLoop(true);
    music->SetVolume(0.5f);
    auto* sparkle = sparks->AddComponent<AudioSource>();
    sparkle->SetClip(AudioClip::Get(assets / "sounds" / "explosion_sparkle.wav"));
    sparkle->SetVolume(0.8f);
}
