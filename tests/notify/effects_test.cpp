// The self-running effects of labels and panels: count-up, marquee, typewriter, flash on change, punches
// and the sliding banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "notify/LerpDigitsTextEffect.hpp"
#include "notify/Notify_Achievement.hpp"
#include "notify/ScrollingTextEffect.hpp"
#include "notify/TweenOnChangeTextEffect.hpp"
#include "notify/TweenOnChangeTextEffectTMP.hpp"
#include "notify/TweenSceneObject.hpp"
#include "notify/TwinRepeat.hpp"
#include "notify/kTypewriterEffect.hpp"
#include "persistence/AccessOptions.hpp"
#include "persistence/kPrefs.hpp"
#include "support/GameSceneFixture.hpp"

namespace {
using engine::Label;
using engine::Time;

// The game scene, quiet, for its audio manager and canvas; effects go on labels made here.
class EffectsTest : public ::testing::Test, public test::GameSceneFixture {
protected:
    // The canvas is made after Load so that it lands in the scene that Load has set up.
    EffectsTest() : GameSceneFixture(2) {
        Load();
        canvas = engine::UIFactory::CreateCanvas(app.scene(), "EffectsCanvas", 70);
    }
    // Pass active = false when an effect has to be added and its fields set before the label is
    // first shown; the test then activates the label, and that showing starts the effect.
    Label* MakeLabel(const std::string& text, bool active = true) {
        Label* l = engine::UIFactory::CreateLabel(app.scene(), canvas->transform(), "L", text, 24);
        l->gameObject()->SetActive(active);
        return l;
    }
    // Measures how far the scale lies from one on all axes, so shrinking counts as much as
    // growing. A scale of 1.1 on each axis gives about 0.17, well over the 0.001 allowed for
    // rounding. It only suits objects whose rest scale is one.
    static bool Punched(const engine::GameObject* go) {
        return glm::length(go->transform()->localScale() - glm::vec3(1.0f)) > 1e-3f;
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(EffectsTest, TwoCountersCountTo120InHalfASecondUnderOneRisingSound) {
    Label* a = MakeLabel("Score: 120 pts", false);
    Label* b = MakeLabel("x120", false);
    // Both effects are added while the labels are hidden, and both labels are then shown in the
    // same frame, so the two counts run side by side.
    for (Label* l : {a, b}) l->gameObject()->AddComponent<LerpDigitsTextEffect>();
    for (Label* l : {a, b}) l->gameObject()->SetActive(true);
    const double shown = Time::time;
    // The label is switched off as soon as it is shown, so the full text does not appear before
    // the count starts.
    EXPECT_FALSE(a->enabled());
    int last = -1;
    bool sawZero = false, bounced = false;
    double reached = -1;
    while (Time::time < shown + 1.5) {
        Frames(1);
        if (!a->enabled()) {
            // The wait with the label off may last 0.2 s at most. The text is not read until then,
            // as it is not yet a running number.
            EXPECT_LT(Time::time - shown, 0.2 + 1e-6);
            continue;
        }
        // stoi throws when the text does not begin with a number, so this also checks that "Score:
        // " is gone while the count runs.
        const int v = std::stoi(a->text());
        sawZero |= v == 0;
        EXPECT_GE(v, last);
        last = v;
        if (v == 120 && reached < 0) reached = Time::time - shown;
        bounced |= Punched(a->gameObject());
    }
    EXPECT_TRUE(sawZero);
    EXPECT_EQ(a->text(), "120");
    EXPECT_EQ(b->text(), "120");
    // 0.2 s of waiting plus 0.5 s of counting; the tolerance is a little over two frames at 60 a
    // second.
    EXPECT_NEAR(reached, 0.7, 0.04);
    EXPECT_TRUE(bounced);
    const auto notes = rec.SoundsOf(audio().aud_CoinPicked);
    // Six notes for both labels together: with a sound for each counter there would be twelve.
    ASSERT_EQ(notes.size(), 6u);
    for (size_t i = 0; i < notes.size(); ++i) {
        // The pitch rises by a twelfth per note, from 1.0 for the first to about 1.417 for the
        // sixth. At 0.1 s apart, the six notes span the half second of the count.
        EXPECT_NEAR(notes[i]->pitch, 1.0f + 0.5f * static_cast<float>(i) / 6.0f, 1e-4) << i;
        if (i) {
            EXPECT_NEAR(notes[i]->at - notes[i - 1]->at, 0.1, 0.02);
        }
    }
}

TEST_F(EffectsTest, ACountUpLabelWithoutDigitsShowsItsText) {
    Label* l = MakeLabel("none", false);
    l->gameObject()->AddComponent<LerpDigitsTextEffect>();
    l->gameObject()->SetActive(true);
    // Longer than the 0.7 s a count takes, so the label must have been switched on again even
    // though there was nothing to count.
    RunFor(1.0);
    EXPECT_TRUE(l->enabled());
    EXPECT_EQ(l->text(), "none");
}

// Hiding a label in the middle of its count or reveal leaves its whole text for the next showing.
TEST_F(EffectsTest, HiddenMidwayTheyKeepTheWholeText) {
    Label* count = MakeLabel("57", false);
    count->gameObject()->AddComponent<LerpDigitsTextEffect>();
    Label* typed = MakeLabel("Hello there", false);
    typed->gameObject()->AddComponent<kTypewriterEffect>();
    for (Label* l : {count, typed}) l->gameObject()->SetActive(true);
    // Midway for both: the count runs from 0.2 to 0.7 s, and eleven characters at 0.05 s each need
    // about 0.55 s.
    RunFor(0.45);
    // Asserted first because the checks after hiding would prove nothing if either effect had
    // already finished.
    ASSERT_NE(count->text(), "57");
    ASSERT_NE(typed->text(), "Hello there");
    for (Label* l : {count, typed}) l->gameObject()->SetActive(false);
    // Read with no frame in between, so the whole text has to be put back by the hiding itself.
    EXPECT_EQ(count->text(), "57");
    EXPECT_EQ(typed->text(), "Hello there");
    for (Label* l : {count, typed}) l->gameObject()->SetActive(true);
    RunFor(1.5);
    EXPECT_EQ(count->text(), "57");
    EXPECT_EQ(typed->text(), "Hello there");
}

TEST_F(EffectsTest, AMarqueeSlidesEachTextThroughItsWindow) {
    // The text is padded with a window's width of blanks on both sides and read one character
    // further each time. "abc" in a window of 5 makes 13 characters and so 3 + 5 + 1 = 9 windows;
    // an empty text in a window of 2 still gives 0 + 2 + 1 = 3 blank ones.
    EXPECT_EQ(ScrollingTextEffect::Windows("abc", 5),
              (std::vector<std::string>{"     ", "    a", "   ab", "  abc", " abc ", "abc  ", "bc   ", "c    ", "     "}));
    EXPECT_EQ(ScrollingTextEffect::Windows("", 2), (std::vector<std::string>{"  ", "  ", "  "}));
    EXPECT_EQ(ScrollingTextEffect::StepCount("abc", 5), 9);
    EXPECT_EQ(ScrollingTextEffect::StepCount("", 2), 3);

    Label* out = MakeLabel("", false);
    // Set to the centre on purpose: the check for MiddleLeft further down then shows that the
    // effect changes the alignment itself, which offsets measured from the left edge rely on.
    out->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* marquee = out->gameObject()->AddComponent<ScrollingTextEffect>();
    marquee->maxDisplayText = 5;
    marquee->TextsToScroll = {"abc", "xy"};
    marquee->uiLabel_Output = out;
    out->gameObject()->SetActive(true);
    // The label holds the whole text, clipped to its rectangle, and is moved a step at a time.
    struct Seen {
        double at;
        std::string text;
        float offset;
    };
    // Seeded before any frame runs, so entry 0 is the step set by the showing itself, with the
    // text at the right edge.
    std::vector<Seen> shown{{Time::time, out->text(), out->textOffsetX()}};
    const double start = Time::time;
    // Nine steps of 0.08 s for "abc", then enough time to see "xy" come in.
    while (Time::time < start + 0.08 * 9 + 0.2) {
        Frames(1);
        if (out->textOffsetX() != shown.back().offset || out->text() != shown.back().text)
            shown.push_back({Time::time, out->text(), out->textOffsetX()});
    }
    EXPECT_TRUE(out->clipToRect());
    EXPECT_EQ(out->alignment(), engine::TextAnchor::MiddleLeft);
    // Nine entries for "abc" and at least two for "xy"; asserted because the lines below index
    // into the list.
    ASSERT_GE(shown.size(), 11u);
    const float window = out->rectTransform()->rect().width;
    // A second label of the same font size measures the text, since the output label may hold "xy"
    // by now.
    const float abc = MakeLabel("abc")->preferredWidth();
    // Nine steps of "abc": at the right edge (nothing in view), then evenly to just past the left edge.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(shown[static_cast<size_t>(i)].text, "abc") << i;
        // Step 0 stands at the full window width, step 4 halfway, and step 8 at minus the text's
        // own width, so the nine steps are eight equal moves.
        EXPECT_NEAR(shown[static_cast<size_t>(i)].offset, window - static_cast<float>(i) / 8 * (window + abc), 1e-3f)
            << i;
    }
    EXPECT_FLOAT_EQ(shown[8].offset, -abc) << "gone past the left edge";
    EXPECT_EQ(shown[9].text, "xy");
    EXPECT_FLOAT_EQ(shown[9].offset, window) << "the next text enters from the right";
    EXPECT_EQ(marquee->textIndex(), 1u);
    EXPECT_NEAR(shown[2].at - shown[1].at, 0.08, 1.0 / 60 + 1e-6);
}

TEST_F(EffectsTest, TheTypewriterTakesAnEllipsisInOneStepAndWaitsAfterStops) {
    Label* l = MakeLabel("Hm... Go! [ff0000]R[-]", false);
    auto* tw = l->gameObject()->AddComponent<kTypewriterEffect>();
    // Far longer than the 0.05 s between ordinary characters, so the waits after stops stand out
    // in the gaps.
    tw->delayOnPeriod = 1;
    l->gameObject()->SetActive(true);
    std::vector<std::pair<double, std::string>> steps;
    const double start = Time::unscaledTime;
    while (Time::unscaledTime < start + 6.0) {
        Frames(1);
        if (steps.empty() || l->text() != steps.back().second) steps.emplace_back(Time::unscaledTime, l->text());
    }
    std::vector<std::string> texts;
    for (auto& s : steps) texts.push_back(s.second);
    // The three dots come as one step. An opening colour code arrives together with the letter
    // after it, so no step shows a bare code, while the closing code at the end is a step of its
    // own.
    EXPECT_EQ(texts, (std::vector<std::string>{"H", "Hm", "Hm...", "Hm... ", "Hm... G", "Hm... Go", "Hm... Go!",
                                               "Hm... Go! ", "Hm... Go! [ff0000]R", "Hm... Go! [ff0000]R[-]"}));
    // Time from the frame a text first appeared to the next change. A text that never came, or
    // that came last, gives -1 and fails the comparison.
    auto gapAfter = [&](const std::string& text) {
        for (size_t i = 0; i + 1 < steps.size(); ++i)
            if (steps[i].second == text) return steps[i + 1].first - steps[i].first;
        return -1.0;
    };
    // Each of the three dots adds its own 1 s to the usual 0.05 s; the single "!" below adds 1 s
    // once. One frame of tolerance covers the rounding to whole frames.
    EXPECT_NEAR(gapAfter("Hm..."), 3.05, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(gapAfter("Hm... Go!"), 1.05, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(gapAfter("Hm"), 0.05, 1.0 / 60 + 1e-6);
}

struct WholeCase {
    const char* name;
    const char* text;
    std::vector<std::string> steps;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }
class TypewriterWholeWords : public EffectsTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(TypewriterWholeWords, ComeInOneStepOnlyWhereTheyStandWhole) {
    Label* l = MakeLabel(GetParam().text, false);
    auto* tw = l->gameObject()->AddComponent<kTypewriterEffect>();
    tw->wholeWords = {"Enter", "OK"};
    l->gameObject()->SetActive(true);
    std::vector<std::string> steps;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (steps.empty() || l->text() != steps.back()) steps.push_back(l->text());
    }
    EXPECT_EQ(steps, GetParam().steps);
}

// A word comes whole when it is bounded by the text's start or end, a space, a line break, a stop
// or a code. A letter on either side, as in "Enters" or "BOK", makes it type out one by one. The
// row names become part of the test names, so they must hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TypewriterWholeWords,
    ::testing::Values(WholeCase{"AfterASpace", "Go Enter", {"G", "Go", "Go ", "Go Enter"}},
                      WholeCase{"AtTheStartBeforeAStop", "OK!", {"OK", "OK!"}},
                      WholeCase{"AfterALineBreak", "A\nEnter", {"A", "A\n", "A\nEnter"}},
                      WholeCase{"InsideCodes", "[ff0000]Enter[-]", {"[ff0000]Enter", "[ff0000]Enter[-]"}},
                      WholeCase{"PartOfALongerWord", "Enters", {"E", "En", "Ent", "Ente", "Enter", "Enters"}},
                      WholeCase{"EndOfALongerWord", "BOK", {"B", "BO", "BOK"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(EffectsTest, BothFlashVariantsReactToANewTextOnly) {
    for (bool tmp : {false, true}) {
        Label* l = MakeLabel("12");
        // A colour unlike the highlight in every channel, so the exact comparison at the end shows
        // that the label's own colour came back.
        const engine::Color rest{0.2f, 0.3f, 0.4f, 1.0f};
        l->SetColor(rest);
        TweenOnChangeTextEffect* fx = tmp ? l->gameObject()->AddComponent<TweenOnChangeTextEffectTMP>()
                                          : l->gameObject()->AddComponent<TweenOnChangeTextEffect>();
        fx->highlightColor = engine::Color{1.0f, 0.8f, 0.2f, 1.0f};
        Frames(2);
        // Setting an equal text must not count as a change, so neither colour nor scale may move.
        l->SetText("12");
        Frames(3);
        EXPECT_EQ(l->color(), rest) << tmp;
        EXPECT_FALSE(Punched(l->gameObject())) << tmp;
        l->SetText("13");
        Frames(1);
        // Red rests at 0.2 and is 1.0 in the highlight, so one frame after the change the colour
        // must already be close to the highlight. The scale is looked at two frames later, as the
        // punch needs time to leave its rest.
        EXPECT_GT(l->color().r, 0.9f) << tmp;
        Frames(2);
        EXPECT_TRUE(Punched(l->gameObject())) << tmp;
        RunFor(1.0);
        EXPECT_EQ(l->color(), rest) << tmp;
        EXPECT_FALSE(Punched(l->gameObject())) << tmp;
    }
    // Without a label the effect has nothing to watch; it must log a warning and let the frame go
    // on.
    engine::GameObject* bare = app.scene().CreateGameObject("NoLabel");
    bare->AddComponent<TweenOnChangeTextEffectTMP>();
    Frames(1);
    EXPECT_TRUE(app.log().Contains("WARNING: TweenOnChangeTextEffectTMP: the label component was not found"));
}

TEST_F(EffectsTest, PunchesOnShowingAndInALoop) {
    engine::GameObject* panel = app.scene().CreateGameObject("Panel");
    panel->SetActive(false);
    panel->AddComponent<TweenSceneObject>()->m_Time = 0.5f;
    panel->SetActive(true);
    Frames(3);
    EXPECT_TRUE(Punched(panel));
    RunFor(0.6);
    EXPECT_FALSE(Punched(panel));
    // Hidden and shown again within one frame, which must start a fresh punch.
    panel->SetActive(false);
    panel->SetActive(true);
    Frames(3);
    panel->SetActive(false);
    EXPECT_FALSE(Punched(panel));  // hiding stops the punch where it rests

    engine::GameObject* button = app.scene().CreateGameObject("Button");
    button->AddComponent<TwinRepeat>();
    RunFor(0.45);
    EXPECT_FALSE(Punched(button));
    // A punch starts where the scale leaves its rest after a quiet spell.
    int punches = 0, quiet = 100;
    for (int i = 0; i < 60 * 3; ++i) {
        Frames(1);
        if (Punched(button)) {
            punches += quiet >= 10;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    EXPECT_EQ(punches, 3);
}

TEST_F(EffectsTest, TheBannerRestsAndIsGoneTheFrameAfterPassingItsEnd) {
    engine::GameObject* go = app.scene().CreateGameObject("Banner");
    go->AddComponent<Notify_Achievement>();
    // The reference turns false once the object is destroyed. The plain banner pointer does not,
    // so it is read only after the reference has been checked in the same frame.
    engine::Ref<engine::GameObject> ref(go);
    auto* banner = go->GetComponent<Notify_Achievement>();
    std::vector<std::pair<double, float>> xs;
    float lastMove = 0;
    const double start = Time::time;
    while (ref && Time::time < start + 10) {
        Frames(1);
        if (!ref) break;
        xs.emplace_back(Time::time - start, ref->transform()->position().x);
        lastMove = banner->movePosX;
    }
    ASSERT_FALSE(ref);
    ASSERT_GE(xs.size(), 2u);
    // The last frame it was seen it stood at most at 1.5 and had moved past it: the next frame removed it.
    EXPECT_LE(xs.back().second, 1.5f + 1e-6f);
    EXPECT_GT(lastMove, 1.5f);
    // Resting at about 0.5 for 3.5 s; the whole run about 0.83 + 3.5 + 0.83 s.
    double rest = 0;
    // Adds up the frames in which x did not change at all, which is the time spent resting.
    for (size_t i = 1; i < xs.size(); ++i)
        if (xs[i].second == xs[i - 1].second) rest += xs[i].first - xs[i - 1].first;
    EXPECT_NEAR(rest, 3.5, 0.05);
    EXPECT_NEAR(xs.back().first, 0.83 + 3.5 + 0.83, 0.1);
}

// Reduced when it starts, the banner stands where it would rest and fades in and out; otherwise it slides.
TEST_F(EffectsTest, TheBannerFadesWhereItRestsWhileMotionIsReduced) {
    for (bool reduced : {true, false}) {
        SCOPED_TRACE(reduced ? "reduced" : "not reduced");
        // Set before the banner is added, since the choice between fading and sliding is made when
        // it starts. The false pass comes last, so the setting is not left on.
        kPrefs::SetBoolean(AccessOptions::ReducedMotionKey, reduced);
        engine::GameObject* go = app.scene().CreateGameObject("Banner");
        engine::GameObject* plateGo = app.scene().CreateGameObject("Plate");
        plateGo->transform()->SetParent(go->transform(), false);
        auto* plate = plateGo->AddComponent<engine::ShapeRenderer>();
        // Starts fully opaque, so a low alpha after the first frame can only come from the fade.
        plate->SetFillColor(engine::Color::White());
        go->AddComponent<Notify_Achievement>();
        engine::Ref<engine::GameObject> ref(go);
        engine::Ref<engine::ShapeRenderer> shape(plate);
        Frames(1);
        const glm::vec3 first = go->transform()->position();
        const float firstAlpha = plate->fillColor().a;
        // last starts at 1 so that the fade-out check fails if the plate's alpha is never read.
        float moved = 0, highest = 0, last = 1;
        for (int i = 0; i < 600 && ref; ++i) {
            moved = std::max(moved, glm::length(ref->transform()->position() - first));
            // The inner assignment keeps the newest alpha in last while highest holds the peak;
            // after the loop last is the alpha from the final frame in which the plate existed.
            if (shape) highest = std::max(highest, last = shape->fillColor().a);
            Frames(1);
        }
        EXPECT_FALSE(ref) << "it removes itself";
        if (reduced) {
            EXPECT_EQ(moved, 0.0f);
            EXPECT_NEAR(first.x, Notify_Achievement::kRestFromX, 1e-6f);
            EXPECT_LT(firstAlpha, 0.25f) << "it fades in";
            EXPECT_GT(highest, 0.99f) << "to full strength";
            EXPECT_LT(last, 0.25f) << "and out";
        } else {
            EXPECT_GT(moved, 1.0f);
        }
    }
}

}  // namespace
