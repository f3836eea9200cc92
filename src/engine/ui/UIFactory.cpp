/*
 * Assembles widgets in code out of a few shared steps. CreateWidget makes the object with its
 * rectangle, CreateImage and CreateLabel add a graphic to it, and the larger widgets build on
 * those. In these the root is a background image, the parts are its children, and the behaviour
 * component joins the root once the parts exist. The references are wired next, and where the
 * widget has a value it is set last, so that it is applied with the parts in place.
 */
#include "engine/ui/UIFactory.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace engine {

Canvas* UIFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
    // Created with a RectTransform as its transform, as the widgets' objects are.
    GameObject* go = scene.CreateGameObject<RectTransform>(std::move(name));
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->LayoutRoot();
    return canvas;
}

EventSystem* UIFactory::CreateEventSystem(Scene& scene) {
    return scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
}

RectTransform* UIFactory::CreateWidget(Scene& scene, Transform* parent, std::string name, glm::vec2 size,
                                       glm::vec2 position) {
    GameObject* go = scene.CreateGameObject<RectTransform>(std::move(name), parent);
    // The cast holds because the line above creates the object with a RectTransform as its
    // transform.
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* UIFactory::CreateImage(Scene& scene, Transform* parent, std::string name, Color color, glm::vec2 size,
                              glm::vec2 position) {
    auto* img = CreateWidget(scene, parent, std::move(name), size, position)->gameObject()->AddComponent<Image>();
    img->SetColor(color);
    return img;
}

Label* UIFactory::CreateLabel(Scene& scene, Transform* parent, std::string name, std::string text, int fontSize,
                              Color color, glm::vec2 size, glm::vec2 position) {
    auto* label = CreateWidget(scene, parent, std::move(name), size, position)->gameObject()->AddComponent<Label>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    return label;
}

Button* UIFactory::CreateButton(Scene& scene, Transform* parent, std::string name, std::string text, glm::vec2 size,
                                glm::vec2 position, Color background) {
    Image* bg = CreateImage(scene, parent, std::move(name), background, size, position);
    bg->cornerRadius = size.y * 0.25f;
    // The font follows the height, with the fraction cut off: a button 50 high gets 22 from 22.5.
    Label* label = CreateLabel(scene, bg->transform(), "Label", std::move(text), static_cast<int>(size.y * 0.45f),
                               Color::White(), size);
    label->SetFont("bold");
    // Replaces the fixed size given above, so the label follows the button's rectangle.
    static_cast<RectTransform*>(label->transform())->Stretch();
    auto* button = bg->gameObject()->AddComponent<Button>();
    button->targetGraphic = bg;
    return button;
}

// Fill and handle ignore the pointer, so a press on them reaches the track, whose object carries
// the Slider. Giving either a raycast target would take presses away from it.
Slider* UIFactory::CreateSlider(Scene& scene, Transform* parent, std::string name, glm::vec2 size, glm::vec2 position) {
    Image* track = CreateImage(scene, parent, std::move(name), {0.15f, 0.17f, 0.25f, 1}, size, position);
    track->cornerRadius = size.y * 0.5f;
    // Zero size, because the slider lays the fill out through fillRect from its start to the
    // value.
    Image* fill = CreateImage(scene, track->transform(), "Fill", {0.98f, 0.75f, 0.2f, 1}, {0, 0});
    fill->cornerRadius = size.y * 0.5f;
    fill->SetRaycastTarget(false);
    // For a track 30 high this gives 42 by 12, and the radius below is 21, half of the 42.
    Image* handle = CreateImage(scene, track->transform(), "Handle", Color::White(), {size.y * 1.4f, size.y * 0.4f});
    handle->cornerRadius = size.y * 0.7f;
    handle->SetRaycastTarget(false);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = static_cast<RectTransform*>(fill->transform());
    slider->handleRect = static_cast<RectTransform*>(handle->transform());
    slider->targetGraphic = handle;
    // Sets the value it already has, now that both rectangles are known, so they can take their
    // starting places; no listener is told, as nothing changed.
    slider->SetValueWithoutNotify(slider->value());
    return slider;
}

Toggle* UIFactory::CreateToggle(Scene& scene, Transform* parent, std::string name, std::string text, glm::vec2 size,
                                glm::vec2 position) {
    Image* box = CreateImage(scene, parent, std::move(name), {0.15f, 0.17f, 0.25f, 1}, size, position);
    box->cornerRadius = size.y * 0.2f;
    // The mark is 0.6 of the box, centred in it, and leaves the pointer to the box that holds the
    // Toggle.
    Image* check = CreateImage(scene, box->transform(), "Checkmark", {0.98f, 0.75f, 0.2f, 1}, size * 0.6f);
    check->cornerRadius = size.y * 0.12f;
    check->SetRaycastTarget(false);
    if (!text.empty()) {
        // Positions are between centres: the label is 6 box widths wide and 3.7 to the right, so
        // its left edge lies 0.7 widths from the box's centre and 0.2 beyond its side. For a box
        // of 48 that is a gap of 9.6.
        Label* label = CreateLabel(scene, box->transform(), "Label", std::move(text), static_cast<int>(size.y * 0.5f),
                                   Color::White(), {size.x * 6, size.y}, {size.x * 3.7f, 0});
        label->SetAlignment(TextAnchor::MiddleLeft);
    }
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->checkmark = check;
    toggle->targetGraphic = box;
    // Comes after the checkmark is wired, so the mark can be hidden for the off state, and without
    // an event.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

ProgressBar* UIFactory::CreateProgressBar(Scene& scene, Transform* parent, std::string name, glm::vec2 size,
                                          glm::vec2 position, Color foreground) {
    Image* bg = CreateImage(scene, parent, std::move(name), {0.15f, 0.17f, 0.25f, 1}, size, position);
    bg->cornerRadius = size.y * 0.5f;
    // Neither image takes the pointer, so the bar does not block widgets behind it.
    bg->SetRaycastTarget(false);
    Image* fg = CreateImage(scene, bg->transform(), "Foreground", foreground, size);
    fg->cornerRadius = size.y * 0.5f;
    fg->SetRaycastTarget(false);
    static_cast<RectTransform*>(fg->transform())->Stretch();
    auto* bar = bg->gameObject()->AddComponent<ProgressBar>();
    bar->foreground = fg;
    // Set once the foreground is known, so the bar starts out empty.
    bar->SetValue(0);
    return bar;
}

}  // namespace engine
