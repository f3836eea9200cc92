/*
 * Runs the letter cubes: each takes its text, body and collider when it awakes, fits the collider
 * and the shapes around the text when first enabled, and redraws itself when its character, glow
 * or hint changes. The drag, the look and the list of live letters are shared by all instances, so
 * a change to the drag or the look walks that list. Glow and hint are kept as flags, and ApplyLook
 * turns both into frame, halo and dot, so the flags must be set before it runs. Missing parts are
 * skipped, not treated as fatal.
 */
#include "world/Alphabet.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "notify/Motion.hpp"
#include "util/kUtf.hpp"

using namespace engine;

namespace {
// Where the centre of a text block lies relative to its anchor point, in text units.
glm::vec2 AnchorToCentre(TextAnchor a, glm::vec2 size) {
    // Each axis is settled by its own switch, and a centred axis keeps its 0. With y pointing up,
    // an upper-left anchor on a 2 by 1 block gives (1, -0.5).
    glm::vec2 c{0};
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: c.x = size.x * 0.5f; break;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: c.x = -size.x * 0.5f; break;
        default: break;
    }
    switch (a) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight: c.y = -size.y * 0.5f; break;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: c.y = size.y * 0.5f; break;
        default: break;
    }
    return c;
}
}  // namespace

void Alphabet::Awake() {
    if (GameObject* child = alphabetChild.Get()) text_ = child->GetComponent<TextMesh>();
    if (!text_) Log::Errorf("Alphabet '{}': no text on its child object", gameObject()->name());
    body_ = GetComponent<Rigidbody>();
    box_ = GetComponent<BoxCollider>();
    // The list holds plain pointers, so each letter added here has to be taken out again in
    // OnDestroy.
    live_.push_back(this);
    // Ties the physics tick to the body: FixedUpdate is paused while the body sleeps and resumes
    // when it wakes.
    if (Rigidbody* rb = body_.Get())
        rb->onAwakeChanged = [this](bool awake) { PauseFrameCallbacks(kFixedUpdate, !awake); };
}

void Alphabet::OnDestroy() {
    std::erase(live_, this);
    // The callback captures this letter, so it is cleared in case the body outlives it.
    if (Rigidbody* rb = body_.Get()) rb->onAwakeChanged = nullptr;
}

void Alphabet::SetDrag(float drag) {
    // An unchanged value returns without touching any body; a new letter's body then gets the drag
    // from its own FixedUpdate.
    if (drag == rigidBodyDrag) return;
    rigidBodyDrag = drag;
    for (Alphabet* a : live_)
        if (Rigidbody* rb = a->body_.Get()) rb->SetDrag(drag);
}

void Alphabet::OnEnable() {
    // Only the first enabling counts: switching a letter off and on again neither refits it nor
    // resets the shared drag.
    if (sized_) return;
    CalculateColliderSize();
    sized_ = true;
    // The value is shared: a new letter puts every letter back on the normal drag.
    SetDrag(BodyDrag::Normal);
}

void Alphabet::FixedUpdate() {
    if (Rigidbody* rb = body_.Get()) rb->SetDrag(rigidBodyDrag);
}

void Alphabet::SetChar(char16_t c) {
    // Stored first, because ApplyColours picks the cube's colour from it.
    alphabetChar = c;
    if (GameObject* child = alphabetChild.Get()) {
        // Zero means the template scale has not been taken yet. Scaling from the stored value
        // keeps repeated calls from compounding: two marked letters in a row stay at 0.84 instead
        // of shrinking to about 0.71.
        if (inkScale_ == glm::vec3(0.0f)) inkScale_ = child->transform()->localScale();
        // Capitals with a mark (the other languages' letters) reach above the cube at the full size.
        const float k = c > u'Z' && c != 0 ? kMarkedInkScale : 1.0f;
        child->transform()->SetLocalScale(glm::vec3(inkScale_.x * k, inkScale_.y * k, inkScale_.z));
    }
    // Character 0 clears both the text and its shadow.
    const std::string s = c ? kUtf::ToUtf8(c) : std::string();
    if (TextMesh* t = text_.Get()) t->SetText(s);
    if (TextMesh* sh = m_TextShadow.Get()) sh->SetText(s);
    ApplyColours();
    // A letter already in play follows its new character.
    if (sized_) CalculateColliderSize();
}

void Alphabet::SetLook(AlphabetLook look) {
    // Replaced before the loop, since both calls on each letter read the shared look.
    look_ = std::move(look);
    for (Alphabet* a : live_) {
        a->ApplyColours();
        a->ApplyLook();
    }
}

