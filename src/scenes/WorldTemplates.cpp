/*
 * Builds the play field's objects as trees of engine components: letter cubes, coins, explosions,
 * powerups, walls and backdrop. The Make functions pair a name with a builder that takes a Scene,
 * while the walls and the backdrop are built straight into the scene they are given. The template
 * builders create a root first, hang the drawn parts under it and then point the behaviour
 * component's fields at those parts. That order matters, because the components are handed
 * pointers to parts that must already exist.
 */
#include "scenes/WorldTemplates.hpp"

#include <filesystem>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TextMetrics.hpp"
#include "engine/ui/Canvas.hpp"
#include "scenes/Theme.hpp"
#include "world/Alphabet.hpp"
#include "world/BoundaryWalls.hpp"
#include "world/Coin.hpp"
#include "world/Explosion.hpp"
#include "world/kParticleSystemMultiplier.hpp"
#include "world/PowerupBomb.hpp"
#include "world/PowerupFastTime.hpp"
#include "world/PowerupSlowTime.hpp"
#include "world/PowerupWordHint.hpp"
#include "world/RotateAround.hpp"
#include "world/SpinSquash.hpp"
#include "world/TopWall.hpp"

using namespace engine;

namespace {
// Draw order within the world layer.
constexpr int kLayerBackdrop = -10;
// AddShape and AddText use this layer unless told otherwise, so bodies land between the backdrop
// at -10 and the effects at 5.
constexpr int kLayerBodies = 0;
constexpr int kLayerEffects = 5;
// One above the effects, so a coin stays visible over an explosion's sparks.
constexpr int kLayerCoins = 6;

// The letter's text is drawn at this scale inside its cube: the cube follows the text's full size.
constexpr float kLetterInkScale = 0.68f;
constexpr float kCubeCornerRadius = 0.16f;

constexpr float kCoinDiameter = 0.55f;
// Sizes both the badge's disk and the powerup's collider box, so picture and body change together.
constexpr float kPowerupDiameter = 0.9f;

// Picks the folder the sounds are read from. With VORNEL_SOURCE_ASSETS defined, that folder is
// used when the engine's root is empty or has no "sounds" in it; otherwise the engine's root is
// returned as it is, even when empty.
std::filesystem::path Assets() {
    const auto& root = TextMetrics::AssetRoot();
#ifdef VORNEL_SOURCE_ASSETS
    // With an error_code, exists() reports false on a file system error instead of throwing, so a
    // root that can't be read takes the fallback too.
    std::error_code ec;
    if (root.empty() || !std::filesystem::exists(root / "sounds", ec)) return VORNEL_SOURCE_ASSETS;
#endif
    return root;
}

Color Hex(std::string_view h) { return Color::FromHex(h); }

// Makes a child object holding one ShapeRenderer and returns the renderer, so the caller can go on
// to set colours, corners and outline. The position is relative to the parent with z at 0; which
// shape covers which is left to layer and order.
ShapeRenderer* AddShape(Scene& s, Transform* parent, const char* name, ShapeKind kind, glm::vec2 size,
                        glm::vec2 at, int order, int layer = kLayerBodies) {
    GameObject* go = s.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition({at, 0});
    auto* r = go->AddComponent<ShapeRenderer>();
    r->kind = kind;
    r->size = size;
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

// The counterpart of AddShape for text, always in the bold font. The size is in the parent's
// space, so a scaled parent scales the text as well.
TextMesh* AddText(Scene& s, Transform* parent, const char* name, std::string text, float size, Color colour,
                  glm::vec2 at, int order, int layer = kLayerBodies) {
    GameObject* go = s.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition({at, 0});
    auto* t = go->AddComponent<TextMesh>();
    t->SetText(std::move(text));
    t->font = "bold";
    t->characterSize = size;
    t->SetColor(colour);
    t->sortingLayer = layer;
    t->sortingOrder = order;
    return t;
}

// Builds a letter without a character: the collider gets no size here and halo and cube start at 1
// x 1, since the real size depends on the text given later through Alphabet::SetChar.
GameObject* BuildAlphabet(Scene& s) {
    GameObject* root = s.CreateGameObject("Alphabet");
    root->SetTag("alphabet");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(1.0f);
    rb->SetDrag(Alphabet::rigidBodyDrag);
    root->AddComponent<BoxCollider>();

    // Drawn in this order: halo, cube, shadow, letter.
    ShapeRenderer* halo = AddShape(s, root->transform(), "Halo", ShapeKind::RoundedBox, {1, 1}, {0, 0}, 0);
    // Halo and hint mark start switched off; Alphabet receives both renderers below.
    halo->SetEnabled(false);
    ShapeRenderer* cube = AddShape(s, root->transform(), "Cube", ShapeKind::RoundedBox, {1, 1}, {0, 0}, 1);
    cube->cornerRadius = kCubeCornerRadius;
    cube->gradient = true;

    // The letter has its own object so that the ink scale shrinks the text alone and leaves the
    // cube at full size.
    GameObject* child = s.CreateGameObject("AlphabetChild", root->transform());
    child->transform()->SetLocalScale(glm::vec3(kLetterInkScale, kLetterInkScale, 1.0f));
    auto* text = child->AddComponent<TextMesh>();
    text->font = "bold";
    text->characterSize = kLetterCharacterSize;
    text->SetColor(Color::White());
    text->sortingOrder = 3;
    text->glowWidth = 0.08f;
    // A child of the scaled letter object, so its offset shrinks too: 0.035 x 0.68 is about 0.024
    // to the right and 0.05 x 0.68 = 0.034 down. Order 2 puts it over the cube (1) and under the
    // letter (3).
    TextMesh* shadow = AddText(s, child->transform(), "Shadow", "", kLetterCharacterSize,
                               Alphabet::Look().shadow, {0.035f, -0.05f}, 2);
    // The hint's dot: a round mark with a dark rim on the cube's corner, over the letter.
    ShapeRenderer* mark = AddShape(s, root->transform(), "HintMark", ShapeKind::Circle,
                                   glm::vec2(Alphabet::kHintMarkSize), {0, 0}, 4);
    mark->outlineWidth = 0.045f;
    mark->SetEnabled(false);

    // Added after the parts it drives, then wired by hand. A part that is renamed or rebuilt has
    // to be assigned here again, as nothing in this builder looks it up by name.
    auto* a = root->AddComponent<Alphabet>();
    a->alphabetChild = child;
    a->m_Cube = cube;
    a->m_Halo = halo;
    a->m_TextShadow = shadow;
    a->m_HintMark = mark;
    // The colours are the palette's (Alphabet::Look), put on when the character is set.
    cube->SetOutlineColor(Alphabet::Look().outline);
    // Read from the component so that the width has one source; this is why it can't be set where
    // the cube is made.
    cube->outlineWidth = a->m_OutlineWidth;
    return root;
}

// Builds the coin in two levels: the root carries the spin and the behaviour, and the face under
// it carries the drawing. SpinSquash is given the face's transform, so the rim, inner disk and
// shine change as one.
GameObject* BuildCoin(Scene& s) {
    GameObject* root = s.CreateGameObject("Coin");
    auto* spin = root->AddComponent<RotateAround>();
    spin->rotateY = true;
    spin->speed = 300.0f;
    GameObject* face = s.CreateGameObject("CoinFace", root->transform());
    const float d = kCoinDiameter;
    // Rounded boxes with half-size corners narrow into the coin's edge as it turns.
    auto* rim = face->AddComponent<ShapeRenderer>();
    rim->kind = ShapeKind::RoundedBox;
    rim->size = {d, d};
    // Half the side makes the rounded box a full circle: 0.55 wide with a corner radius of 0.275.
    // The inner disk (0.64 and 0.32) and the shine (0.16 and 0.08) keep the same two to one ratio,
    // so change size and radius together.
    rim->cornerRadius = d * 0.5f;
    rim->gradient = true;
    rim->SetGradientBottom(Hex("#E59A00"));
    rim->SetGradientTop(Hex("#FFD84D"));
    rim->SetOutlineColor(Hex("#B87400"));
    rim->outlineWidth = 0.035f;
    rim->sortingLayer = kLayerCoins;
    rim->sortingOrder = 0;
    ShapeRenderer* inner = AddShape(s, face->transform(), "Inner", ShapeKind::RoundedBox, {d * 0.64f, d * 0.64f},
                                    {0, 0}, 1, kLayerCoins);
    inner->cornerRadius = d * 0.32f;
    inner->gradient = true;
    // The gradient runs the other way from the rim's, light at the bottom and darker at the top,
    // which makes the middle look sunk into the coin.
    inner->SetGradientBottom(Hex("#FFD23F"));
    inner->SetGradientTop(Hex("#F2A900"));
    inner->SetOutlineColor(Hex("#FFF1A8").WithAlpha(0.9f));
    inner->outlineWidth = 0.025f;
    ShapeRenderer* shine = AddShape(s, face->transform(), "Shine", ShapeKind::RoundedBox, {d * 0.16f, d * 0.16f},
                                    {-d * 0.2f, d * 0.2f}, 2, kLayerCoins);
    shine->cornerRadius = d * 0.08f;
    shine->SetFillColor(Color::White().WithAlpha(0.75f));

    auto* squash = root->AddComponent<SpinSquash>();
    squash->face = face->transform();
    auto* coin = root->AddComponent<Coin>();
    coin->rotateCoin = spin;
    return root;
}

// Builds the sound, the flash and the sparks under one root. MakeBombExplosionTemplate reuses the
// result and changes only its name and multiplier, so changes made here reach the bomb's blast
// too.
GameObject* BuildExplosion(Scene& s) {
    GameObject* root = s.CreateGameObject("Explosion");
    auto* src = root->AddComponent<AudioSource>();
    src->SetClip(AudioClip::Get((Assets() / "sounds" / "explosion_sparkle.wav").string()));
    src->SetPlayOnAwake(true);
    // A short white flash under a burst of hot sparks that cool as they fly.
    GameObject* flash = s.CreateGameObject("Flash", root->transform());
    auto* f = flash->AddComponent<ParticleSystem>();
    f->burstCount = 1;
    // With no speed the single flash particle stays where it is born.
    f->startSpeedMin = f->startSpeedMax = 0.0f;
    f->startSizeMin = 0.55f;
    f->startSizeMax = 0.6f;
    f->startLifetimeMin = f->startLifetimeMax = 0.1f;
    f->SetStartColor(Hex("#FFFBEA").WithAlpha(0.9f));
    f->SetEndColor(Hex("#FFFBEA").WithAlpha(0.0f));
    // Over its 0.1 s the flash grows to 2.2 times its size, from at most 0.6 to 1.32 units, while
    // its alpha goes from 0.9 to 0.
    f->endSizeScale = 2.2f;
    f->sortingLayer = kLayerEffects;
    f->sortingOrder = 0;
    GameObject* sparks = s.CreateGameObject("Sparks", root->transform());
    auto* p = sparks->AddComponent<ParticleSystem>();
    p->burstCount = 32;
    p->startSpeedMin = 2.5f;
    p->startSpeedMax = 7.0f;
    p->startSizeMin = 0.08f;
    p->startSizeMax = 0.24f;
    p->startLifetimeMin = 0.4f;
    p->startLifetimeMax = 0.85f;
    p->SetStartColor(Hex("#FFD23C"));
    p->SetEndColor(Hex("#FF3B1F").WithAlpha(0.25f));
    // Sparks shrink as they age: the largest goes from 0.24 to 0.096 units.
    p->endSizeScale = 0.4f;
    p->gravityModifier = 0.25f;
    p->sortingLayer = kLayerEffects;
    p->sortingOrder = 1;
    // A multiplier of 1 is still added as a component, because MakeBombExplosionTemplate fetches
    // it and writes to it without a null check.
    root->AddComponent<kParticleSystemMultiplier>()->multiplier = 1.0f;
    auto* ex = root->AddComponent<Explosion>();
    ex->audioSource = src;
    // Longer than the longest spark's life of 0.85 s, so no spark is cut off by the object's
    // removal. Raise it if the lifetimes grow beyond it.
    ex->TimeToDestroy = 1.5f;
    return root;
}

// What sets one kind of powerup apart in looks. The name is also the template's name and must
// point at a string literal, since PowerupTemplateName hands it out after the struct is gone.
struct PowerupStyle {
    const char* name;
    Color disk;        // badge colour, bottom of its gradient
    Color diskTop;     // top of its gradient
    const char* glyph;  // UTF-8, drawn in the theme's glyph colour
};

PowerupStyle StyleOf(PowerupKind k) {
    const Theme& t = Theme::Newer();
    // The enum's value indexes the theme's colour arrays, so the order of PowerupKind and the
    // order of those arrays have to match.
    const auto i = static_cast<size_t>(k);
    switch (k) {
        case PowerupKind::Bomb: return {"Powerup_Bomb", t.powerupDisk[i], t.powerupDiskTop[i], ""};
        case PowerupKind::WordHint: return {"Powerup_WordHint", t.powerupDisk[i], t.powerupDiskTop[i], "?"};
        case PowerupKind::FastTime: return {"Powerup_FastTime", t.powerupDisk[i], t.powerupDiskTop[i], "\u26A1"};
        case PowerupKind::SlowTime: return {"Powerup_SlowTime", t.powerupDisk[i], t.powerupDiskTop[i], "\u2744"};
    }
    // Reached only by a value outside the enum; it uses the colours at index 0 and not the index
    // made from the value.
    return {"Powerup", t.powerupDisk[0], t.powerupDiskTop[0], ""};
}

// Draws the bomb from plain shapes, with only the ball's two gradient colours taken from the
// style; the glyph isn't used. The last argument of each AddShape sets the stacking: fuse 0, ball
// 1, cap 2, shine and glow 3, spark 4.
void BuildBombIcon(Scene& s, Transform* sprite, const PowerupStyle& st) {
    // The ball is 0.9 x 0.86 = 0.774 units wide, which leaves room for the fuse above it.
    const float d = kPowerupDiameter * 0.86f;
    // Fuse and spark first, behind the ball's top.
    ShapeRenderer* fuse = AddShape(s, sprite, "Fuse", ShapeKind::RoundedBox, {0.09f, 0.26f}, {0.2f, 0.36f}, 0);
    fuse->cornerRadius = 0.04f;
    fuse->SetFillColor(Hex("#C9A27A"));
    // Tilted to the right, the 0.26 long fuse has its upper end near (0.27, 0.47), just short of
    // the spark at (0.3, 0.5). The cap takes the same angle; move the angle, the cap and the spark
    // together.
    fuse->transform()->SetLocalRotation(FromZAngleDegrees(-35.0f));
    ShapeRenderer* cap = AddShape(s, sprite, "Cap", ShapeKind::RoundedBox, {0.2f, 0.12f}, {0.12f, 0.3f}, 2);
    cap->cornerRadius = 0.03f;
    cap->SetFillColor(Hex("#5A6078"));
    cap->transform()->SetLocalRotation(FromZAngleDegrees(-35.0f));
    ShapeRenderer* ball = AddShape(s, sprite, "Ball", ShapeKind::Circle, {d, d}, {0, -0.04f}, 1);
    ball->gradient = true;
    ball->SetGradientBottom(st.disk);
    ball->SetGradientTop(st.diskTop);
    ball->SetOutlineColor(Hex("#0B0C12"));
    ball->outlineWidth = 0.03f;
    ShapeRenderer* shine = AddShape(s, sprite, "Shine", ShapeKind::Circle, {0.14f, 0.14f}, {-0.15f, 0.1f}, 3);
    shine->SetFillColor(Color::White().WithAlpha(0.55f));
    ShapeRenderer* glow = AddShape(s, sprite, "SparkGlow", ShapeKind::Circle, {0.22f, 0.22f}, {0.3f, 0.5f}, 3);
    glow->SetFillColor(Hex("#FFB02E").WithAlpha(0.6f));
    ShapeRenderer* spark = AddShape(s, sprite, "Spark", ShapeKind::Circle, {0.11f, 0.11f}, {0.3f, 0.5f}, 4);
    spark->SetFillColor(Hex("#FFF3B0"));
}

// Draws every kind but the bomb: a disk as wide as the collider with the style's glyph centred on
// it.
void BuildBadgeIcon(Scene& s, Transform* sprite, const PowerupStyle& st) {
    const float d = kPowerupDiameter;
    ShapeRenderer* disk = AddShape(s, sprite, "Disk", ShapeKind::Circle, {d, d}, {0, 0}, 0);
    disk->gradient = true;
    disk->SetGradientBottom(st.disk);
    disk->SetGradientTop(st.diskTop);
    disk->SetOutlineColor(Theme::Newer().powerupRim);
    disk->outlineWidth = 0.045f;
    AddText(s, sprite, "Glyph", st.glyph, 0.62f, Theme::Newer().glyph, {0, 0}, 2);
}

// The behaviour of each kind; the bomb's blast sphere and visible child are its template data.
void AddPowerupBehaviour(GameObject* root, PowerupKind kind, GameObject* sprite) {
    switch (kind) {
        case PowerupKind::Bomb: {
            auto* bomb = root->AddComponent<PowerupBomb>();
            bomb->m_PowerupChildGO = sprite;
            // Found by name, so BuildPowerup has to create "BlastSphere" under the root before it
            // calls this.
            if (Transform* blast = root->transform()->Find("BlastSphere")) bomb->triggerGO = blast->gameObject();
            // The blast is stored as a template, so the bomb carries the recipe and no explosion
            // is built along with the icon.
            bomb->template_BombExplosion = MakeBombExplosionTemplate();
            break;
        }
        case PowerupKind::WordHint: root->AddComponent<PowerupWordHint>(); break;
        case PowerupKind::FastTime: root->AddComponent<PowerupFastTime>(); break;
        case PowerupKind::SlowTime: root->AddComponent<PowerupSlowTime>(); break;
    }
}

// Builds the shared body, then the icon, then the behaviour. The behaviour comes last because the
// bomb's needs both the sprite and the blast sphere.
GameObject* BuildPowerup(Scene& s, PowerupKind kind) {
    const PowerupStyle st = StyleOf(kind);
    GameObject* root = s.CreateGameObject(st.name);
    root->SetTag("powerup");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(1.0f);
    rb->SetDrag(BodyDrag::Normal);   // they drift down like the letters
    rb->SetFreezeRotation(true);     // icons stay upright and readable
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({kPowerupDiameter, kPowerupDiameter});
    GameObject* sprite = s.CreateGameObject("PowerupSprite", root->transform());
    if (kind == PowerupKind::Bomb) {
        BuildBombIcon(s, sprite->transform(), st);
        GameObject* blast = s.CreateGameObject("BlastSphere", root->transform());
        auto* sphere = blast->AddComponent<CircleCollider>();
        sphere->SetRadius(0.5f);
        sphere->SetTrigger(true);
        // Kept inactive so the blast area touches nothing while the bomb drifts; PowerupBomb holds
        // it as triggerGO.
        blast->SetActive(false);
    } else {
        BuildBadgeIcon(s, sprite->transform(), st);
    }
    AddPowerupBehaviour(root, kind, sprite);
    return root;
}

// Makes one wall as a box collider with nothing drawn. The object stands at `at` and the box is
// shifted from it by `centre`, so the object's position can mark the wall's inner face instead of
// its middle.
GameObject* Wall(Scene& s, Transform* parent, const char* name, glm::vec2 at, glm::vec2 size, glm::vec2 centre,
                 bool trigger) {
    GameObject* go = s.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition({at, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    box->SetTrigger(trigger);
    return go;
}
}  // namespace

Template MakeAlphabetTemplate() { return Template("Alphabet", BuildAlphabet); }
Template MakeCoinTemplate() { return Template("Coin", BuildCoin); }
Template MakeExplosionTemplate() { return Template("Explosion", BuildExplosion); }

// Builds a normal explosion and adjusts it, renaming it because BuildExplosion names its root
// "Explosion".
Template MakeBombExplosionTemplate() {
    return Template("BombExplosion", [](Scene& s) {
        GameObject* go = BuildExplosion(s);
        go->SetName("BombExplosion");
        // Bigger, faster sparks for a blast that reaches 2.5 units.
        go->GetComponent<kParticleSystemMultiplier>()->multiplier = 2.0f;
        return go;
    });
}

// The view outlives the temporary style because it refers to a string literal.
std::string_view PowerupTemplateName(PowerupKind kind) { return StyleOf(kind).name; }

// The lambda keeps its own copy of the kind, as the builder runs after this function has returned.
Template MakePowerupTemplate(PowerupKind kind) {
    return Template(std::string(PowerupTemplateName(kind)), [kind](Scene& s) { return BuildPowerup(s, kind); });
}

// The positions given here are starting values, which BoundaryWalls moves to fit the screen
// through the four transforms.
BoundaryWalls* BuildPlayFieldBounds(Scene& scene, GameObject* bottomBar, Canvas* canvas) {
    // Thick, long walls whose inner faces sit on the fitted lines, so no body tunnels out at any aspect.
    constexpr float kThick = 1.0f, kLong = 60.0f;
    GameObject* root = scene.CreateGameObject("PlayFieldBounds");
    Transform* r = root->transform();
    // The top is a thin trigger centred on its line, from 4.75 to 5.25, so bodies can pass through
    // it while TopWall is told of them.
    GameObject* top = Wall(scene, r, "WallTop", {0, 5}, {kLong, 0.5f}, {0, 0}, true);
    top->AddComponent<TopWall>();
    // Shifted down by half its thickness, the floor fills y from -6 to -5 and its upper face lies
    // exactly on the object's y. The side walls do the same outwards: -4 to -3 on the left and 3
    // to 4 on the right.
    GameObject* bottom = Wall(scene, r, "WallBottom", {0, -5}, {kLong, kThick}, {0, -kThick / 2}, false);
    GameObject* left = Wall(scene, r, "WallLeft", {-3, 0}, {kThick, kLong}, {-kThick / 2, 0}, false);
    GameObject* right = Wall(scene, r, "WallRight", {3, 0}, {kThick, kLong}, {kThick / 2, 0}, false);
    auto* walls = root->AddComponent<BoundaryWalls>();
    walls->m_WallTop = top->transform();
    walls->wallBottom = bottom->transform();
    walls->wallLeft = left->transform();
    walls->wallRight = right->transform();
    walls->m_BottmHUD = bottomBar;
    walls->canvas = canvas;
    // A selected letter's halo and glowing outline reach this far past its collider.
    walls->m_SideInset = Alphabet::kHaloWidth + Alphabet::kOutlineGlowWidth * 0.5f + 0.01f;
    return walls;
}

GameObject* BuildPlayFieldBackdrop(Scene& scene, const Camera& camera) {
    GameObject* go = scene.CreateGameObject("Backdrop");
    const glm::vec3 c = camera.transform()->position();
    // Centred on the camera and pushed back to z 5. Position and size are read once, so a later
    // change of the camera's view doesn't reach the backdrop.
    go->transform()->SetLocalPosition({c.x, c.y, 5.0f});
    auto* bg = go->AddComponent<ShapeRenderer>();
    bg->kind = ShapeKind::RoundedBox;
    // The extra 0.2 leaves 0.1 over on each side: a view of 5.625 x 10 gets a backdrop of 5.825 x
    // 10.2, so no edge shows.
    bg->size = {camera.viewWidth() + 0.2f, camera.viewHeight() + 0.2f};
    bg->gradient = true;
    bg->SetGradientBottom(Theme::Newer().backdropBottom);
    bg->SetGradientTop(Theme::Newer().backdropTop);
    bg->sortingLayer = kLayerBackdrop;
    return go;
}
