/*
 * Tests how text with bracketed style codes is split into runs, and how a label measures, wraps
 * and draws those runs. The markup tests call static functions on plain strings and need no scene.
 * The label tests build one widget under the fixture's canvas, then read its measured sizes or the
 * text calls recorded by Draw(). Expected widths come from TextMetrics at run time, so the tests
 * hold for whatever fonts are loaded, provided that the label and the direct measurement use the
 * same font name and size.
 */
#include <functional>

#include "ui_fixture.hpp"

namespace uitest {
namespace {

// Colours nest like a stack: in "[ff0000]a[00ff00]b[-]c[-]d" the first [-] returns from green to
// red, so c is red again, and the second leaves d with no colour. A [-] with nothing to end is
// dropped, while a bracket that forms no valid code stays in the text.
TEST(MarkupTest, ColourCodesSplitTextIntoRuns) {
    struct Expect {
        std::string text;
        bool hasColor;
        Color color;
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        const char* text;
        std::vector<Expect> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", false, {}}}},
        {"[FF0000]red[-] rest", {{"red", true, red}, {" rest", false, {}}}},
        {"[ff0000]a[00ff00]b[-]c[-]d", {{"a", true, red}, {"b", true, green}, {"c", true, red}, {"d", false, {}}}},
        {"[00FF0080]half", {{"half", true, {0, 1, 0, 128.0f / 255.0f}}}},
        {"[-][-]x", {{"x", false, {}}}},
        {"[xyz] and [12345] stay", {{"[xyz] and [12345] stay", false, {}}}},
        {"unclosed [ff0000", {{"unclosed [ff0000", false, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto runs = Markup::Parse(c.text);
        // Has to be an ASSERT, because the loop below indexes both lists by the same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].hasColor, c.runs[i].hasColor);
            if (c.runs[i].hasColor) {
                EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6f);
                EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6f);
                EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6f);
            }
            // sourceBegin is an offset into the string with its codes still in it. In
            // "[FF0000]red[-] rest" the run "red" begins at 8 and " rest" at 14.
            EXPECT_EQ(std::string_view(c.text).substr(runs[i].sourceBegin, runs[i].text.size()), runs[i].text);
        }
    }
}

TEST(MarkupTest, StyleCodesAndLineBreaks) {
    auto runs = Markup::Parse("[b]Big[/b] [u]under[/u]\n[s]gone[/s][i]it[/i]");
    // Six runs: "Big", the space, "under", the line break, "gone" and "it". The break is a run of
    // its own, and adjacent codes such as [/s][i] make no empty run between them.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_TRUE(runs[2].underline);
    EXPECT_TRUE(runs[3].lineBreak);
    EXPECT_TRUE(runs[4].strike);
    EXPECT_TRUE(runs[5].italic);
    EXPECT_EQ(runs[5].text, "it");
}

TEST(MarkupTest, EncodingOffKeepsCodesAsText) {
    auto runs = Markup::Parse("[ff0000]x[-]", false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "[ff0000]x[-]");
}

TEST(MarkupTest, SymbolLengthStripAndColorize) {
    // The offsets used below: a at 0, [FF0000] at 1, b at 9, [-] at 10, [b] at 13, c at 16, [/b]
    // at 17 and [nope] at 21. SymbolLength gives the whole length of a code, brackets included,
    // and 0 where no code starts.
    const std::string t = "a[FF0000]b[-][b]c[/b][nope]";
    EXPECT_EQ(Markup::SymbolLength(t, 0), 0u);
    EXPECT_EQ(Markup::SymbolLength(t, 1), 8u);
    EXPECT_EQ(Markup::SymbolLength(t, 10), 3u);
    EXPECT_EQ(Markup::SymbolLength(t, 13), 3u);
    EXPECT_EQ(Markup::SymbolLength(t, 17), 4u);
    EXPECT_EQ(Markup::SymbolLength(t, 21), 0u);
    EXPECT_EQ(Markup::Strip(t), "abc[nope]");
    EXPECT_EQ(Markup::Colorize("hi", {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}), "[FFEB04]hi[-]");
    // 0.5 * 255 is 127.5, which must round up to 128 (hex 80); truncating would give 7F. An alpha
    // below 1 adds the last two digits, whereas the opaque colour above gets six.
    EXPECT_EQ(Markup::EncodeColor({0, 0, 0, 0.5f}), "00000080");
    Color c;
    EXPECT_TRUE(Markup::ParseColor("FFEB04", c));
    EXPECT_NEAR(c.g, 235.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(Markup::ParseColor("GG0000", c));
}

class LabelTest : public UiTest {
protected:
    // The label sits at the centre of the 540 x 960 screen, so the default size spans x 120 to
    // 420. Tests that measure with "regular" at 24 rely on the font size set here.
    Label* Make(std::string text, glm::vec2 size = {300, 40}) {
        return UIFactory::CreateLabel(*scene, root(), "L", std::move(text), 24, Color::White(), size);
    }
};

TEST_F(LabelTest, PreferredSizeGrowsWithTheText) {
    ASSERT_TRUE(TextMetrics::Available());
    Label* l = Make("A");
    float w1 = l->preferredWidth();
    l->SetText("AB");
    float w2 = l->preferredWidth();
    l->SetText("ABCDEFGH");
    float w8 = l->preferredWidth();
    EXPECT_GT(w1, 0);
    EXPECT_GT(w2, w1);
    EXPECT_GT(w8, w2 * 3);
    EXPECT_FLOAT_EQ(w8, TextMetrics::Measure("ABCDEFGH", "regular", 24).x);
    float h1 = l->preferredHeight();
    l->SetText("ABCD\nEFGH");
    EXPECT_FLOAT_EQ(l->preferredHeight(), 2 * h1);
    // The width of a text with several lines is that of its widest line, here four letters against
    // eight.
    EXPECT_LT(l->preferredWidth(), w8);
    l->SetFont("bold");
    EXPECT_GT(l->preferredWidth(), TextMetrics::Measure("ABCD", "regular", 24).x);
    l->SetFontSize(48);
    // Two lines at twice the font size come to about 4 * h1; the bound of 3 leaves room for
    // rounding in the font metrics.
    EXPECT_GT(l->preferredHeight(), 3 * h1);
}

// The caches compare a change counter, not the fields: each setter that changes what is measured must
// bump it, or the label goes on measuring the old style.
TEST_F(LabelTest, AChangeOfFontOverflowSpacingOrEncodingIsMeasuredAgain) {
    ASSERT_TRUE(TextMetrics::Available());
    const struct {
        const char* what;
        std::function<void(Label*)> change;
        std::function<float(const Label*)> measure;
    } cases[] = {
        {"font", [](Label* l) { l->SetFont("bold"); }, [](const Label* l) { return l->preferredWidth(); }},
        {"line spacing", [](Label* l) { l->SetLineSpacing(2); }, [](const Label* l) { return l->preferredHeight(); }},
        {"overflow", [](Label* l) { l->SetOverflow(Label::Overflow::Wrap); },
         [](const Label* l) { return static_cast<float>(l->lineCount()); }},
        {"encoding", [](Label* l) { l->SetSupportEncoding(false); }, [](const Label* l) { return l->preferredWidth(); }},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh label, so an earlier change cannot hide a missing one. The text
        // has codes for the encoding case and is too long for 120 units, so that wrapping changes
        // the line count.
        Label* l = Make("[FF0000]several words that do not fit[-] in one line", {120, 40});
        // This first measurement fills the cache. Without it the later call would measure from
        // scratch and pass even if the setter had not bumped the counter.
        const float before = c.measure(l);
        c.change(l);
        EXPECT_NE(c.measure(l), before) << c.what;
    }
}

TEST_F(LabelTest, CodesTakeNoRoomUnlessEncodingIsOff) {
    Label* l = Make("[FF0000]Hello[-] world");
    l->SetFont("regular");
    float coded = l->preferredWidth();
    EXPECT_NEAR(coded, TextMetrics::Measure("Hello", "regular", 24).x + TextMetrics::Measure(" world", "regular", 24).x,
                0.5f);
    EXPECT_EQ(l->printedText(), "Hello world");
    l->SetSupportEncoding(false);
    // With encoding off the eleven characters of "[FF0000]" and "[-]" take room too; 20 is a loose
    // lower bound for their width.
    EXPECT_GT(l->preferredWidth(), coded + 20);
    EXPECT_EQ(l->printedText(), "[FF0000]Hello[-] world");
}

TEST_F(LabelTest, WrappingBreaksAtSpacesToFitTheWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    Label* l = Make(text, {150, 40});
    float oneLine = l->preferredHeight();
    // Until wrapping is turned on, the label's width of 150 does not break the text.
    EXPECT_EQ(l->lineCount(), 1);
    l->SetOverflow(Label::Overflow::Wrap);
    int lines = l->lineCount();
    EXPECT_GE(lines, 3);
    EXPECT_FLOAT_EQ(l->preferredHeight(), static_cast<float>(lines) * oneLine);
    std::string processed = l->processedText();
    EXPECT_EQ(std::count(processed.begin(), processed.end(), '\n'), lines - 1);
    EXPECT_EQ(processed.size(), text.size());  // spaces became the breaks
    size_t start = 0;
    // Walks the lines between breaks. The last one has no '\n' after it, so the loop leaves
    // through the break below, after that line has been measured as well.
    while (start < processed.size()) {
        size_t end = processed.find('\n', start);
        std::string line = processed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        EXPECT_LE(TextMetrics::Measure(line, "regular", 24).x, 150.5f) << line;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

TEST_F(LabelTest, DrawsColouredRunsSideBySide) {
    Label* l = Make("[FF0000]Red[-] and [00FF00]green[-]");
    l->SetAlignment(TextAnchor::MiddleLeft);
    // A half transparent label shows that its alpha also applies to runs with a colour code:
    // opaque red comes out as {1, 0, 0, 0.5}.
    l->SetColor({1, 1, 1, 0.5f});
    auto texts = Draw().Of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Red");
    EXPECT_EQ(texts[1].text, " and ");
    EXPECT_EQ(texts[2].text, "green");
    EXPECT_EQ(texts[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(texts[1].color, l->color());
    EXPECT_EQ(texts[2].color, (Color{0, 1, 0, 0.5f}));
    EXPECT_FLOAT_EQ(texts[0].point.x, 120);  // the rect's left edge
    EXPECT_NEAR(texts[1].point.x - texts[0].point.x, TextMetrics::Measure("Red", "regular", 24).x, 1e-3f);
    EXPECT_GT(texts[2].point.x, texts[1].point.x);
    EXPECT_EQ(texts[0].size, 24);
}

TEST_F(LabelTest, BoldCodesUseTheBoldFontAndTextScalesWithTheCanvas) {
    Label* l = Make("[b]Big[/b] small");
    auto texts = Draw().Of("text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font, "bold");
    EXPECT_EQ(texts[1].font, "regular");
    Screen::Set(1080, 1920);
    l->transform()->SetLocalScale({1.5f, 1.5f, 1});  // a punch in progress
    texts = Draw().Of("text");
    ASSERT_EQ(texts.size(), 2u);
    // 24 * 2 for the canvas (1080 / 540) * 1.5 for the object's own scale = 72.
    EXPECT_EQ(texts[0].size, 72);
}

TEST_F(LabelTest, AlignmentPlacesTheText) {
    Label* l = Make("Hi", {300, 100});  // rect 120..420 x 430..530
    float w = l->preferredWidth(), h = l->preferredHeight();
    struct Case {
        TextAnchor anchor;
        // The top left corner of the text block, with y counted upwards. For LowerRight the text
        // ends at x 420 and stands on y 430, so its corner is (420 - w, 430 + h).
        float x, top;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 120, 530},
        {TextAnchor::MiddleCenter, 270 - w / 2, 480 + h / 2},
        {TextAnchor::LowerRight, 420 - w, 430 + h},
    };
    for (const auto& c : cases) {
        l->SetAlignment(c.anchor);
        auto texts = Draw().Of("text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0].point.x, c.x, 1e-3f);
        EXPECT_NEAR(texts[0].point.y, c.top, 1e-3f);
    }
}

}  // namespace
}  // namespace uitest
