// The one-line text entry: typed text, Backspace and paste go to the field being edited, and only to it.
#include "engine/device/Device.hpp"
#include "engine/ui/TextField.hpp"
#include "ui_fixture.hpp"

namespace uitest {
namespace {

class TextFieldTest : public UiTest {
protected:
    // The plate accepts raycasts so that a tap on it can reach the field. The empty label is its
    // child and shows what the field holds.
    TextField* Field(const char* name, glm::vec2 pos) {
        Image* plate = UIFactory::CreateImage(*scene, root(), name, Color::White(), {300, 60}, pos);
        plate->SetRaycastTarget(true);
        auto* f = plate->gameObject()->AddComponent<TextField>();
        f->textLabel = UIFactory::CreateLabel(*scene, plate->transform(), "Text", "");
        return f;
    }
    // Queues the text for the next frame, then runs that frame and one more, so a caller can check
    // the field straight away. Press does the same with a key.
    void Type(const std::string& text) {
        app->script().TypeText(text, Time::frameCount + 1);
        Frames(2);
    }
    void Press(KeyCode k) {
        app->script().PressKey(k, Time::frameCount + 1);
        Frames(2);
    }
};

TEST_F(TextFieldTest, TypingBackspaceAndPasteGoToTheFieldBeingEditedOnly) {
    UIFactory::CreateEventSystem(*scene);
    TextField* a = Field("A", {0, 100});
    TextField* b = Field("B", {0, -100});
    Frames();
    ASSERT_TRUE(a->isEditing()) << "the first one shown";
    std::vector<std::string> changes;
    a->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });

    // The five characters that are kept arrive as one report, not five: the change list gets a
    // single entry for this step.
    Type("AB c\t\u0434");  // a tab is no text of a one-line field; a two-byte letter is one character
    EXPECT_EQ(a->text(), "AB c\u0434");
    EXPECT_EQ(a->textLabel->text(), a->text());
    Press(KeyCode::Backspace);
    EXPECT_EQ(a->text(), "AB c") << "the whole last character goes";
    EXPECT_EQ(changes, (std::vector<std::string>{"AB c\u0434", "AB c"}));

    Tap({270, 380});  // B, 100 px below the centre
    ASSERT_TRUE(b->isEditing());
    EXPECT_FALSE(a->isEditing());
    // The limit counts what the field already holds: x takes one of the six places, so only 12345
    // of the nine pasted digits fit.
    b->maxLength = 6;
    Device::SetClipboardText("12\n3456789");
    Type("x");
    Press(KeyCode::Paste);
    EXPECT_EQ(b->text(), "x12345") << "line breaks dropped, cut at maxLength";
    EXPECT_EQ(a->text(), "AB c");
    // The filter receives the clipboard text and what it returns is inserted, here just the 1.
    // Paste is called directly, without a key press.
    b->pasteFilter = [](const std::string& clip) { return clip.substr(0, 1); };
    b->SetText("");
    b->Paste();
    EXPECT_EQ(b->text(), "1");

    int submits = 0;
    b->onSubmit.Add([&] { ++submits; });
    Press(KeyCode::Return);
    EXPECT_EQ(submits, 1) << "Enter on a tapped field";
    b->gameObject()->SetActive(false);
    Type("zz");
    EXPECT_EQ(b->text(), "1");
    EXPECT_EQ(a->text(), "AB c") << "no field is edited until one is tapped or shown";
    // The clipboard is not part of the fixture's own state, so the test empties it itself.
    Device::SetClipboardText("");
}

}  // namespace
}  // namespace uitest
