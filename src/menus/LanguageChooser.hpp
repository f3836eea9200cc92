#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

// The two language rows of the settings (both looks): the interface's language and the word list's.
// A tap moves a row to the next language; the choice is applied at once and kept in the store. A new
// interface language rebuilds the menu scene (MenuRebuild), so every text of it is looked up again, and
// the rebuilt menu opens on its settings again.
class LanguageChooser : public engine::Component {
public:
    engine::Ref<engine::Label> interfaceText;  // the button's label: the language's own name
    engine::Ref<engine::Label> wordsText;

    void Start() override;
    void NextInterface();
    void NextWords();

    // The word list's language: the one in use, and a new choice (loaded at once and kept).
    static std::string WordsCurrent();
    static bool SetWords(const std::string& code);

private:
    void Refresh();
};
