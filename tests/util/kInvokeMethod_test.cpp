/*
 * Checks that kInvokeMethod calls an operation known only by two strings, at the time and as often
 * as its loop mode and delay say. The registry ties the strings to Bell::Ring, the invoker refers
 * to the bell's object, and the bell counts its calls. Registration comes before the scene is
 * built and run.
 */
#include "util/kInvokeMethod.hpp"

#include <gtest/gtest.h>

#include "engine/core/MethodRegistry.hpp"
#include "support/TestApp.hpp"

using engine::LogLevel;

namespace {

class Bell : public engine::Component {
public:
    void Ring() { ++rings; }
    int rings = 0;
};

// The delay and runFor are in seconds of game time; rings is the count expected at the end of the
// run.
struct InvokeCase {
    const char* name;
    kInvokeMethod::LoopMode mode;
    float delay;
    double runFor;
    int rings;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.name; }

class InvokeMethod : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(InvokeMethod, CallsTheNamedOperationOnTheReferencedObject) {
    engine::MethodRegistry::Register<Bell>("Bell", "Ring", &Bell::Ring);
    test::TestApp app;
    // Filled in by the builder, which Load runs before it returns.
    Bell* bell = nullptr;
    app.Load([&](engine::Scene& s) {
        bell = s.CreateGameObject("bell")->AddComponent<Bell>();
        auto* inv = s.CreateGameObject("invoker")->AddComponent<kInvokeMethod>();
        inv->refGO = bell->gameObject();
        inv->monoComponentName = "Bell";
        inv->methodName = "Ring";
        inv->loopMode = GetParam().mode;
        inv->delay = GetParam().delay;
    });
    app.RunFor(GetParam().runFor);
    EXPECT_EQ(bell->rings, GetParam().rings);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvokeMethod,
                         ::testing::Values(InvokeCase{"OnceBeforeTheDelay", kInvokeMethod::LoopMode::Once, 1.0f, 0.9, 0},
                                           InvokeCase{"OnceAfterTheDelay", kInvokeMethod::LoopMode::Once, 1.0f, 3.0, 1},
                                           // At start, then after every second: 0, 1, 2.
                                           InvokeCase{"Repeat", kInvokeMethod::LoopMode::Repeat, 1.0f, 2.5, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(InvokeMethodFailures, EachMissingPieceIsLogged) {
    engine::MethodRegistry::Register<Bell>("Bell", "Ring", &Bell::Ring);
    struct Case {
        bool withObject;
        const char* component;
        const char* method;
        const char* message;
    };
    // Each case spoils one link only: the object, the component name or the method name.
    for (const Case& c : {Case{false, "Bell", "Ring", " Reference GO Missing!!"},
                          Case{true, "Gong", "Ring", "Component 'Gong' is missing on 'bell'"},
                          Case{true, "Bell", "Toll", "Method is null!"}}) {
        // A new app for each case starts with an empty log, so the count of 1 belongs to this case
        // alone.
        test::TestApp app;
        Bell* bell = nullptr;
        app.Load([&](engine::Scene& s) {
            bell = s.CreateGameObject("bell")->AddComponent<Bell>();
            auto* inv = s.CreateGameObject("invoker")->AddComponent<kInvokeMethod>();
            if (c.withObject) inv->refGO = bell->gameObject();
            inv->monoComponentName = c.component;
            inv->methodName = c.method;
            inv->loopMode = kInvokeMethod::LoopMode::Repeat;
            // Ten delays fit into the one-second run, so an invoker that kept trying would log the
            // error many times.
            inv->delay = 0.1f;
        });
        app.RunFor(1.0);
        EXPECT_EQ(bell->rings, 0);
        EXPECT_EQ(app.log().Count(LogLevel::Error, c.message), 1) << c.message << ": a failing target stops the repeats";
    }
}

}  // namespace
