#pragma once
#include "engine/core/Component.hpp"

// Copies the theme label's face and, when asked, its colour onto the label of its own object. The
// kit names a face by its style ("regular", "bold") within the one font family it ships, so the font
// and the font style are the same field: either flag copies it.
class GetThemeLabel : public engine::Component {
public:
    bool getLabelFont = true;
    bool getLabelFontStyle = true;
    bool getLabelColor = false;
    void Start() override;
};
