// The back key's stack: tokens go on 0.2 s after their screen shows and a back press runs the top one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "input/BackButtonMgr.hpp"
#include "input/BackButtonSupport.hpp"
#include "input/BackButtonToken.hpp"
#include "support/TestApp.hpp"

namespace {

// A screen that records being closed and hides itself, as a panel's close operation does.
class Screens : public engine::Component {
public:
    // Keeps the order of the calls, and stays empty when an operation was not run.
    std::vector<std::string> closed;
    // The two screens the operations hide. The support test at the end sets only upper, as it
    // never closes the other.
    engine::Ref<engine::GameObject> lower, upper;
    void CloseUpper() {
        closed.push_back("upper");
        upper->SetActive(false);
    }
    void CloseLower() {
        closed.push_back("lower");
        lower->SetActive(false);
    }
    void Awake() override {
        // Tokens name their component and operation as strings, so an operation can be run only
        // once it is registered under exactly these names.
        engine::MethodRegistry::Register<Screens>("Screens", "CloseUpper", &Screens::CloseUpper);
        engine::MethodRegistry::Register<Screens>("Screens", "CloseLower", &Screens::CloseLower);
    }
};

struct Fixture {
    test::TestApp app;
    Screens* screens = nullptr;
    BackButtonMgr* mgr = nullptr;

