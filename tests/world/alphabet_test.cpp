/*
 * Checks the letters made from the alphabet template against the running engine: collider size
 * against the measured text, the drag that letters share, the glow with its punch, resting on the
 * floor, and how a sleeping body drops out of the fixed step. Each test builds a LetterFixture,
 * which loads a scene holding a camera, and then drops letters into it and steps the app by hand.
 * The drag is static state that outlives a scene, so the fixture sets it to normal at both ends of
 * a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TextMetrics.hpp"
#include "engine/tween/Tween.hpp"
#include "scenes/WorldTemplates.hpp"
#include "support/TestApp.hpp"
#include "world/Alphabet.hpp"
#include "support/GameSceneFixture.hpp"

using namespace engine;

namespace {
struct LetterFixture {
    test::TestApp app;
    Template letter = MakeAlphabetTemplate();
    LetterFixture() {
        // Set before the scene loads, so a drag left behind by an earlier test cannot reach this
        // one.
        Alphabet::SetDrag(BodyDrag::Normal);
        app.Load([](Scene& s) { worldtest::AddCamera(s); });
    }
    // The destructor body runs before the members are destroyed, so the drag is put back while the
    // app and its letters still exist.
    ~LetterFixture() { Alphabet::SetDrag(BodyDrag::Normal); }
    // The character is set after instantiation, so each drop already goes through SetChar's
    // resizing. The returned pointer is not an owner; it is good only while the letter lives in
    // the scene.
    Alphabet* Drop(char16_t c, glm::vec2 at = {0, 0}) {
        GameObject* go = Instantiate(letter, {at, 0});
        auto* a = go->GetComponent<Alphabet>();
        a->SetChar(c);
        return a;
    }
};

// The text's own size, measured straight from the font.
glm::vec2 TextSize(const std::string& s) {
    // Measures at size 100 and scales the result down, which relies on text size growing linearly
    // with character size.
    return TextMetrics::Measure(s, "bold", 100) * (kLetterCharacterSize / 100.0f);
}
}  // namespace

// The same character in two encodings: c is handed to the letter, while utf8 is what its text must
// read back and what the expected size is measured from.
struct ColliderCase {
    char16_t c;
    const char* utf8;
};
// GoogleTest picks this up by argument-dependent lookup and shows the character in failure
// messages instead of raw bytes.
void PrintTo(const ColliderCase& c, std::ostream* os) { *os << c.utf8; }

class AlphabetCollider : public ::testing::TestWithParam<ColliderCase> {};

TEST_P(AlphabetCollider, IsSeventyPercentOfTheTextHeightAndItsFullWidth) {
    LetterFixture f;
    Alphabet* a = f.Drop(GetParam().c);
    EXPECT_EQ(a->text()->text(), GetParam().utf8);
    const glm::vec2 text = TextSize(GetParam().utf8);
    // Without this guard, a font that measured nothing would let a zero-sized collider match the
    // zero-sized text.
    ASSERT_GT(text.x, 0);
    auto* box = a->GetComponent<BoxCollider>();
    EXPECT_NEAR(box->size().x, text.x, 1e-4);
    EXPECT_NEAR(box->size().y, 0.7f * text.y, 1e-4);
    EXPECT_NEAR(box->center().x, 0.0f, 1e-5);
    EXPECT_NEAR(box->center().y, 0.0f, 1e-5);
    // What the player sees is what collides.
    auto* cube = a->m_Cube.Get();
    ASSERT_NE(cube, nullptr);
    // Compared exactly, unlike the sizes above: the drawn cube has to carry the very value the
    // collider has, not one worked out separately.
    EXPECT_EQ(cube->size, box->size());
}

// Test names must be plain alphanumerics, so the code point is used instead of the letter: 'A'
// becomes U65 and the accented E (0xC9) becomes U201.
INSTANTIATE_TEST_SUITE_P(Letters, AlphabetCollider,
                         ::testing::Values(ColliderCase{u'A', "A"}, ColliderCase{u'W', "W"}, ColliderCase{u'I', "I"},
                                           ColliderCase{u'm', "m"}, ColliderCase{u'\u00C9', "\u00C9"}),
                         [](const auto& p) { return "U" + std::to_string(static_cast<int>(p.param.c)); });

TEST(Alphabet, ALetterGivenANewCharacterInPlayResizesItsCollider) {
    LetterFixture f;
    Alphabet* a = f.Drop(u'W');
    // A few frames first, so the change hits a letter that is already running and not one that was
    // just created.
    f.app.Step(3);
    a->SetChar(u'I');
    EXPECT_EQ(a->GetChar(), u'I');
    EXPECT_NEAR(a->GetComponent<BoxCollider>()->size().x, TextSize("I").x, 1e-4);
}

TEST(Alphabet, ALetterWithAMarkAboveIsDrawnSmallerOnACubeOfTheSameSize) {
    LetterFixture f;
    Alphabet* plain = f.Drop(u'N');
    // The scale of an unmarked letter is the baseline. It is read from a live letter, so the test
    // does not depend on its actual value.
    const float ink = plain->alphabetChild->transform()->localScale().x;
    for (char16_t marked : {u'Ñ', u'Ä', u'Ö', u'Ü'}) {
        Alphabet* a = f.Drop(marked);
        EXPECT_NEAR(a->alphabetChild->transform()->localScale().x, ink * Alphabet::kMarkedInkScale, 1e-5);
        // The mark must not make the cube taller, so the height may differ from the plain letter's
        // by 0.02 at most.
        EXPECT_NEAR(a->GetComponent<BoxCollider>()->size().y, plain->GetComponent<BoxCollider>()->size().y, 0.02f);
        // Given a plain letter again, it is drawn at the full size.
        a->SetChar(u'N');
        EXPECT_NEAR(a->alphabetChild->transform()->localScale().x, ink, 1e-5);
    }
}

TEST(Alphabet, EveryLetterAppliesTheSharedDragAndANewLetterResetsItForAll) {
    LetterFixture f;
    Alphabet* a = f.Drop(u'A', {-1, 0});
    f.app.Step(2);
    EXPECT_FLOAT_EQ(a->GetComponent<Rigidbody>()->drag(), BodyDrag::Normal);

    Alphabet::SetDrag(BodyDrag::Fast);
    // Creating b puts the shared drag back to normal, so the Fast set above does not last. Slow
    // therefore has to be set after this drop to reach both letters.
    Alphabet* b = f.Drop(u'B', {1, 0});
    Alphabet::SetDrag(BodyDrag::Slow);  // set after b was created: b was already enabled
    f.app.Step(2);
    EXPECT_FLOAT_EQ(a->GetComponent<Rigidbody>()->drag(), BodyDrag::Slow);
    EXPECT_FLOAT_EQ(b->GetComponent<Rigidbody>()->drag(), BodyDrag::Slow);

    // A letter created while a time powerup runs puts every letter back on the normal drag.
    f.Drop(u'C', {0, 2});
    // The shared value is back as soon as the drop returns; the bodies of a and b are checked
    // after two more frames.
    EXPECT_FLOAT_EQ(Alphabet::rigidBodyDrag, BodyDrag::Normal);
    f.app.Step(2);
    EXPECT_FLOAT_EQ(a->GetComponent<Rigidbody>()->drag(), BodyDrag::Normal);
    EXPECT_FLOAT_EQ(b->GetComponent<Rigidbody>()->drag(), BodyDrag::Normal);
}

TEST(Alphabet, GlowSwitchesTheLookAndPunchesEveryTime) {
    LetterFixture f;
    Alphabet* a = f.Drop(u'R');
    f.app.Step(1);
    TextMesh* t = a->text();
    GameObject* child = a->alphabetChild.Get();
    // Read before the first punch, as the scale to which the child must come back after all of
    // them.
    const glm::vec3 rest = child->transform()->localScale();
    struct Step {
        bool glow;
    } steps[] = {{false}, {true}, {true}, {false}};  // deselecting an unselected letter punches too
    for (const Step& s : steps) {
        a->SetTextGlow(s.glow);
        EXPECT_EQ(t->glow, s.glow);
        EXPECT_EQ(t->font, s.glow ? a->m_FontGlow : a->m_Font);
        EXPECT_EQ(a->m_Halo->enabled(), s.glow);
        EXPECT_TRUE(Tween::IsTweening(child)) << "glow " << s.glow;
        if (s.glow) {
            EXPECT_EQ(t->glowColor().r, t->color().r);
        }
        // Shorter than a punch, so the next pass starts a new one while this one still runs. If a
        // punch took the current scale as its rest, the error would build up over the four passes.
        f.app.RunFor(0.2);
        EXPECT_NE(child->transform()->localScale(), rest);  // mid-punch
    }
    f.app.RunFor(1.0);
    EXPECT_FALSE(Tween::IsTweening(child));
    // Exact equality: overlapping punches must end on the original scale, with no drift.
    EXPECT_EQ(child->transform()->localScale(), rest);
}

TEST(Alphabet, LettersRestOnTheFloorAtTheirColliderHeight) {
    LetterFixture f;
    Scene& s = f.app.scene();
    {
        Scene::BuildScope scope(s);
        // With no bar or canvas given, the floor lies at the bottom of the view. The camera's half
        // height is 5, so that is y = -5, and a collider 0.6 high would rest with its centre at
        // -4.7.
        BuildPlayFieldBounds(s, nullptr, nullptr);
    }
    Alphabet* a = f.Drop(u'O', {0, 2});
    f.app.RunFor(5.0);
    const float h = a->GetComponent<BoxCollider>()->size().y;
    EXPECT_NEAR(a->transform()->position().y, -5.0f + h / 2, 0.03f);  // the floor at the screen's bottom
}

TEST(Alphabet, ASleepingLetterSkipsItsFixedStepUntilItsBodyWakesAndStillGetsANewDrag) {
    LetterFixture f;
    Scene& s = f.app.scene();
    {
        Scene::BuildScope scope(s);
        BuildPlayFieldBounds(s, nullptr, nullptr);
    }
    Alphabet* a = f.Drop(u'O', {0, 2});
    Rigidbody* rb = a->GetComponent<Rigidbody>();
    // Looks in the scene's real callback list, so the test sees whether the letter has left it and
    // not just whether its pause flag is set.
    auto inFixedList = [&] {
        const auto& v = s.callbackList(Component::kFixedUpdate);
        return std::find(v.begin(), v.end(), a) != v.end();
    };
    f.app.RunFor(0.1);
    // The baseline: the letter is listed while it falls, which gives its later absence a meaning.
    EXPECT_TRUE(inFixedList());
    ASSERT_TRUE(f.app.RunUntil([&] { return rb->IsSleeping(); }, 2000)) << "never slept";
    f.app.RunFor(0.1);  // a fixed step or more
    EXPECT_TRUE(a->frameCallbacksPaused(Component::kFixedUpdate));
    EXPECT_FALSE(inFixedList());

    // A new drag reaches the sleeping body at once: an island may wake it within the next step.
    Alphabet::SetDrag(BodyDrag::Slow);
    EXPECT_FLOAT_EQ(rb->drag(), BodyDrag::Slow);

    struct Wake {
        const char* what;
        std::function<void()> wake;
    };
    const std::vector<Wake> wakes = {
        {"woken", [rb] { rb->WakeUp(); }},
        {"pushed", [rb] { rb->AddImpulse({0, 2}); }},
        {"a letter dropped on it", [&f] { f.Drop(u'A', {0, 2}); }},
    };
    for (const Wake& w : wakes) {
        SCOPED_TRACE(w.what);
        // Waits for the pause as well as for sleep, since the pause may follow sleep by a step.
        // Waiting for sleep alone could let the check after the wake pass before the letter had
        // ever been paused.
        ASSERT_TRUE(f.app.RunUntil([&] { return rb->IsSleeping() && a->frameCallbacksPaused(Component::kFixedUpdate); },
                                   3000));
        w.wake();
        ASSERT_TRUE(f.app.RunUntil([&] { return !a->frameCallbacksPaused(Component::kFixedUpdate); }, 200));
        EXPECT_FALSE(rb->IsSleeping());
        f.app.RunFor(0.1);  // a fixed step or more
        EXPECT_TRUE(inFixedList());
    }
}
