#include "scenes/AdWidgets.hpp"

#include <array>

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIFactory.hpp"
#include "online/HouseInterstitialCard.hpp"

using namespace engine;

namespace {
// Above every other canvas of the game.
constexpr int kCardSortingOrder = 10000;
}  // namespace

HouseInterstitialCard* BuildHouseInterstitialCard(Scene& scene) {
    // The close button needs someone to send it the pointer.
    if (!scene.FindObjectOfType<EventSystem>(true)) UIFactory::CreateEventSystem(scene);

    Canvas* canvas = UIFactory::CreateCanvas(scene, "HouseInterstitial", kCardSortingOrder);
    GameObject* root = canvas->gameObject();
    Transform* t = root->transform();

    // The backdrop takes every press, so nothing behind the card reacts while it shows.
    Image* backdrop = UIFactory::CreateImage(scene, t, "Backdrop", Color(0.05f, 0.06f, 0.12f, 1.0f), {0, 0});
    static_cast<RectTransform*>(backdrop->transform())->Stretch();
    backdrop->useGradient = true;
    backdrop->gradientTop = Color(0.16f, 0.12f, 0.30f, 1.0f);
    Selectable* blocker = backdrop->gameObject()->AddComponent<Selectable>();
    blocker->colors.hover = blocker->colors.pressed = blocker->colors.normal;
    blocker->navigation = Selectable::Navigation::None;  // focus goes to the close button only

    // The game's title in its own letter cubes.
    const std::array<Color, 6> warm = {Color(0.949f, 0.600f, 0.290f), Color(0.922f, 0.341f, 0.341f),
                                       Color(0.949f, 0.788f, 0.298f), Color(0.910f, 0.435f, 0.235f),
                                       Color(0.961f, 0.651f, 0.137f), Color(0.851f, 0.325f, 0.310f)};
    const char* title = "VORNEL";
    const float tile = 66, gap = 10;
    const float left = -(6 * tile + 5 * gap) / 2 + tile / 2;
    for (int i = 0; i < 6; ++i) {
        Image* cube = UIFactory::CreateImage(scene, t, std::string("Cube") + title[i], warm[static_cast<size_t>(i)],
                                             {tile, tile}, {left + static_cast<float>(i) * (tile + gap), 150});
        cube->cornerRadius = 14;
        cube->SetRaycastTarget(false);
        Label* letter = UIFactory::CreateLabel(scene, cube->transform(), "Letter", std::string(1, title[i]), 42,
                                               Color::White(), {tile, tile});
        letter->font = "bold";
    }

    UIFactory::CreateLabel(scene, t, "Line", "Thanks for playing!\nLonger words score more.", 26, Color::White(),
                           {480, 80}, {0, 20});

    Button* close = UIFactory::CreateButton(scene, t, "CloseButton", "Close", {220, 70}, {0, -160},
                                            Color(0.176f, 0.612f, 0.859f));
    auto* card = root->AddComponent<HouseInterstitialCard>();
    card->closeButton = Ref<Button>(close);
    close->onClick.Add([ref = Ref<HouseInterstitialCard>(card)] {
        if (ref) ref->Close();
    });
    root->SetActive(false);
    return card;
}
