/*
 * Checks sliders, toggles, grids, progress bars, images, canvases and buttons by three routes:
 * scripted pointer input, direct calls on the widget, and the list of recorded draw calls. Change
 * handlers append to local vectors, so a test can check both how many reports came and their
 * values. Expected positions are worked out from a 540 by 960 screen with y pointing up, and
 * widgets made without a position sit at its centre, {270, 480}. Tests that rely on per-frame
 * work, such as grid layout, run frames before they check.
 */
#include "ui_fixture.hpp"

namespace uitest {
namespace {

class WidgetsTest : public UiTest {
protected:
    // The event system needs the scene that the base SetUp makes, and it must exist before pointer
    // input can reach a widget.
    void SetUp() override {
        UiTest::SetUp();
        UIFactory::CreateEventSystem(*scene);
        Frames();
    }
};

TEST_F(WidgetsTest, SliderFollowsThePointerAndReportsChanges) {
    Slider* s = UIFactory::CreateSlider(*scene, root(), "Volume", {400, 40});  // x 70..470
    std::vector<float> seen;
    s->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // The press alone sets the value, before any move: (170 - 70) / 400 = 0.25.
    Down({170, 480});
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    // The pointer is still down, so this move drags: (370 - 70) / 400 = 0.75.
    MoveTo({370, 480});
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    MoveTo({900, 480});  // past the end: clamped
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    Up({20, 480});  // a move in the release frame drags too
    EXPECT_FLOAT_EQ(s->value(), 0.0f);
    // One report for each step so far: 0.25, 0.75, 1 and 0. The ASSERT stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[2], 1.0f);
    // The value was 0, so this is a real change and makes the fifth report, even though it comes
    // from code and not from the pointer.
    s->SetValue(1.0f);
    // The fill and the handle follow the value.
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin().x, 1.0f);

    s->SetValue(1.0f);  // no change, no report
    EXPECT_EQ(seen.size(), 5u);
    // The silent setter skips the report but still moves the fill.
    s->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 0.5f);
}

TEST_F(WidgetsTest, SliderRangeAndWholeNumbers) {
    Slider* s = UIFactory::CreateSlider(*scene, root(), "Level", {400, 40});
    s->minValue = 1;
    s->maxValue = 11;
    s->wholeNumbers = true;
    // The range spans 10 and starts at 1, so 0.43 along the track is 1 + 10 * 0.43 = 5.3, rounded
    // to 5. The normalized value comes from the rounded one: (5 - 1) / 10 = 0.4, not 0.43.
    Tap({70 + 400 * 0.43f, 480});  // 5.3 -> 5
    EXPECT_FLOAT_EQ(s->value(), 5.0f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.4f);
    // Values set from code are clamped to the range as well.
    s->SetValue(42);
    EXPECT_FLOAT_EQ(s->value(), 11.0f);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndReports) {
    Toggle* t = UIFactory::CreateToggle(*scene, root(), "Hdr", "HDR");
    std::vector<bool> seen;
    t->onValueChanged.Add([&](bool on) { seen.push_back(on); });
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(t->checkmark->enabled());
    Tap({270, 480});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(t->checkmark->enabled());
    Tap({270, 480});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Changes the state without a third report.
    t->SetIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
    auto* group = root()->gameObject()->AddComponent<ToggleGroup>();
    Toggle* t1 = UIFactory::CreateToggle(*scene, root(), "One", "", {48, 48}, {-100, 0});
    Toggle* t2 = UIFactory::CreateToggle(*scene, root(), "Two", "", {48, 48}, {100, 0});
    t1->SetGroup(group);
    t2->SetGroup(group);
    t1->SetIsOn(true);
    // Turning the second toggle on makes the group turn the first one off.
    Tap(Centre(t2));
    EXPECT_TRUE(t2->isOn());
    EXPECT_FALSE(t1->isOn());
    EXPECT_EQ(group->activeToggle(), t2);
    Tap(Centre(t2));  // switching the only one off is not allowed
    EXPECT_TRUE(t2->isOn());
    // With this set, a tap on the active toggle may leave the group with none on, and
    // activeToggle() is then null.
    group->allowSwitchOff = true;
    Tap(Centre(t2));
    EXPECT_FALSE(t2->isOn());
    EXPECT_EQ(group->activeToggle(), nullptr);
}

