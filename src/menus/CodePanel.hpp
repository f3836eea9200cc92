#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
class TextField;
}  // namespace engine

// The main menu's "Play a code" panel: a code typed or pasted (a whole shared line will do: its code is
// taken out of it) plays that code's deal in the game scene; a mistyped or forged code is refused with
// the decoder's reason on the panel, and nothing is played.
class CodePanel : public engine::Component {
public:
    static constexpr int kGameScene = 1;

    engine::Ref<engine::TextField> m_Field;
    engine::Ref<engine::Label> m_MessageText;

    // The code in a text: the word after the last "code " of a shared line, else the text itself, trimmed.
    static std::string CodeIn(std::string_view text);

    void Awake() override;
    void OnEnable() override;
    void Play();
    void PasteCode();
    // The message under the field ("" clears it).
    void ShowMessage(const std::string& text);
};
