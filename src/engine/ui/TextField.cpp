/*
 * Keeps one line of UTF-8 text and edits it at its end. The static editing_ pointer names the one
 * field that takes keys; a tap, key focus or being enabled while no field holds it sets it. Update
 * reads the frame's input and passes it to Insert, Backspace or Paste, which all end in SetText.
 * SetText filters and cuts the text, and on a real change runs Refresh and then tells the
 * listeners.
 */
#include "engine/ui/TextField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {
// Half of the blink period: on for 0.5 s, then off for 0.5 s.
constexpr double kBlinkSeconds = 0.5;

// In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so counting the other
// bytes counts characters.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
size_t CodePoints(std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}
}  // namespace

void TextField::Awake() {
    Selectable::Awake();
    Refresh();
}

// Takes the keys only when no field holds them, so among several the first enabled wins and the
// rest wait for a tap or focus.
void TextField::OnEnable() {
    Selectable::OnEnable();
    if (!editing_) BeginEditing();
    Refresh();
}

void TextField::OnDisable() {
    Selectable::OnDisable();
    // The pointer is static and would outlive the field; cleared, it also lets the next field
    // enabled take over.
    if (editing_ == this) editing_ = nullptr;
    ShowCaret(false);
}

void TextField::OnDestroy() {
    if (editing_ == this) editing_ = nullptr;
}

void TextField::BeginEditing() {
    editing_ = this;
    // Restarting the blink shows the caret at once. The field edited before gets no call; its own
    // Update finds it is no longer live and hides its caret.
    blinkFrom_ = Time::unscaledTime;
}

void TextField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable()) BeginEditing();
}

void TextField::OnSubmit() {
    if (Input::GetKeyDown(KeyCode::Space)) return;
    onSubmit.Invoke();
}

void TextField::SetText(std::string_view text) {
    std::string kept;
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) continue;  // line breaks, tabs and other controls
        if (!IsContinuation(c)) {
            // Stops at the first byte of the character over the limit, so the last one kept
            // already has all its bytes.
            if (count == maxLength) break;
            ++count;
        }
        kept += static_cast<char>(c);
    }
    // A character cut in the middle of its bytes is dropped whole.
    while (!kept.empty() && IsContinuation(static_cast<unsigned char>(kept.back()))) {
        size_t lead = kept.size() - 1;
        while (lead > 0 && IsContinuation(static_cast<unsigned char>(kept[lead]))) --lead;
        const auto l = static_cast<unsigned char>(kept[lead]);
        // The lead byte tells how long the character is: a tail of E2 82 needs 3 bytes and has 2,
        // so it is erased, while E2 82 AC is whole and ends the loop.
        const size_t need = l >= 0xF0 ? 4 : l >= 0xE0 ? 3 : l >= 0xC0 ? 2 : 1;
        if (kept.size() - lead >= need) break;
        kept.erase(lead);
    }
    // Unchanged text raises no event, so a listener may set the same text again without looping.
    if (kept == text_) return;
    text_ = std::move(kept);
    blinkFrom_ = Time::unscaledTime;
    Refresh();
    onValueChanged.Invoke(text_);
}

void TextField::Insert(std::string_view text) {
    if (text.empty() || CodePoints(text_) >= maxLength) return;
    // SetText does the cutting: with 30 of 32 characters used, inserting five adds two.
    SetText(text_ + std::string(text));
}

void TextField::Backspace() {
    if (text_.empty()) return;
    size_t at = text_.size() - 1;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text_[at]))) --at;
    // The view points into text_ itself; this works because SetText builds its result in a
    // separate string before replacing text_.
    SetText(std::string_view(text_).substr(0, at));
}

void TextField::Paste() {
    const std::string clip = Device::ClipboardText();
    Insert(pasteFilter ? pasteFilter(clip) : clip);
}

void TextField::Update() {
    const bool live = isEditing() && interactable();
    if (live) {
        if (!Input::inputString().empty()) Insert(Input::inputString());
        if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
        if (Input::GetKeyDown(KeyCode::Paste)) Paste();
        // Focused, the event system hands Enter to OnSubmit; tapped, the field answers it itself.
        if (!isFocused() && Input::GetKeyDown(KeyCode::Return)) onSubmit.Invoke();
    } else if (isFocused() && interactable()) {
        BeginEditing();  // reached by the keys: typing goes here from the next frame
    }
    // Editing begun at 10.0 shows the caret at 10.3, hides it at 10.7 and shows it again at 11.2.
    ShowCaret(live && std::fmod(Time::unscaledTime - blinkFrom_, 2 * kBlinkSeconds) < kBlinkSeconds);
}

void TextField::ShowCaret(bool on) {
    if (on == caretShown_) return;
    // The state is remembered so the graphic is touched only on a change; it starts as true, so
    // the first hide gets through.
    caretShown_ = on;
    if (RectTransform* c = caret.Get())
        if (auto* g = c->gameObject()->GetComponent<Graphic>()) g->SetAlpha(on ? 1.0f : 0.0f);
}

// The text and the caret sit on the field's centre line: the caret after the text, or before the
// placeholder while there is no text.
void TextField::Refresh() {
    Label* l = textLabel.Get();
    if (l && l->text() != text_) l->SetText(text_);
    if (Label* p = placeholder.Get()) p->gameObject()->SetActive(text_.empty());
    RectTransform* c = caret.Get();
    if (!c) return;
    float x = 0;
    if (!text_.empty() && l) {
        const float room = static_cast<RectTransform*>(l->transform())->rect().width;
        // Measured from the centre: text 100 wide in a room of 80 gives 40 + 3 = 43, so the caret
        // stops at the label's edge when the text overflows.
        x = std::min(l->preferredWidth(), room) / 2 + 3;
    } else if (Label* p = placeholder.Get()) {
        x = -p->preferredWidth() / 2 - 6;
    }
    c->SetAnchoredPosition({x, c->anchoredPosition().y});
}

}  // namespace engine
