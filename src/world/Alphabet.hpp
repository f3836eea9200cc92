#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/RenderContext.hpp"
#include "world/BodyDrag.hpp"

namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
class ShapeRenderer;
class TextMesh;
}  // namespace engine

// The colours of every letter cube, one value for all: the scene's palette sets it, and a new value reaches
// the letters in play at once. The selected and the hinted look differ from the normal one by shape too
// (a thicker frame with a halo; the hint's corner dot), so no colour alone tells them.
struct AlphabetLook {
    // Picked by the character: warm tones dark enough for white letters.
    std::vector<engine::Color> cubes{{0.894f, 0.341f, 0.180f}, {0.910f, 0.455f, 0.110f}, {0.839f, 0.184f, 0.294f},
                                     {0.761f, 0.271f, 0.176f}, {0.851f, 0.522f, 0.102f}, {0.788f, 0.227f, 0.416f},
                                     {0.918f, 0.373f, 0.271f}};
    engine::Color letter{1, 1, 1, 1};
    engine::Color shadow{0.25f, 0.05f, 0.0f, 0.35f};
    engine::Color outline{0, 0, 0, 0.25f};
    engine::Color selectFrame{1.0f, 1.0f, 1.0f, 0.95f};
    engine::Color selectHalo{1.0f, 0.788f, 0.235f, 0.95f};
    engine::Color hintHalo{1.0f, 0.788f, 0.235f, 0.95f};
    engine::Color hintMark{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color hintMarkRim{0.10f, 0.08f, 0.20f, 1.0f};
};

// A letter body: one character on a rounded cube that falls and piles up under physics.
// Every letter applies the one shared drag to its body on each physics tick.
class Alphabet : public engine::Component {
public:
    // Shared by all letters; the time powerups set it, a new letter resets it to Normal.
    static inline float rigidBodyDrag = BodyDrag::Normal;

    // Template data.
    std::string m_Font = "bold";      // normal look
    std::string m_FontGlow = "bold";  // selected or highlighted look (with its halo)
    engine::Ref<engine::GameObject> alphabetChild;  // holds the text; punched when selected
    // The look around the text: the cube (sized to the collider), its halo while selected, the text's shadow.
    engine::Ref<engine::ShapeRenderer> m_Cube;
    engine::Ref<engine::ShapeRenderer> m_Halo;
    engine::Ref<engine::TextMesh> m_TextShadow;
    engine::Ref<engine::ShapeRenderer> m_HintMark;  // the hint's dot at the top right corner
    float m_OutlineWidth = 0.04f;
    static constexpr float kOutlineGlowWidth = 0.05f;
    static constexpr float kHintMarkSize = 0.26f;
    static constexpr float kHaloWidth = 0.07f;
    float m_OutlineGlowWidth = kOutlineGlowWidth;
    float m_HaloWidth = kHaloWidth;  // how far the halo reaches past the cube

    char16_t alphabetChar = 0;
    // A letter with a mark above it (Ä, Ñ) is drawn this much smaller, so the mark stays on the cube.
    static constexpr float kMarkedInkScale = 0.84f;

    // A new value reaches every letter's body at once, sleeping ones too (an island wakes them mid-step).
    static void SetDrag(float drag);
    void SetChar(char16_t text);
    char16_t GetChar() const { return alphabetChar; }
    void SetTextGlow(bool enableGlow);
    // The hint's own mark (its dot, and its halo colour while the letter glows); the hint sets it
    // with the glow and clears it after.
    void SetHintMark(bool on);
    bool IsHintMarked() const { return hinted_; }

    static const AlphabetLook& Look() { return look_; }
    // Every letter in play takes the new colours now; letters made later take them when made.
    static void SetLook(AlphabetLook look);
    void TweenAlphabet();
    bool IsGlowing() const { return glowing_; }
    engine::TextMesh* text() const { return text_.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Only while its body is awake: a sleeping letter has no work of its own.
    void FixedUpdate() override;

private:
    void CalculateColliderSize();
    void ApplyLook();
    void ApplyColours();

    engine::Ref<engine::TextMesh> text_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::BoxCollider> box_;
    static inline std::vector<Alphabet*> live_;  // every letter awoken and not yet destroyed
    bool sized_ = false;
    bool glowing_ = false;
    glm::vec3 inkScale_{0.0f};  // the template's scale of the letter's child, taken at the first SetChar
    bool hinted_ = false;
    static inline AlphabetLook look_;
};
