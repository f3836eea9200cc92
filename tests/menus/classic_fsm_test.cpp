// The generic state machine of the classic menus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/Fsm.hpp"

namespace {

// The log shared by the machine and its states. It keeps the order of calls across different
// states, which counters in each state could not show.
struct Ctx {
    std::vector<std::string> calls;
};

// A state that writes what is called on it, with its name and instance number.
template <int Kind>
struct Rec : FsmState<Ctx> {
    // The ids read "S1#1" or "S2#2": the type first, then the copy, which tells two instances of
    // one type apart.
    explicit Rec(int copy = 1) : id("S" + std::to_string(Kind) + "#" + std::to_string(copy)) {}
    // The context pointer is set by the machine, so it must be in place before begin runs, even
    // for the initial state.
    void begin() override { context->calls.push_back(id + ".begin"); }
    void update(float) override { context->calls.push_back(id + ".update"); }
    void lateUpdate(float) override { context->calls.push_back(id + ".late"); }
    void end() override { context->calls.push_back(id + ".end"); }
    std::string id;
};
using A = Rec<1>;
using B = Rec<2>;
using C = Rec<3>;

struct Machine : ::testing::Test {
    Ctx ctx;
    std::unique_ptr<Fsm<Ctx>> fsm;
    int changes = 0;
    // The constructor already begins the A, before the handler is attached. The log therefore
    // opens with "S1#1.begin" alone and changes is still 0 when a test starts.
    void SetUp() override {
        fsm = std::make_unique<Fsm<Ctx>>(ctx, std::make_shared<A>());
        fsm->addState(std::make_shared<B>());
        fsm->onStateChanged.Add([this] {
            ++changes;
            ctx.calls.push_back("changed");
        });
    }
};

TEST_F(Machine, TheInitialStateBeginsAtConstructionAndKnowsItsMachine) {
    EXPECT_EQ(ctx.calls, std::vector<std::string>{"S1#1.begin"});
    EXPECT_TRUE(fsm->isCurrentState<A>());
    EXPECT_EQ(fsm->currentState()->machine, fsm.get());
    EXPECT_EQ(fsm->currentState()->context, &ctx);
    EXPECT_EQ(fsm->getState<B>()->machine, fsm.get());
}

TEST_F(Machine, AChangeEndsTheOldStateBeginsTheNewOneThenRaisesTheEvent) {
    ctx.calls.clear();
    B* b = fsm->changeState<B>();
    ASSERT_NE(b, nullptr);
    // The returned pointer is the registered instance itself, not a copy.
    EXPECT_EQ(b, fsm->getState<B>());
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"S1#1.end", "S2#1.begin", "changed"}));
    EXPECT_TRUE(fsm->isCurrentState<B>());
    EXPECT_FALSE(fsm->isCurrentState<A>());
}

TEST_F(Machine, ChangingToTheCurrentTypeDoesNothing) {
    // This first change is real and counts, so the log and the counter are cleared before the
    // repeated one.
    fsm->changeState<B>();
    ctx.calls.clear();
    changes = 0;
    EXPECT_EQ(fsm->changeState<B>(), fsm->getState<B>());
    EXPECT_TRUE(ctx.calls.empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(Machine, ASecondInstanceOfATypeReplacesTheFirst) {
    // States are kept by type, so the second B takes the first one's place and only "S2#2" can
    // begin.
    fsm->addState(std::make_shared<B>(2));
    ctx.calls.clear();
    fsm->changeState<B>();
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"S1#1.end", "S2#2.begin", "changed"}));
}

TEST_F(Machine, AReplacedCurrentStateStaysCurrentUntilTheNextChange) {
    // Registering the new A does not end the running one or begin the new one.
    fsm->addState(std::make_shared<A>(2));
    EXPECT_TRUE(fsm->isCurrentState<A>());
    ctx.calls.clear();
    // The update still reaches S1#1. The first change to A compares types, not instances, and does
    // nothing. Only after a trip through B does the lookup by type hand out S1#2.
    fsm->update(0.1f);
    fsm->changeState<A>();  // still an A: nothing
    fsm->changeState<B>();
    fsm->changeState<A>();
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"S1#1.update", "S1#1.end", "S2#1.begin", "changed", "S2#1.end",
                                                   "S1#2.begin", "changed"}));
}

TEST_F(Machine, AnUnregisteredTypeIsRefusedAndNothingChanges) {
    ctx.calls.clear();
    // Null is the refusal. It comes before the current state is ended, so the machine stays
    // usable.
    EXPECT_EQ(fsm->changeState<C>(), nullptr);
    EXPECT_TRUE(fsm->isCurrentState<A>());
    EXPECT_TRUE(ctx.calls.empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(Machine, TicksGoToTheCurrentStateOnly) {
    fsm->changeState<B>();
    ctx.calls.clear();
    fsm->update(0.016f);
    fsm->lateUpdate(0.016f);
    EXPECT_EQ(ctx.calls, (std::vector<std::string>{"S2#1.update", "S2#1.late"}));
}

}  // namespace
