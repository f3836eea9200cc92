#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/RenderContext.hpp"
#include "engine/ui/Label.hpp"
#include "scenes/SceneParts.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

// The look of the classic interface: raised, chunky buttons with a darker lip, navy boards with a
// golden header, bright flat colours.
namespace classicui {

inline constexpr engine::Color kBoard{0.10f, 0.17f, 0.33f, 0.97f};
inline constexpr engine::Color kBoardEdge{0.98f, 0.80f, 0.22f, 1.0f};
inline constexpr engine::Color kHeader{0.98f, 0.80f, 0.22f, 1.0f};
inline constexpr engine::Color kInk{0.14f, 0.09f, 0.02f, 1.0f};
inline constexpr engine::Color kRow{1.0f, 1.0f, 1.0f, 0.07f};
inline constexpr engine::Color kText{0.97f, 0.97f, 1.0f, 1.0f};
inline constexpr engine::Color kMuted{0.70f, 0.76f, 0.90f, 1.0f};
inline constexpr engine::Color kGreen{0.30f, 0.74f, 0.36f, 1.0f};
inline constexpr engine::Color kBlue{0.22f, 0.52f, 0.88f, 1.0f};
inline constexpr engine::Color kRed{0.86f, 0.30f, 0.28f, 1.0f};
inline constexpr engine::Color kPurple{0.52f, 0.36f, 0.80f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.24f, 1.0f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.66f};

using ::Plate;
using ::Rt;
engine::Label* Text(engine::Scene& s, engine::Transform* parent, const char* name, std::string text, int size,
                    engine::Color colour, glm::vec2 box, glm::vec2 at, const char* font = "bold",
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A raised button: a darker lip under a bright face; the label is the face's child "Label".
engine::Button* Button(engine::Scene& s, engine::Transform* parent, const char* name, const char* text, glm::vec2 size,
                       glm::vec2 at, engine::Color colour, int fontSize, std::function<void()> onClick = {});
// A navy board with a golden header strip carrying the title; returns the board.
engine::Image* Board(engine::Scene& s, engine::Transform* parent, const char* name, const char* title, glm::vec2 size,
                     glm::vec2 at);
// A full-screen layer that dims what is under it and takes every tap.
engine::Image* DimLayer(engine::Scene& s, engine::Transform* parent, const char* name);
// The scene's UITheme with its template button and label (hidden), for the themed widgets.
void AddTheme(engine::Scene& s, engine::Transform* root);
// The presenter's alert box counts as an open alert screen.
void MarkAlertScreen(engine::GameObject* alertBox);

}  // namespace classicui