void Alphabet::ApplyColours() {
    if (ShapeRenderer* cube = m_Cube.Get(); cube && !look_.cubes.empty()) {
        // The remainder gives equal characters equal colours: with seven cubes, 'A' (65) takes
        // index 2. The empty check above also prevents a remainder by zero.
        const Color base = look_.cubes[static_cast<size_t>(alphabetChar) % look_.cubes.size()];
        // Moves each channel part of the way to 1 and keeps alpha: 0.5 with a factor of 0.18
        // becomes 0.59.
        auto lighten = [](Color k, float f) { return Color{k.r + (1 - k.r) * f, k.g + (1 - k.g) * f, k.b + (1 - k.b) * f, k.a}; };
        cube->SetFillColor(base);
        cube->SetGradientBottom(base);
        cube->SetGradientTop(lighten(base, 0.18f));
    }
    if (TextMesh* t = text_.Get()) t->SetColor(look_.letter);
    if (TextMesh* sh = m_TextShadow.Get()) sh->SetColor(look_.shadow);
    if (ShapeRenderer* mark = m_HintMark.Get()) {
        mark->SetFillColor(look_.hintMark);
        mark->SetOutlineColor(look_.hintMarkRim);
    }
}

void Alphabet::CalculateColliderSize() {
    TextMesh* t = text_.Get();
    BoxCollider* box = box_.Get();
    if (!t || !box) return;
    // The text's own size, before its object's scale.
    const glm::vec2 size = t->LocalSize();
    const float w = size.x, h = size.y;
    const glm::vec2 colliderSize{w, h - 0.3f * h};
    // The centre of the drawn text, in this body's space.
    const Transform* child = t->transform();
    // Going through world space takes in the child's own offset, rotation and scale, which the
    // anchor offset alone leaves out.
    const glm::vec3 world = child->TransformPoint(glm::vec3(AnchorToCentre(t->anchor, size), 0));
    const glm::vec3 local = transform()->InverseTransformPoint(world);
    box->SetSize(colliderSize);
    box->SetCenter({local.x, local.y});
    if (ShapeRenderer* cube = m_Cube.Get()) {
        cube->size = colliderSize;
        cube->transform()->SetLocalPosition({local.x, local.y, cube->transform()->localPosition().z});
    }
    if (ShapeRenderer* halo = m_Halo.Get()) {
        // The width counts on both sides: 0.07 adds 0.14 to each dimension, while the corner
        // radius grows by 0.07 so the rim stays even around the corners.
        const float grow = m_HaloWidth * 2.0f;
        halo->size = colliderSize + glm::vec2(grow);
        halo->cornerRadius = (m_Cube ? m_Cube->cornerRadius : 0.0f) + grow * 0.5f;
        halo->transform()->SetLocalPosition({local.x, local.y, halo->transform()->localPosition().z});
    }
    if (ShapeRenderer* mark = m_HintMark.Get()) {
        // On the cube's top right corner, half out of it, so it reads apart from the letter.
        mark->size = glm::vec2(kHintMarkSize);
        // The dot's centre lies 0.26 * 0.15 = 0.039 inside the corner on both axes; its depth is
        // left as it was.
        mark->transform()->SetLocalPosition({local.x + colliderSize.x * 0.5f - kHintMarkSize * 0.15f,
                                             local.y + colliderSize.y * 0.5f - kHintMarkSize * 0.15f,
                                             mark->transform()->localPosition().z});
    }
}

void Alphabet::SetTextGlow(bool enableGlow) {
    glowing_ = enableGlow;
    if (TextMesh* t = text_.Get()) {
        if (enableGlow) {
            // The halo takes the text's own colour.
            t->SetGlowColor(Color{t->color().r, t->color().g, t->color().b, t->glowColor().a});
            t->font = m_FontGlow;
            t->glow = true;
        } else {
            t->font = m_Font;
            t->glow = false;
        }
    }
    ApplyLook();
    // The punch plays when the glow is turned off as well as on.
    TweenAlphabet();
}

void Alphabet::ApplyLook() {
    if (ShapeRenderer* cube = m_Cube.Get()) {
        cube->SetOutlineColor(glowing_ ? look_.selectFrame : look_.outline);
        cube->outlineWidth = glowing_ ? m_OutlineGlowWidth : m_OutlineWidth;
    }
    if (ShapeRenderer* halo = m_Halo.Get()) {
        // The hint colour wins over the selection colour, but the halo shows only while glowing; a
        // hinted letter without glow has just the dot.
        halo->SetFillColor(hinted_ ? look_.hintHalo : look_.selectHalo);
        halo->SetEnabled(glowing_);
    }
    if (ShapeRenderer* mark = m_HintMark.Get()) mark->SetEnabled(hinted_);
}

void Alphabet::SetHintMark(bool on) {
    hinted_ = on;
    ApplyLook();
}

void Alphabet::TweenAlphabet() {
    // Only the text's object is punched, and the collider is not refitted for it.
    if (GameObject* child = alphabetChild.Get()) Motion::Punch(child, {0.5f, 0.5f, 0.0f}, 0.7f);
}
