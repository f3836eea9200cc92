/*
 * Builds the full-screen card with the game's title, a short message and a close button, on a
 * canvas of its own above the game. The parts are made from back to front, starting with a
 * backdrop that catches presses. The HouseInterstitialCard component is added last and tied to the
 * button, and the card is returned hidden, so the caller has to have it shown.
 */
#include "scenes/AdWidgets.hpp"

#include <string>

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
#include "scenes/SceneParts.hpp"
#include "settings/Language.hpp"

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

    const Theme& theme = Theme::Newer();
    // The backdrop takes every press, so nothing behind the card reacts while it shows.
    Image* backdrop = Plate(scene, t,
                            {.name = "Backdrop",
                             .size = {0, 0},
                             .color = theme.houseBackdrop,
                             .gradientTop = theme.houseBackdropTop,
                             .stretch = true,
                             .taps = true});
    // Gives the backdrop something that receives the pointer, so that a press beside the button
    // ends here.
    Selectable* blocker = backdrop->gameObject()->AddComponent<Selectable>();
    // The first three colours are all the normal one, so the backdrop keeps its look while the
    // pointer acts on it; the last stays as it was.
    blocker->SetColors({blocker->colors().normal, blocker->colors().normal, blocker->colors().normal, blocker->colors().disabled});
    blocker->navigation = Selectable::Navigation::None;  // focus goes to the close button only

    // The game's title in its own letter cubes.
    const char* title = "VORNEL";
    const float tile = 66, gap = 10;
    // Centre of the first cube when the row is centred on 0. Six tiles of 66 and five gaps of 10
    // make 446, so the left edge is at -223 and the first centre at -190; the next ones follow 76
    // apart, up to 190.
    const float left = -(6 * tile + 5 * gap) / 2 + tile / 2;
    // The 6 here and in the width above must match the number of letters in the title, and
    // theme.titleCubes needs a colour for each.
    for (int i = 0; i < 6; ++i) {
        // The name is a temporary string that lives until the end of this statement, so its
        // pointer is valid throughout the call.
        Image* cube = Plate(scene, t,
                            {.name = (std::string("Cube") + title[i]).c_str(),
                             .size = {tile, tile},
                             .pos = {left + static_cast<float>(i) * (tile + gap), 150},
                             .color = theme.titleCubes[static_cast<size_t>(i)],
                             .radius = 14});
        // A child of its cube, so it needs no position of its own and moves with the cube.
        Text(scene, cube->transform(),
             {.name = "Letter",
              .text = std::string(1, title[i]),
              .size = {tile, tile},
              .font = theme.bold,
              .fontSize = 42,
              .color = theme.glyph});
    }

    Text(scene, t,
         {.name = "Line",
          .text = Tr("Thanks for playing!\nLonger words score more."),
          .size = {480, 80},
          .pos = {0, 20},
          .fontSize = 26,
          .color = theme.glyph});

    // The leading :: picks the helper function; with the engine namespace opened above, a bare
    // Button would also find the engine::Button type.
    engine::Button* close = ::Button(
        scene, t,
        {.name = "CloseButton", .text = Tr("Close"), .size = {220, 70}, .pos = {0, -160}, .color = theme.houseButton});
    auto* card = root->AddComponent<HouseInterstitialCard>();
    card->closeButton = Ref<engine::Button>(close);
    // The Ref is tested before use, so a press after the card has been destroyed does nothing.
    close->onClick.Add([ref = Ref<HouseInterstitialCard>(card)] {
        if (ref) ref->Close();
    });
    // Hidden only once everything is in place; this switches off the whole canvas, backdrop
    // included, so the game below gets its presses until the card is shown.
    root->SetActive(false);
    return card;
}
