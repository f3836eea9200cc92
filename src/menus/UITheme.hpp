#pragma once
#include "engine/core/Object.hpp"
#include "util/Singleton.hpp"

namespace engine {
class Button;
class Label;
}  // namespace engine

// The menus' look in one place: a button whose state colours and a label whose face and colour the
// themed widgets copy (GetThemeButton, GetThemeLabel).
class UITheme : public Singleton<UITheme> {
public:
    engine::Ref<engine::Button> themeButton;
    engine::Ref<engine::Label> themeLabel;
};