    // The operation name given to the upper screen's token; a test passes a wrong one to see how a
    // failed lookup is handled.
    explicit Fixture(const char* upperOp = "CloseUpper") {
        app.Load([&](engine::Scene& s) {
            mgr = s.CreateGameObject("BackButtonMgr")->AddComponent<BackButtonMgr>();
            engine::GameObject* owner = s.CreateGameObject("Owner");
            screens = owner->AddComponent<Screens>();
            auto screen = [&](const char* name, const char* op) {
                engine::GameObject* go = s.CreateGameObject(name);
                auto* t = go->AddComponent<BackButtonToken>();
                // The operation belongs to the Owner object, not to the screen carrying the token,
                // so hiding a screen does not switch off the component that closes it.
                t->refGO = engine::Ref<engine::GameObject>(owner);
                t->monoComponentName = "Screens";
                t->methodName = op;
                // Both screens start hidden, so the stack holds no token until a test shows one
                // and its delay has passed.
                go->SetActive(false);
                return go;
            };
            screens->lower = engine::Ref<engine::GameObject>(screen("Lower", "CloseLower"));
            screens->upper = engine::Ref<engine::GameObject>(screen("Upper", upperOp));
        });
        app.Step(1);
    }
    // The key is only queued by the first call; the step after it is the frame in which the press
    // is handled.
    void Back() {
        app.PressKey(engine::kBackKey);
        app.Step(1);
    }
};

TEST(BackButton, EmptyStackLogsAndDoesNothing) {
    Fixture f;
    f.Back();
    EXPECT_TRUE(f.app.log().Contains("backButtonTokenStack is Empty"));
    EXPECT_TRUE(f.screens->closed.empty());
}

// Each wait of 0.3 s outlasts the 0.2 s delay, so the lower token goes on first and the upper one
// on top of it. Closing a screen hides it, which takes its token off and leaves the lower one for
// the second press.
TEST(BackButton, NestedScreensCloseInOrderAndTheStackEmpties) {
    Fixture f;
    f.screens->lower->SetActive(true);
    f.app.RunFor(0.3);
    f.screens->upper->SetActive(true);
    f.app.RunFor(0.3);
    EXPECT_EQ(f.mgr->backButtonTokenStack.size(), 2u);
    f.Back();
    f.Back();
    EXPECT_EQ(f.screens->closed, (std::vector<std::string>{"upper", "lower"}));
    EXPECT_TRUE(f.mgr->backButtonTokenStack.empty());
    EXPECT_TRUE(f.app.log().Contains("Method invoked"));
}

// The press comes 0.1 s after the upper screen shows, when only the lower token is on the stack.
// Another 0.2 s brings the upper screen to 0.3 s, past its delay, so the second press finds it.
TEST(BackButton, APressWithinTheFirstFifthOfASecondActsOnTheScreenBelow) {
    Fixture f;
    f.screens->lower->SetActive(true);
    f.app.RunFor(0.3);
    f.screens->upper->SetActive(true);
    f.app.RunFor(0.1);
    f.Back();
    EXPECT_EQ(f.screens->closed, (std::vector<std::string>{"lower"}));
    // The upper one still goes on when its time comes, and is then the one closed.
    f.app.RunFor(0.2);
    f.Back();
    EXPECT_EQ(f.screens->closed, (std::vector<std::string>{"lower", "upper"}));
}

// No operation is registered under this name, so nothing hides the screen and its token stays on
// the stack, ready for another press.
TEST(BackButton, AMisspeltOperationLogsRunsNothingAndStays) {
    Fixture f("CloseUper");
    f.screens->upper->SetActive(true);
    f.app.RunFor(0.3);
    f.Back();
    EXPECT_TRUE(f.app.log().Contains("CloseUper"));
    EXPECT_TRUE(f.screens->closed.empty());
    EXPECT_EQ(f.mgr->backButtonTokenStack.size(), 1u);
    EXPECT_FALSE(f.app.log().Contains("Method invoked"));
}

// A token is taken off by identity, not by popping the end: with lower and upper on the stack,
// hiding the lower screen must leave the upper one on top.
TEST(BackButton, HidingAScreenRemovesItsOwnTokenNotTheTopOne) {
    Fixture f;
    f.screens->lower->SetActive(true);
    f.app.RunFor(0.3);
    f.screens->upper->SetActive(true);
    f.app.RunFor(0.3);
    f.screens->lower->SetActive(false);  // the lower screen goes first
    ASSERT_EQ(f.mgr->backButtonTokenStack.size(), 1u);
    EXPECT_EQ(f.mgr->Top(), f.screens->upper->GetComponent<BackButtonToken>());
    // Emptied by hand so that hiding the upper screen looks for a token that is no longer there;
    // this must end in a log line.
    f.mgr->backButtonTokenStack.clear();
    f.screens->upper->SetActive(false);
    EXPECT_TRUE(f.app.log().Contains("Nothing to pop!"));
}

// This component runs its operation on a back press without a manager or a stack in the scene. It
// finds the operation by object, class name and method name.
TEST(BackButtonSupport, CallsItsOperationWhileActiveAndRefusesMissingNames) {
    test::TestApp app;
    Screens* screens = nullptr;
    BackButtonSupport* support = nullptr;
    app.Load([&](engine::Scene& s) {
        engine::GameObject* owner = s.CreateGameObject("Owner");
        screens = owner->AddComponent<Screens>();
        screens->upper = engine::Ref<engine::GameObject>(s.CreateGameObject("Upper"));
        support = s.CreateGameObject("Support")->AddComponent<BackButtonSupport>();
        support->classRefGO = engine::Ref<engine::GameObject>(owner);
        support->className = "Screens";
        support->methodToCall = "CloseUpper";
    });
    app.Step(1);
    app.PressKey(engine::kBackKey);
    app.Step(1);
    EXPECT_EQ(screens->closed, (std::vector<std::string>{"upper"}));
    // The names are read again at each call, so they can be changed between presses. Calling
    // OnBackPressed directly gives access to its result: false for an empty name and for one that
    // is not registered.
    support->methodToCall = "";
    EXPECT_FALSE(support->OnBackPressed());
    EXPECT_TRUE(app.log().Contains(" Reference Missing!!"));
    support->methodToCall = "NoSuchOperation";
    EXPECT_FALSE(support->OnBackPressed());
    // Still the one entry from the key press, so neither refused call ran anything.
    EXPECT_EQ(screens->closed.size(), 1u);
}

}  // namespace
