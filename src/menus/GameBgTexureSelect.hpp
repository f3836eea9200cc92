#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/RenderContext.hpp"

namespace engine {
class Button;
class GameObject;
class Grid;
}  // namespace engine
class SetGameBgTexture;

// The background chooser: one button per picture; a click stores the choice, shows it on the
// background object (tag "GameBgTex") and marks the button. Only the picture in use is marked, also
// each time the chooser opens.
class GameBgTexureSelect : public engine::Component {
public:
    static constexpr engine::Color kChosen{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    engine::Ref<SetGameBgTexture> setGameBgTexture;
    engine::Ref<engine::Grid> uiGrid_GameBgTexSelect;
    // A button (its name holds no digits) with a child "Picture" carrying an Image.
    engine::Template buttonTemplate;
    std::vector<std::string> pictures;
    engine::Ref<engine::GameObject> background;
    std::vector<engine::Ref<engine::Button>> buttons;

    void Awake() override;
    void OnEnable() override;
    void OnClick(engine::Button* button);
    // Marks the button of that picture, and no other.
    void MarkChosen(int index);

private:
    bool built_ = false;
};
