#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/RenderContext.hpp"

namespace engine {

class Scene;
class Transform;
class RectTransform;
class Canvas;
class Image;
class Label;
class Button;
class Slider;
class Toggle;
class ProgressBar;
class EventSystem;

// Ready-made widgets for scene builders: each returns its main component; the object is ->gameObject().
// Sizes and positions are in canvas units; widgets are anchored at the centre of their parent.
class UIFactory {
public:
    static Canvas* CreateCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0);
    static EventSystem* CreateEventSystem(Scene& scene);
    static RectTransform* CreateWidget(Scene& scene, Transform* parent, std::string name, glm::vec2 size = {100, 100},
                                       glm::vec2 position = {0, 0});
    static Image* CreateImage(Scene& scene, Transform* parent, std::string name, Color color, glm::vec2 size,
                              glm::vec2 position = {0, 0});
    static Label* CreateLabel(Scene& scene, Transform* parent, std::string name, std::string text, int fontSize = 24,
                              Color color = Color::White(), glm::vec2 size = {300, 40}, glm::vec2 position = {0, 0});
    // A rounded background image with a centred label child named "Label".
    static Button* CreateButton(Scene& scene, Transform* parent, std::string name, std::string text,
                                glm::vec2 size = {200, 60}, glm::vec2 position = {0, 0},
                                Color background = {0.22f, 0.27f, 0.42f, 1});
    // A track with children "Fill" and "Handle".
    static Slider* CreateSlider(Scene& scene, Transform* parent, std::string name, glm::vec2 size = {300, 30},
                                glm::vec2 position = {0, 0});
    // A box with a "Checkmark" child, and a "Label" to its right when text is not empty.
    static Toggle* CreateToggle(Scene& scene, Transform* parent, std::string name, std::string text = {},
                                glm::vec2 size = {48, 48}, glm::vec2 position = {0, 0});
    // A background with a "Foreground" child image that fills from the left.
    static ProgressBar* CreateProgressBar(Scene& scene, Transform* parent, std::string name,
                                          glm::vec2 size = {300, 24}, glm::vec2 position = {0, 0},
                                          Color foreground = {0.98f, 0.75f, 0.2f, 1});
};

}  // namespace engine
