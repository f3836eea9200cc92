#include "menus/LanguageChooser.hpp"

#include "gameplay/WordLanguage.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "menus/MenuRebuild.hpp"
#include "persistence/LanguagePrefs.hpp"
#include "settings/Language.hpp"

namespace {

std::string After(const std::string& code) {
    const auto& codes = Language::Codes();
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) return codes[(i + 1) % codes.size()];
    return codes.front();
}

void Click() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
}
}  // namespace

void LanguageChooser::Start() { Refresh(); }

void LanguageChooser::Refresh() {
    if (engine::Label* l = interfaceText.Get()) l->SetText(Language::NativeName(Language::Current()));
    if (engine::Label* l = wordsText.Get()) l->SetText(Language::NativeName(WordsCurrent()));
}

void LanguageChooser::NextInterface() {
    Click();
    if (!LanguagePrefs::Choose(After(Language::Current()))) return;
    Refresh();
    // The menu is built again in the new language, on its settings.
    MenuRebuild::Request();
}

void LanguageChooser::NextWords() {
    Click();
    if (SetWords(After(WordsCurrent()))) Refresh();
}

std::string LanguageChooser::WordsCurrent() { return WordLanguage::Current(); }

bool LanguageChooser::SetWords(const std::string& code) {
    std::string why;
    if (!WordLanguage::Choose(code, &why)) {
        engine::Log::Warningf("word list language {}: {}", code, why);
        return false;
    }
    engine::Log::Infof("word list language: {}", code);
    return true;
}
