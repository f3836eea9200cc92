#include "menus/GetThemeButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "menus/UITheme.hpp"

void GetThemeButton::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Info("No button found");
        return;
    }
    if (!getBtnColor) return;
    UITheme* theme = UITheme::I();
    engine::Button* source = theme ? theme->themeButton.Get() : nullptr;
    if (!source) return;
    button->SetHoverColor(source->colors().hover);
    button->SetNormalColor(source->colors().normal);
    button->SetPressedColor(source->colors().pressed);
    button->SetDisabledColor(source->colors().disabled);
    button->ApplyTint();
}
