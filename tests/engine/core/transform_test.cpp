/*
 * Checks that cached world poses in a transform tree agree with poses worked out from the local
 * values alone, and that a write marks no more nodes than it must. A five-node tree is built
 * inside a test app and read once where a test needs clean caches, after which writes are measured
 * by differences in a global mark counter. The helper functions climb the parent chain without
 * touching any cached world value, which makes them an independent reference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "support/TestApp.hpp"

using namespace engine;

namespace {
// root -> a -> {b, c}; c -> d.
struct Tree {
    // Members are initialised in the order they are declared and each one uses those above it, so
    // this order must stay.
    test::TestApp app{1, 0.02};
    Scene& s = app.Load([](Scene&) {});
    Transform* root = s.CreateGameObject("root")->transform();
    Transform* a = s.CreateGameObject("a", root)->transform();
    Transform* b = s.CreateGameObject("b", a)->transform();
    Transform* c = s.CreateGameObject("c", a)->transform();
    Transform* d = s.CreateGameObject("d", c)->transform();
    // The order is fixed by name, not by the current parents. Tests index into it, with a at 1 and
    // d at 4.
    std::vector<Transform*> all() const { return {root, a, b, c, d}; }
    // Reading the world matrix brings a node's cache up to date, so every node is clean afterwards
    // and later marks can be counted from there.
    void ReadAll() const {
        for (Transform* t : all()) (void)t->localToWorldMatrix();
    }
};

// The world matrix from the local poses alone, walking up the chain.
glm::mat4 Fresh(const Transform* t) {
    // Scale applies first, then rotation, then translation, and the parent's matrix goes on the
    // left. Column 3 of the result is the world position.
    glm::mat4 m = glm::translate(glm::mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                  glm::scale(glm::mat4(1), t->localScale());
    return t->parent() ? Fresh(t->parent()) * m : m;
}
glm::quat FreshRotation(const Transform* t) {
    return t->parent() ? FreshRotation(t->parent()) * t->localRotation() : t->localRotation();
}
// Multiplies the scales axis by axis and ignores rotation, which is the meaning lossyScale is held
// to below.
glm::vec3 FreshScale(const Transform* t) {
    return t->parent() ? FreshScale(t->parent()) * t->localScale() : t->localScale();
}

void ExpectNear(glm::vec3 got, glm::vec3 want, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " [" << i << "]";
}
}  // namespace

TEST(Transform, ASetterMarksTheNodeAndItsSubtreeOnceAndTheSameValueChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(Transform*)> write;
        // False for writes that leave the value as it was; these must neither raise the version
        // nor mark anything.
        bool changes;
    };
    const std::vector<Case> cases = {
        {"position", [](Transform* t) { t->SetLocalPosition({2, 3, 0}); }, true},
        {"rotation", [](Transform* t) { t->SetLocalRotation(FromZAngleDegrees(30)); }, true},
        {"scale", [](Transform* t) { t->SetLocalScale({2, 2, 1}); }, true},
        {"translate", [](Transform* t) { t->Translate({1, 0, 0}); }, true},
        {"turn about z", [](Transform* t) { t->RotateZ(45); }, true},
        {"world position", [](Transform* t) { t->SetPosition({5, 1, 0}); }, true},
        {"the same position", [](Transform* t) { t->SetLocalPosition(t->localPosition()); }, false},
        {"the same rotation", [](Transform* t) { t->SetLocalRotation(t->localRotation()); }, false},
        {"the same scale", [](Transform* t) { t->SetLocalScale(t->localScale()); }, false},
        {"no translation", [](Transform* t) { t->Translate({0, 0, 0}); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Tree t;
        // Moves b and d off their parents' origins, so that turning or scaling a really shifts
        // their world positions.
        t.b->SetLocalPosition({1, 0, 0});
        t.d->SetLocalPosition({0, 1, 0});
        t.ReadAll();
        std::vector<uint64_t> versions;
        for (Transform* n : t.all()) versions.push_back(n->version());
        // The counter is shared by all transforms and keeps running, so only differences from this
        // value mean anything.
        const uint64_t marks = Transform::worldMarks();

        k.write(t.a);
        EXPECT_EQ(t.a->version() != versions[1], k.changes);
        // Skips index 1, which is a. The nodes below are marked dirty, but their versions follow
        // only their own local values.
        for (size_t i : {0u, 2u, 3u, 4u}) EXPECT_EQ(t.all()[i]->version(), versions[i]) << "only its own version";
        // Marks travel down the tree, never up to the parent.
        EXPECT_FALSE(t.root->worldDirty());
        for (Transform* n : {t.a, t.b, t.c, t.d}) EXPECT_EQ(n->worldDirty(), k.changes) << n->gameObject()->name();
        EXPECT_EQ(Transform::worldMarks() - marks, k.changes ? 4u : 0u) << "a, b, c and d, once each";
        if (k.changes) {
            // Written again while marked: nothing is walked.
            k.write(t.a);
            t.a->Translate({0.5f, 0, 0});
            EXPECT_EQ(Transform::worldMarks() - marks, 4u) << "a marked subtree is not walked again";
        }
        // Reading must give the right pose after one write or several, and leaves each node clean
        // again.
        for (Transform* n : t.all()) {
            ExpectNear(n->position(), glm::vec3(Fresh(n)[3]), n->gameObject()->name());
            EXPECT_FALSE(n->worldDirty());
        }
    }
}

// Stopping early is sound only because everything below a marked node is marked too; a clean node
// under a marked one would keep a stale pose.
TEST(Transform, AWalkStopsAtANodeAlreadyMarked) {
    Tree t;
    t.ReadAll();
    const uint64_t marks = Transform::worldMarks();
    t.c->SetLocalPosition({1, 1, 0});  // c and d
    EXPECT_EQ(Transform::worldMarks() - marks, 2u);
    (void)t.b->position();             // root and a stay clean, c and d stay marked
    t.root->SetLocalPosition({0, 4, 0});  // root, a and b; c is marked already
    // Two marks from the first write plus three for root, a and b make 5. The walk meets c, finds
    // it marked and does not go on to d.
    EXPECT_EQ(Transform::worldMarks() - marks, 5u);
    // Only root and c are off the origin: (0, 4, 0) + (1, 1, 0) = (1, 5, 0). Both writes must
    // reach d, though the second never visited it.
    ExpectNear(t.d->position(), {1, 5, 0}, "d");
}

TEST(Transform, TheCachedWorldPoseEqualsAFreshComputationAfterEveryWrite) {
    Tree t;
    // Random-ish writes all over the tree, the pose read now and then, so caches are both fresh and stale.
    const std::vector<std::function<void(Tree&)>> ops = {
        [](Tree& x) { x.root->SetLocalPosition({1, -2, 0}); },
        [](Tree& x) { x.a->SetLocalRotation(FromZAngleDegrees(33)); },
        [](Tree& x) { (void)x.d->position(); },
        [](Tree& x) { x.c->SetLocalScale({1.5f, 0.5f, 1}); },
        [](Tree& x) { x.root->RotateZ(-70); },
        [](Tree& x) { (void)x.b->rotation(); },
        [](Tree& x) { x.d->Translate({0.25f, 3, 0}); },
        [](Tree& x) { x.a->SetLocalScale({2, 2, 1}); },
        [](Tree& x) { (void)x.c->localToWorldMatrix(); },
        [](Tree& x) { x.d->SetParent(x.b); },
        [](Tree& x) { x.root->Translate({-3, 0.5f, 0}); },
        [](Tree& x) { x.b->SetPosition({4, 4, 0}); },
        [](Tree& x) { x.c->SetParent(nullptr, false); },
        [](Tree& x) { x.a->SetRotation(FromZAngleDegrees(120)); },
        [](Tree& x) { x.c->SetParent(x.d); },
        [](Tree& x) { x.b->SetLocalScale({1, 3, 1}); },
    };
    // The writes add up on one tree, so their order matters: d has to leave c before c can later
    // go under d. Fresh follows the parents as they are now, so it stays valid after each move.
    for (size_t i = 0; i < ops.size(); ++i) {
        ops[i](t);
        for (Transform* n : t.all()) {
            const std::string what = "op " + std::to_string(i) + ", " + n->gameObject()->name();
            const glm::mat4 fresh = Fresh(n);
            ExpectNear(n->position(), glm::vec3(fresh[3]), what + " position");
            const glm::mat4 cached = n->localToWorldMatrix();
            // Compares the three axis columns and the translation, leaving out the bottom row.
            for (int col = 0; col < 4; ++col) ExpectNear(glm::vec3(cached[col]), glm::vec3(fresh[col]), what + " matrix");
            const glm::quat r = n->rotation(), fr = FreshRotation(n);
            // A quaternion and its negative are the same rotation, so the absolute dot product is
            // compared with 1 instead of the components.
            EXPECT_NEAR(std::abs(glm::dot(r, fr)), 1.0f, 1e-5f) << what << " rotation";
            ExpectNear(n->lossyScale(), FreshScale(n), what + " scale");
        }
    }
}