// The expected points are local positions in cells of 100 by 50. With the pivot at {0, 1} the
// first cell is at the origin and later rows go down: in rows of 2, child 2 starts the second row
// at {0, -50}. With a centred pivot, five children make 2 columns and 3 rows, so the first cell
// moves back by half the span between the outer cells, 50 left and 50 up.
TEST_F(WidgetsTest, GridLaysChildrenOutInCells) {
    struct Case {
        const char* name;
        Grid::Arrangement arrangement;
        // Zero puts no limit on a line, so all five children share one.
        int perLine;
        glm::vec2 pivot;
        std::vector<glm::vec2> expected;  // 5 children
    };
    using A = Grid::Arrangement;
    const Case cases[] = {
        {"rows of 2", A::Horizontal, 2, {0, 1}, {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        {"columns of 2", A::Vertical, 2, {0, 1}, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {"one line", A::Horizontal, 0, {0, 1}, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        {"centred rows of 2", A::Horizontal, 2, {0.5f, 0.5f}, {{-50, 50}, {50, 50}, {-50, 0}, {50, 0}, {-50, -50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* g = UIFactory::CreateWidget(*scene, root(), c.name);
        auto* grid = g->gameObject()->AddComponent<Grid>();
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        grid->maxPerLine = c.perLine;
        grid->arrangement = c.arrangement;
        grid->pivot = c.pivot;
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 5; ++i) kids.push_back(UIFactory::CreateWidget(*scene, g, "Cell" + std::to_string(i)));
        // Lays the children out at once, so no frame has to run before the check.
        grid->Reposition();
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(kids[static_cast<size_t>(i)]->localPosition().x, c.expected[static_cast<size_t>(i)].x, 1e-4f) << i;
            EXPECT_NEAR(kids[static_cast<size_t>(i)]->localPosition().y, c.expected[static_cast<size_t>(i)].y, 1e-4f) << i;
        }
    }
}

TEST_F(WidgetsTest, GridRepositionsWhenChildrenChangeAndSkipsInactiveOnes) {
    RectTransform* g = UIFactory::CreateWidget(*scene, root(), "Grid");
    auto* grid = g->gameObject()->AddComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 40;
    // One cell per line turns a horizontal grid into a single column, with rows at 0, -40 and -80.
    grid->maxPerLine = 1;
    grid->arrangement = Grid::Arrangement::Horizontal;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(UIFactory::CreateWidget(*scene, g, "Row" + std::to_string(i)));
    Frames(2);  // Start lays them out
    EXPECT_FLOAT_EQ(rows[2]->localPosition().y, -80);
    // An inactive child gives up its cell, so the two left move up by one row of 40.
    rows[0]->gameObject()->SetActive(false);
    Frames();
    EXPECT_FLOAT_EQ(rows[1]->localPosition().y, 0);
    EXPECT_FLOAT_EQ(rows[2]->localPosition().y, -40);
    // A third active child again, so it takes the row at -80. The grid is at the screen's centre,
    // which puts the middle of the cell at 480 - 80 = 400.
    RectTransform* added = UIFactory::CreateWidget(*scene, g, "Row3");
    Frames();
    EXPECT_FLOAT_EQ(added->localPosition().y, -80);
    // Cells are the widgets' places on screen, too.
    EXPECT_NEAR(added->GetScreenRect().y + added->GetScreenRect().h / 2, 480 - 80, 1e-3f);
}

TEST_F(WidgetsTest, ProgressBarShowsItsValueAsTheForegroundFill) {
    ProgressBar* bar = UIFactory::CreateProgressBar(*scene, root(), "Loading", {300, 20});
    std::vector<float> seen;
    bar->onChange.Add([&](float v) { seen.push_back(v); });
    bar->SetValue(0.4f);
    EXPECT_FLOAT_EQ(bar->foreground->fillAmount, 0.4f);
    // Clamped before it is reported: the handler sees 1, not 3.
    bar->SetValue(3.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.4f, 1.0f}));

    // The bar covers x 120 to 420, so half of it is a clip that starts at 120 and is 150 wide.
    bar->SetValue(0.5f);
    RecordingContext ctx = Draw();
    auto clips = ctx.Of("clip");
    ASSERT_EQ(clips.size(), 1u);  // the foreground drawn through a clip of its filled half
    EXPECT_NEAR(clips[0].rect.x, 120, 1e-3f);
    EXPECT_NEAR(clips[0].rect.w, 150, 1e-3f);
}

TEST_F(WidgetsTest, ImageFillShowsPartOfTheShape) {
    Image* img = UIFactory::CreateImage(*scene, root(), "Ring", Color::White(), {100, 100});  // 220..320 x 430..530
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 0.5f;  // clockwise from the top: the right half
    auto dots = Draw().Of("circle");
    ASSERT_GT(dots.size(), 4u);
    // The small tolerance lets dots lie on the vertical centre line itself.
    for (auto& d : dots) EXPECT_GE(d.point.x, 270 - 1e-3f);
    // Rearranged, this says that the first and last y add up to 960, so they mirror each other
    // about the centre: if the first is 530, the last is 430.
    EXPECT_NEAR(dots.front().point.y, dots.back().point.y + 2 * (dots.front().point.y - 480), 1e-3f);  // top to bottom

    img->fillMethod = Image::FillMethod::Vertical;
    img->fillFromEnd = true;  // from the top
    // A quarter of the height of 100 is 25, and measured down from the top edge at 530 the clip
    // starts at 505.
    img->fillAmount = 0.25f;
    RecordingContext ctx = Draw();
    ASSERT_EQ(ctx.Of("clip").size(), 1u);
    EXPECT_NEAR(ctx.Of("clip")[0].rect.y, 505, 1e-3f);
    EXPECT_NEAR(ctx.Of("clip")[0].rect.h, 25, 1e-3f);
    // The clip has to be popped again, or it would also cut whatever is drawn next.
    EXPECT_EQ(ctx.Of("unclip").size(), 1u);

    // An empty fill draws nothing at all, not even a clip.
    img->fillAmount = 0;
    EXPECT_TRUE(Draw().calls.empty());
    img->fillAmount = 1;
    img->picture = "pictures/coin.png";
    auto pics = Draw().Of("picture");
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].text, "pictures/coin.png");
}

TEST_F(WidgetsTest, CanvasDrawsDepthFirstInChildOrderAndSkipsHiddenWidgets) {
    Image* back = UIFactory::CreateImage(*scene, root(), "Back", {1, 0, 0, 1}, {100, 100});
    Image* inner = UIFactory::CreateImage(*scene, back->transform(), "Inner", {0, 1, 0, 1}, {50, 50});
    Image* front = UIFactory::CreateImage(*scene, root(), "Front", {0, 0, 1, 1}, {100, 100});
    Image* hidden = UIFactory::CreateImage(*scene, root(), "Hidden", {1, 1, 0, 1}, {100, 100});
    UIFactory::CreateImage(*scene, hidden->transform(), "UnderHidden", {1, 0, 1, 1}, {10, 10});
    // Deactivating the parent also hides UnderHidden, which is itself still active.
    hidden->gameObject()->SetActive(false);
    // Draws afresh at each call, so every check below sees the current state of the tree.
    auto colours = [&] {
        std::vector<Color> out;
        for (auto& c : Draw().Of("rect")) out.push_back(c.color);
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<Color>{back->color(), inner->color(), front->color()}));

    back->SetEnabled(false);  // its own graphic goes, its children stay
    EXPECT_EQ(colours(), (std::vector<Color>{inner->color(), front->color()}));
    back->SetEnabled(true);
    // Being first among its siblings means being drawn first, and so beneath Back and Inner.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(colours(), (std::vector<Color>{front->color(), back->color(), inner->color()}));
    // A disabled canvas draws none of its widgets, though they are still enabled.
    canvas->SetEnabled(false);
    EXPECT_TRUE(colours().empty());
}

TEST_F(WidgetsTest, ButtonTintShowsOnItsGraphic) {
    Button* b = UIFactory::CreateButton(*scene, root(), "Play", "PLAY");
    b->SetNormalColor({0.5f, 0.5f, 0.5f, 1});
    Frames();
    auto rects = Draw().Of("rect");
    ASSERT_FALSE(rects.empty());
    // color() gives the graphic's own colour without the tint; the drawn colour is the two
    // multiplied. The background is the first rect drawn, hence rects[0].
    Color bg = b->targetGraphic->color();
    EXPECT_FLOAT_EQ(rects[0].color.r, bg.r * 0.5f);
    EXPECT_EQ(b->text(), "PLAY");
    b->SetText("GO");
    EXPECT_EQ(b->label()->text(), "GO");
}

}  // namespace
}  // namespace uitest
