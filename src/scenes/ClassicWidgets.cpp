/*
 * Provides the classic look's widgets: text, raised buttons, titled boards, a dimming layer and
 * the hidden samples a UITheme refers to. The functions put shared primitives such as Plate and
 * UIFactory together, set colours and corners, and return the main component so that the caller
 * can go on adjusting it.
 */
#include "scenes/ClassicWidgets.hpp"

#include <algorithm>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "menus/SetUIActiveScreen.hpp"
#include "menus/UITheme.hpp"

using engine::Color;
using engine::UIFactory;

namespace classicui {

// The leading :: is needed: inside this namespace the plain name would find the functions declared
// here before the global one. Note that the arguments change order on the way.
engine::Label* Text(engine::Scene& s, engine::Transform* parent, const char* name, std::string text, int size,
                    Color colour, glm::vec2 box, glm::vec2 at, const char* font, engine::TextAnchor align) {
    return ::Text(s, parent, name, std::move(text), size, colour, font, box, at, align);
}

engine::Button* Button(engine::Scene& s, engine::Transform* parent, const char* name, const char* text, glm::vec2 size,
                       glm::vec2 at, Color colour, int fontSize, std::function<void()> onClick) {
    // Corners follow the height up to a limit: a button 40 high gets 12, while one 92 high is held
    // at 16.
    const float radius = std::min(16.0f, size.y * 0.3f);
    const Color lip{colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f, 1.0f};
    // The darker lip is created before the button and 6 lower, so that it shows as an edge under
    // the face. It is a sibling, not a child, so moving or hiding the button alone leaves it
    // behind.
    Plate(s, parent, (std::string(name) + "Lip").c_str(), lip, size, at + glm::vec2(0, -6), radius);
    engine::Button* b = UIFactory::CreateButton(s, parent, name, text, size, at, colour);
    auto* face = static_cast<engine::Image*>(b->targetGraphic.Get());
    face->cornerRadius = radius;
    face->useGradient = true;
    // Each channel is lightened and capped at 1: 0.5 becomes 0.65, and 0.9 would give 1.122 and
    // becomes 1.
    face->gradientTop = {std::min(1.0f, colour.r * 1.18f + 0.06f), std::min(1.0f, colour.g * 1.18f + 0.06f),
                         std::min(1.0f, colour.b * 1.18f + 0.06f), 1.0f};
    if (engine::Label* l = b->label()) {
        l->SetFontSize(fontSize);
        l->font = "bold";
    }
    b->onClick.Add([] {
        if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
    });
    if (onClick) b->onClick.Add(std::move(onClick));
    return b;
}

engine::Image* Board(engine::Scene& s, engine::Transform* parent, const char* name, const char* title, glm::vec2 size,
                     glm::vec2 at) {
    engine::Image* board = Plate(s, parent, name, kBoard, size, at, 26);
    board->outlineColor = kBoardEdge;
    board->outlineWidth = 4;
    // Centred on the board's upper edge, so half of its 60 units stand above the board.
    engine::Image* header = Plate(s, board->transform(), "Header", kHeader, {size.x * 0.72f, 60}, {0, size.y / 2}, 22);
    header->outlineColor = Color{0.70f, 0.50f, 0.05f, 1.0f};
    header->outlineWidth = 3;
    Text(s, header->transform(), "Title", title, 32, kInk, {size.x * 0.7f, 56}, {0, 0});
    return board;
}

engine::Image* DimLayer(engine::Scene& s, engine::Transform* parent, const char* name) {
    engine::Image* dim = UIFactory::CreateImage(s, parent, name, kDim, {0, 0});
    Rt(dim)->Stretch();
    // A button without a click handler, there to take the clicks that would otherwise reach what
    // lies beneath. Four equal colours keep the layer from changing under the pointer, and without
    // navigation it can't be selected by keyboard.
    auto* blocker = dim->gameObject()->AddComponent<engine::Button>();
    blocker->colors = {Color::White(), Color::White(), Color::White(), Color::White()};
    blocker->targetGraphic = dim;
    blocker->navigation = engine::Selectable::Navigation::None;
    return dim;
}

void AddTheme(engine::Scene& s, engine::Transform* root) {
    auto* theme = s.CreateGameObject("UITheme")->AddComponent<UITheme>();
    // The button and label are samples that carry the theme's colours and font. They are hidden
    // once the theme refers to them.
    engine::Button* b = UIFactory::CreateButton(s, root, "ThemeButton", "", {10, 10});
    b->colors.normal = Color::White();
    b->colors.hover = {0.92f, 0.95f, 1.0f, 1};
    b->colors.pressed = {0.75f, 0.75f, 0.82f, 1};
    b->colors.disabled = {0.55f, 0.55f, 0.60f, 0.5f};
    engine::Label* l = UIFactory::CreateLabel(s, root, "ThemeLabel", "", 20);
    l->font = "bold";
    theme->themeButton = engine::Ref<engine::Button>(b);
    theme->themeLabel = engine::Ref<engine::Label>(l);
    b->gameObject()->SetActive(false);
    l->gameObject()->SetActive(false);
}

void MarkAlertScreen(engine::GameObject* alertBox) {
    // A null box is accepted and nothing is marked.
    if (alertBox) alertBox->AddComponent<SetUIActiveScreen>()->curUIActiveScreen = UIActiveScreen::AlertScreen;
}

}  // namespace classicui
