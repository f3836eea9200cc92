/*
 * Takes a deal code from a text field, decodes it and starts the game scene with that deal. Pasted
 * text passes through CodeIn on its way into the field, and Play runs CodeIn again, so a typed
 * line is cut down in the same way. Submitting the field does the same as Play, and any change of
 * its text clears the last message.
 */
#include "menus/CodePanel.hpp"

#include <cctype>

#include "audio/AudioMgr.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextField.hpp"
#include "gameplay/Deal.hpp"
#include "menus/SceneLoader.hpp"
#include "settings/Language.hpp"

namespace {
void Click() {
    if (AudioMgr* audio = AudioMgr::I()) audio->PlayBtnClickSound();
}
bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

// Lower-casing goes byte by byte, so a position found in `lower` is valid in `text` and the code
// keeps its own case. "Beat me! Code AB12 now" has "code " at 9, so the word runs from 14 to 18:
// "AB12". When nothing follows the last "code ", the whole text is trimmed and returned.
std::string CodePanel::CodeIn(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (const size_t at = lower.rfind("code "); at != std::string::npos) {
        size_t from = at + 5;
        while (from < text.size() && Blank(text[from])) ++from;
        size_t to = from;
        while (to < text.size() && !Blank(text[to])) ++to;
        if (to > from) return std::string(text.substr(from, to - from));
    }
    size_t from = 0, to = text.size();
    while (from < to && Blank(text[from])) ++from;
    while (to > from && Blank(text[to - 1])) --to;
    return std::string(text.substr(from, to - from));
}

void CodePanel::Awake() {
    if (engine::TextField* f = m_Field.Get()) {
        f->pasteFilter = [](const std::string& clip) { return CodeIn(clip); };
        // The handlers hold a Ref and test it on each call, so a field that outlives the panel
        // does not call into a destroyed one.
        engine::Ref<CodePanel> self(this);
        f->onSubmit.Add([self] {
            if (CodePanel* p = self.Get()) p->Play();
        });
        f->onValueChanged.Add([self](const std::string&) {
            if (CodePanel* p = self.Get()) p->ShowMessage("");
        });
    }
}

void CodePanel::OnEnable() {
    ShowMessage("");
    if (engine::TextField* f = m_Field.Get()) f->BeginEditing();
}

void CodePanel::ShowMessage(const std::string& text) {
    if (engine::Label* l = m_MessageText.Get()) l->SetText(text);
}

void CodePanel::PasteCode() {
    Click();
    if (engine::TextField* f = m_Field.Get()) {
        // Emptied first, so that an empty field after Paste means the clipboard gave nothing, not
        // that old text was kept.
        f->SetText("");
        f->Paste();
        if (f->text().empty()) ShowMessage(Tr("The clipboard holds no text"));
    }
}

void CodePanel::Play() {
    Click();
    engine::TextField* f = m_Field.Get();
    // A missing field reads as an empty code and ends in the same message.
    const std::string code = CodeIn(f ? f->text() : "");
    if (code.empty()) {
        ShowMessage(Tr("Type or paste a code first"));
        return;
    }
    std::string why;
    const auto deal = DealCode::Decode(code, &why);
    if (!deal) {
        engine::Log::Infof("play a code: {}", why);
        ShowMessage(why);
        return;
    }
    // The deal is handed over before the scene is loaded, so it is already waiting when the game
    // starts.
    Deal::SetNext(*deal);
    SceneLoader::LoadScene(kGameScene);
}
