#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class Label;
class RectTransform;

// A one-line text entry. It takes the typed text (the platform's text input), Backspace and the paste
// chord (KeyCode::Paste) while it is the field being edited: the one last tapped, focused by the keys or,
// when none was, the first one shown. Paste() also serves a Paste button where there is no keyboard.
// The text shows on textLabel with a blinking caret after it; placeholder shows while it is empty.
class TextField : public Selectable {
public:
    Ref<Label> textLabel;
    Ref<Label> placeholder;
    Ref<RectTransform> caret;  // a thin bar, moved to the end of the text
    size_t maxLength = 32;     // in characters (code points)
    // What a paste inserts, made from the clipboard's text; unset: the text itself.
    std::function<std::string(const std::string&)> pasteFilter;

    Event<const std::string&> onValueChanged;
    // Enter (or the controller's A) on the field.
    Event<> onSubmit;

    const std::string& text() const { return text_; }
    // Replaces the text (line breaks and control characters dropped, cut at maxLength).
    void SetText(std::string_view text);
    // At the end of the text, as typing does.
    void Insert(std::string_view text);
    // Removes the last character.
    void Backspace();
    // Inserts the clipboard's text.
    void Paste();

    bool isEditing() const { return editing_ == this; }
    void BeginEditing();
    static TextField* editing() { return editing_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    // Space is text here, not a press.
    void OnSubmit() override;

private:
    void Refresh();
    void ShowCaret(bool on);
    std::string text_;
    bool caretShown_ = true;
    double blinkFrom_ = 0;
    static inline TextField* editing_ = nullptr;
};

}  // namespace engine
