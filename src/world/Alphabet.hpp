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
    std::vector<engine::Color> m_CubeColours;  // picked by the character
    engine::Color m_OutlineColour{0, 0, 0, 0.25f};
    engine::Color m_OutlineGlowColour{1.0f, 1.0f, 1.0f, 0.95f};
    float m_OutlineWidth = 0.04f;
    static constexpr float kOutlineGlowWidth = 0.05f;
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

    engine::Ref<engine::TextMesh> text_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::BoxCollider> box_;
    static inline std::vector<Alphabet*> live_;  // every letter awoken and not yet destroyed
    bool sized_ = false;
    bool glowing_ = false;
    glm::vec3 inkScale_{0.0f};  // the template's scale of the letter's child, taken at the first SetChar
};
