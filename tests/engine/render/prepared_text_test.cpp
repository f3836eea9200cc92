// A label's prepared texts: rasterised while it draws its current text, so showing one later
// rasterises nothing.
#include <gtest/gtest.h>

#include "RenderHarness.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIFactory.hpp"

using namespace engine;

// The raster counter is read around each text change, so a case counts only its own work. The
// cases run in order on one label and one cache.
TEST(PreparedTexts, ShowingOneRasterisesNothingAnUnpreparedOneIsRasterised) {
    RenderHarness h([](Scene& s) {
        AddCamera(s);
        Canvas* canvas = UIFactory::CreateCanvas(s);
        Label* l = UIFactory::CreateLabel(s, canvas->transform(), "Ticker", "first", 24, Color::White(), {400, 60});
        l->SetPreparedTexts({"second", "third <b>bold</b>\nline two"});
    });
    // Gives the label frames in which to draw "first" and rasterise the prepared texts before
    // counting starts.
    h.Frames(2);
    auto& cache = h.platform().context().textCache();
    auto* label = h.scene().Find("Ticker")->GetComponent<Label>();
    // "first" costs nothing because it was drawn before; "never prepared" shows that the counter
    // does move.
    const struct {
        const char* text;
        long rasterised;
    } cases[] = {
        {"second", 0},
        {"third <b>bold</b>\nline two", 0},
        {"first", 0},
        {"never prepared", 1},
    };
    for (const auto& c : cases) {
        const long before = cache.rasterCount();
        label->SetText(c.text);
        // Two frames, so a text rasterised again on its second frame would also be caught.
        h.Frames(2);
        EXPECT_EQ(cache.rasterCount() - before, c.rasterised) << c.text;
    }
}
