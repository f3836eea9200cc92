#include "menus/GetThemeLabel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "menus/UITheme.hpp"

void GetThemeLabel::Start() {
    auto* label = GetComponent<engine::Label>();
    UITheme* theme = UITheme::I();
    engine::Label* source = theme ? theme->themeLabel.Get() : nullptr;
    if (!label || !source) return;
    if (getLabelFont || getLabelFontStyle) label->SetFont(source->font());
    if (getLabelColor) label->SetColor(source->color());
}
