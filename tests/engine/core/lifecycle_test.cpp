/*
 * Drives a small engine application frame by frame and checks which component callbacks run, in
 * what order, and when a component enters or leaves the scene's callback lists. Recorder
 * components append "id:callback" strings to a vector that the fixture owns and publishes through
 * a global pointer. Tests build objects, clear the vector to drop setup noise, step some frames,
 * then compare what was recorded, either whole or filtered by id. Later tests also read the
 * scene's lists directly, so a wrong order shows up both in the lists and in the calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Template.hpp"
#include "support/TestApp.hpp"

using namespace engine;

namespace {
// Points at the running fixture's vector and is null between tests, so Note must check it before
// writing.
std::vector<std::string>* g_calls = nullptr;

// Logs every callback it overrides under its id. OnGUI is left out, which the list test below
// relies on.
struct Recorder : Component {
    Recorder() = default;
    // Sets the id at construction, so callbacks that run before the caller could assign the field
    // already carry the right name.
    explicit Recorder(std::string i) : id(std::move(i)) {}
    std::string id = "r";
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(id + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Creates its object in the middle of an Update walk. The flag keeps a second frame from adding
// another "late", which would mix two recorders under one id.
struct Spawner : Component {
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        scene()->CreateGameObject("late")->AddComponent<Recorder>("late");
    }
};

// Counts before it throws, so the count shows how often the callback was entered, even though it
// never returns normally.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

// Overrides no callback at all. It serves as a plain target for lookups and for calls by name, and
// as the case that belongs in no list.
struct Counter : Component {
    int n = 0;
    void Bump() { ++n; }
};

struct LateOnly : Component {
    int lates = 0;
    void LateUpdate() override { ++lates; }
};

// Declares its callback private: still one it overrides.
class HiddenGui : public Component {
    void OnGUI() override {}
};

// Declares nothing itself, so its LateUpdate has to be found through the base class.
struct DerivedLate : LateOnly {};

// An Update and a LateUpdate recorder that enables the others of `wake` in its Update.
struct Waker : Recorder {
    using Recorder::Recorder;
    std::vector<Component*> wake;
    // Logs its own Update before it enables the others, so their OnEnable entries follow it.
    // Clearing the vector makes the wake-up happen in one frame only.
    void Update() override {
        Recorder::Update();
        for (Component* c : wake) c->SetEnabled(true);
        wake.clear();
    }
};

// Owns the record for one test. An app declared in a test body is destroyed before TearDown, so
// callbacks made during its shutdown still find a valid vector.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    // Returns the callbacks of one id in the order they ran, with the prefix cut off: Of("c")
    // turns "c:OnDisable" into "OnDisable". The colon is part of the match, so "c" does not also
    // pick up "crate:Awake".
    std::vector<std::string> Of(const std::string& id) {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.rfind(id + ":", 0) == 0) out.push_back(c.substr(id.size() + 1));
        return out;
    }
};
}  // namespace

TEST_F(Lifecycle, CallbacksRunInFrameOrderAndStartPrecedesFirstUpdate) {
    test::TestApp app;
    app.Load([](Scene& s) { s.CreateGameObject("a")->AddComponent<Recorder>()->id = "a"; });
    // Inside the build scope the field is set before Awake.
    std::vector<std::string> first = {"Awake", "OnEnable"};
    EXPECT_EQ(Of("a"), first);
    app.Step(1);  // 1/60 s: no fixed step yet (0.02 s)
    std::vector<std::string> frame1 = {"Awake", "OnEnable", "Start", "Update", "LateUpdate"};
    EXPECT_EQ(Of("a"), frame1);
    // Start must not show up again in the next frame, so the record is emptied and compared in
    // full.
    calls.clear();
    app.Step(1);  // 2/60 s passes 0.02: one fixed step before Update
    std::vector<std::string> frame2 = {"FixedUpdate", "Update", "LateUpdate"};
    EXPECT_EQ(Of("a"), frame2);
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    test::TestApp app;
    app.Load([](Scene& s) { s.CreateGameObject("spawner")->AddComponent<Spawner>(); });
    app.Step(1);
    std::vector<std::string> atCreation = {"Awake", "OnEnable"};
    // The rest of the creating frame passes the new object by: no Start, no Update and no
    // LateUpdate.
    EXPECT_EQ(Of("late"), atCreation);
    app.Step(1);
    auto late = Of("late");
    // Stops the test here if entries are missing, because late[2] and the searches below depend on
    // them. The exact length is left open, as a fixed step may add entries.
    ASSERT_GE(late.size(), 4u);
    EXPECT_EQ(late[2], "Start");
    EXPECT_EQ(std::count(late.begin(), late.end(), "Update"), 1);
    auto startAt = std::find(late.begin(), late.end(), "Start");
    auto updateAt = std::find(late.begin(), late.end(), "Update");
    EXPECT_LT(startAt, updateAt);
}

TEST_F(Lifecycle, SetActiveCallsEnableAndDisableDownTheTree) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    GameObject* parent = s.CreateGameObject("p");
    GameObject* child = s.CreateGameObject("c", parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays set while its parent is off; that is why switching the parent on
    // is enough to bring it back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Of("c"), std::vector<std::string>{"OnDisable"});
    parent->SetActive(true);
    // The record was not cleared in between, so it holds both calls.
    EXPECT_EQ(Of("c"), (std::vector<std::string>{"OnDisable", "OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    GameObject* parent = s.CreateGameObject("p");
    parent->AddComponent<Recorder>()->id = "p";
    GameObject* child = s.CreateGameObject("c", parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    // Refs turn false once their object is gone, so they can be tested after the destruction, when
    // the raw pointers can't be used.
    Ref<GameObject> refParent(parent), refChild(child);
    app.Step(1);
    calls.clear();
    Destroy(parent);
    Destroy(parent);  // twice is harmless
    EXPECT_TRUE(refParent);  // still there until the end of the frame
    app.Step(1);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    // The frame may record other callbacks before the destruction, so only the last four entries
    // count. The child is disabled and destroyed completely before its parent is touched.
    std::vector<std::string> tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_EQ(s.Find("p"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    Ref<GameObject> go(s.CreateGameObject("x"));
    Destroy(go.Get(), 0.5);
    // 0.45 s is short of the 0.5 s delay and the next 0.1 s brings the total to 0.55 s, so both
    // checks stand 0.05 s away from the limit.
    app.RunFor(0.45);
    EXPECT_TRUE(go);
    app.RunFor(0.1);
    EXPECT_FALSE(go);
}

TEST_F(Lifecycle, ThrowingCallbackIsLoggedWithComponentNameAndFrameGoesOn) {
    test::TestApp app;
    app.Load([](Scene& s) {
        // The throwing object is created first, so an exception that ended the walk would cost
        // "good" its Update.
        s.CreateGameObject("bad")->AddComponent<Thrower>();
        s.CreateGameObject("good")->AddComponent<Recorder>()->id = "g";
    });
    app.Step(3);
    // A throw does not switch the component off: it is called again in each of the three frames.
    EXPECT_EQ(app.scene().FindObjectOfType<Thrower>()->updates, 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "g:Update"), 3);
    EXPECT_TRUE(app.log().Contains(LogLevel::Error, "Update of Thrower on 'bad' threw: boom"));
}

TEST_F(Lifecycle, QueriesByTypeTagAndNameSeeActiveObjectsInCreationOrder) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    GameObject* a = s.CreateGameObject("a");
    a->SetTag("alphabet");
    GameObject* b = s.CreateGameObject("b");
    b->SetTag("alphabet");
    GameObject* c = s.CreateGameObject("c");
    c->SetTag("alphabet");
    GameObject* child = s.CreateGameObject("kid", b->transform());
    child->AddComponent<Counter>();
    // Turning b off hides b from the tag search and also its child, whose own flag is still on,
    // from the search by type.
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("alphabet"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(s.FindObjectOfType<Counter>(), nullptr);
    // Passing true includes inactive objects, so the Counter under b is found again.
    EXPECT_NE(s.FindObjectOfType<Counter>(true), nullptr);
    b->SetActive(true);
    EXPECT_EQ(GameObject::Find("b/kid"), child);
    EXPECT_EQ(b->transform()->Find("kid"), child->transform());
    EXPECT_EQ(b->GetComponentInChildren<Counter>(), child->GetComponent<Counter>());
}

TEST_F(Lifecycle, MethodRegistryCallsByComponentAndOperationName) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    GameObject* go = s.CreateGameObject("holder");
    auto* c = go->AddComponent<Counter>();
    MethodRegistry::Register<Counter>("Counter", "Bump", &Counter::Bump);
    EXPECT_TRUE(MethodRegistry::Invoke(go, "Counter", "Bump"));
    EXPECT_EQ(c->n, 1);
    // An unknown operation or an unknown component gives false and calls nothing, so n is still 1
    // at the end.
    EXPECT_FALSE(MethodRegistry::Invoke(go, "Counter", "Nope"));
    EXPECT_FALSE(MethodRegistry::Invoke(go, "Missing", "Bump"));
    EXPECT_EQ(c->n, 1);
}

TEST_F(Lifecycle, TemplateInstantiatesTreeAtPoseAndAwakesAfterFieldsAreSet) {
    test::TestApp app;
    Scene& s = app.Load([](Scene&) {});
    Template t("crate", [](Scene& sc) {
        GameObject* root = sc.CreateGameObject("crate");
        root->AddComponent<Recorder>()->id = "crate";  // id is set before Awake runs
        sc.CreateGameObject("lid", root->transform());
        return root;
    });
    GameObject* parent = s.CreateGameObject("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    // The final true makes the pose a world pose: with the parent at x = 10, world x = 1 becomes
    // local x = 1 - 10 = -9.
    GameObject* go = Instantiate(t, {1, 2, 0}, FromZAngleDegrees(90), parent->transform(), true);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(Of("crate"), (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_NEAR(go->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(go->transform()->localPosition().x, -9, 1e-5);
    EXPECT_NEAR(ZAngleDegrees(go->transform()->rotation()), 90, 1e-3);
    EXPECT_NE(go->transform()->Find("lid"), nullptr);
}

namespace {
// Returns a copy, so the result can be compared as a snapshot while the scene goes on changing its
// own list.
std::vector<Component*> Listed(Scene& s, Component::FrameCallback which) { return s.callbackList(which); }
bool InList(Scene& s, Component::FrameCallback which, Component* c) {
    auto& v = s.callbackList(which);
    return std::find(v.begin(), v.end(), c) != v.end();
}
}  // namespace

TEST_F(Lifecycle, AComponentIsInTheListsOfOnlyTheCallbacksItsClassOverrides) {
    using C = Component;
    struct Case {
        const char* what;
        std::function<Component*(GameObject*)> add;
        // Bits of the lists the component should be in, joined with |; 0 means none.
        uint8_t lists;
    };
    const std::vector<Case> cases = {
        {"late only", [](GameObject* g) { return g->AddComponent<LateOnly>(); }, C::kLateUpdate},
        {"inherits late", [](GameObject* g) { return g->AddComponent<DerivedLate>(); }, C::kLateUpdate},
        {"private OnGUI", [](GameObject* g) { return g->AddComponent<HiddenGui>(); }, C::kOnGUI},
        {"no callback", [](GameObject* g) { return g->AddComponent<Counter>(); }, 0},
        {"three of four", [](GameObject* g) { return g->AddComponent<Recorder>(); },
         C::kFixedUpdate | C::kUpdate | C::kLateUpdate},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new app for each case, stepped at 0.02 s a frame, so each frame also reaches the fixed
        // step.
        test::TestApp app(1, 0.02);
        Scene& s = app.Load([](Scene&) {});
        Component* c = k.add(s.CreateGameObject("x"));
        // The check comes before the step, so frame 0 sees the lists as AddComponent left them,
        // before any frame has run.
        for (int frame = 0; frame < 3; ++frame) {
            for (auto which : {C::kFixedUpdate, C::kUpdate, C::kLateUpdate, C::kOnGUI})
                EXPECT_EQ(InList(s, which, c), (k.lists & which) != 0) << "list " << int(which) << ", frame " << frame;
            app.Step(1);
        }
    }
}

TEST_F(Lifecycle, DisablingTakesAComponentOutOfItsListsAndEnablingPutsItBackInCreationOrder) {
    test::TestApp app(1, 0.02);
    Scene& s = app.Load([](Scene&) {});
    auto* a = s.CreateGameObject("a")->AddComponent<Recorder>("a");
    GameObject* bObject = s.CreateGameObject("b");
    auto* b = bObject->AddComponent<Recorder>("b");
    auto* c = s.CreateGameObject("c")->AddComponent<Recorder>("c");
    app.Step(1);
    const std::vector<Component*> all = {a, b, c}, withoutB = {a, c};

    // By the component and by its object, and both ways back.
    struct Way {
        const char* what;
        std::function<void(bool)> set;
    };
    const std::vector<Way> ways = {
        {"SetEnabled", [b](bool on) { b->SetEnabled(on); }},
        {"SetActive", [bObject](bool on) { bObject->SetActive(on); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        w.set(false);
        // Drops the OnDisable entry, so the frame's calls can be compared as a whole.
        calls.clear();
        app.Step(1);
        for (auto which : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate})
            EXPECT_EQ(Listed(s, which), withoutB);
        // Each callback is finished for all components before the next one begins, and within each
        // the order is that of creation.
        EXPECT_EQ(calls, (std::vector<std::string>{"a:FixedUpdate", "c:FixedUpdate", "a:Update", "c:Update",
                                                   "a:LateUpdate", "c:LateUpdate"}));
        w.set(true);
        // Read without a step in between: enabling shows in the lists at once.
        for (auto which : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate})
            EXPECT_EQ(Listed(s, which), all);
        calls.clear();
        app.Step(1);
        EXPECT_EQ(Of("b"), (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));
        // With a, b and c back in creation order, index 1 is the second FixedUpdate. Had b been
        // appended at the end, it would be at index 2.
        EXPECT_EQ(calls[1], "b:FixedUpdate");
    }
    // Off and on again before the list is next walked: it keeps its place and its calls.
    calls.clear();
    b->SetEnabled(false);
    b->SetEnabled(true);
    app.Step(1);
    EXPECT_EQ(Listed(s, Component::kUpdate), all);
    // Enabling again gives a new OnEnable but no second Start.
    EXPECT_EQ(Of("b"), (std::vector<std::string>{"OnDisable", "OnEnable", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, APausedCallbackLeavesItsListWithoutADisableAndComesBackAtItsPlace) {
    test::TestApp app(1, 0.02);
    Scene& s = app.Load([](Scene&) {});
    auto* a = s.CreateGameObject("a")->AddComponent<Recorder>("a");
    auto* b = s.CreateGameObject("b")->AddComponent<Recorder>("b");
    auto* c = s.CreateGameObject("c")->AddComponent<Recorder>("c");
    app.Step(1);
    const std::vector<Component*> all = {a, b, c}, withoutB = {a, c};
    // Taken after the first frame, to show below that pausing leaves the scene's structure version
    // alone.
    const uint64_t tree = s.structureVersion();

    b->PauseFrameCallbacks(Component::kFixedUpdate, true);
    calls.clear();
    app.Step(1);
    EXPECT_EQ(Listed(s, Component::kFixedUpdate), withoutB);
    // Only the named callback is paused; the other lists still hold b.
    EXPECT_EQ(Listed(s, Component::kUpdate), all);
    EXPECT_EQ(Of("b"), (std::vector<std::string>{"Update", "LateUpdate"}));
    EXPECT_TRUE(b->enabled());
    EXPECT_EQ(s.structureVersion(), tree) << "not a change of the tree";

    b->PauseFrameCallbacks(Component::kFixedUpdate, false);
    EXPECT_EQ(Listed(s, Component::kFixedUpdate), all);
    calls.clear();
    app.Step(1);
    EXPECT_EQ(calls[1], "b:FixedUpdate");
    // Paused stays paused across a disable and enable.
    b->PauseFrameCallbacks(Component::kFixedUpdate, true);
    calls.clear();
    b->SetEnabled(false);
    b->SetEnabled(true);
    app.Step(1);
    // FixedUpdate is missing although b was enabled again, so the pause is kept apart from the
    // enabled state.
    EXPECT_EQ(Of("b"), (std::vector<std::string>{"OnDisable", "OnEnable", "Update", "LateUpdate"}));
}

// Creation order is early, waker, late, and the Update walk follows it. When waker runs, the place
// of early has already been passed while late is still ahead.
TEST_F(Lifecycle, AComponentEnabledDuringUpdateIsCalledThisFrameOnlyIfItComesLater) {
    test::TestApp app(1, 0.02);
    Scene& s = app.Load([](Scene&) {});
    auto* early = s.CreateGameObject("early")->AddComponent<Recorder>("early");
    auto* waker = s.CreateGameObject("waker")->AddComponent<Waker>("waker");
    auto* late = s.CreateGameObject("late")->AddComponent<Recorder>("late");
    app.Step(1);
    early->SetEnabled(false);
    late->SetEnabled(false);
    app.Step(1);  // both leave the lists
    waker->wake = {early, late};
    calls.clear();
    app.Step(1);
    // The Update walk has gone past early, but LateUpdate is walked afterwards and includes it.
    // FixedUpdate ran before either was enabled, so neither records one.
    EXPECT_EQ(Of("early"), (std::vector<std::string>{"OnEnable", "LateUpdate"}));
    EXPECT_EQ(Of("late"), (std::vector<std::string>{"OnEnable", "Update", "LateUpdate"}));
    EXPECT_EQ(Listed(s, Component::kUpdate), (std::vector<Component*>{early, waker, late}));
}
