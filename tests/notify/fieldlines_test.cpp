// At most two lines of text over the field at once: the others wait their turn; answers to the player first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gameplay/AchievementMsg.hpp"
#include "notify/FieldLines.hpp"
#include "notify/UINotificationMgr.hpp"
#include "notify/UITweenPosition.hpp"
#include "scenes/GameTemplates.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "support/TestApp.hpp"

using Channel = FieldLines::Channel;

namespace {

// The arbiter alone: each line is put up by name and ended by the test.
struct Board {
    FieldLines lines;
    std::vector<std::string> started, asides;
    int Ask(Channel c, const std::string& name, const std::string& key = {}, bool canStepAside = false) {
        FieldLines::StepAside aside;
        if (canStepAside) aside = [this, name](int) { asides.push_back(name); };
        return lines.Ask(
            c,
            [this, name](int) {
                started.push_back(name);
                return true;
            },
            key, aside);
    }
};

TEST(FieldLines, ABurstOfFiveShowsTwoThenTheRestInOrder) {
    Board b;
    const int t1 = b.Ask(Channel::Ticker, "t1");
    const int banner = b.Ask(Channel::Banner, "Level 2");
    b.Ask(Channel::Floating, "Hint");
    b.Ask(Channel::Ticker, "t2");
    b.Ask(Channel::Floating, "Nope");
    EXPECT_EQ(b.started, (std::vector<std::string>{"t1", "Level 2"}));
    EXPECT_EQ(b.lines.showing(), 2);
    EXPECT_EQ(b.lines.waiting(), 3u);

    b.lines.End(t1);  // the first waiting line whose widget is free
    EXPECT_EQ(b.started.back(), "Hint");
    b.lines.End(banner);  // "Nope" waits for the floating line, the second ticker line does not
    EXPECT_EQ(b.started, (std::vector<std::string>{"t1", "Level 2", "Hint", "t2"}));
    EXPECT_EQ(b.lines.showing(), 2);
    EXPECT_EQ(b.lines.waiting(), 1u);
}

TEST(FieldLines, TheWordShowsAtOnceTheNewestLineStepsAsideAndComesBackFirst) {
    Board b;
    const int banner = b.Ask(Channel::Banner, "Level 2");  // cannot step aside
    const int ticker = b.Ask(Channel::Ticker, "ticker", {}, true);
    b.Ask(Channel::Floating, "Can't select an alphabet twice!");
    const int word = b.lines.ShowFloatingNow();
    EXPECT_EQ(b.asides, (std::vector<std::string>{"ticker"}));
    EXPECT_FALSE(b.lines.IsShowing(ticker));
    EXPECT_TRUE(b.lines.IsShowing(word) && b.lines.IsShowing(banner));
    EXPECT_EQ(b.lines.showing(), 2);
    const int next = b.lines.ShowFloatingNow();  // the next letter: in the word's own place
    EXPECT_FALSE(b.lines.IsShowing(word));
    EXPECT_EQ(b.asides.size(), 1u);
    EXPECT_EQ(b.lines.showing(), 2);
    b.lines.End(next);  // an answer to the player goes before an announcement
    EXPECT_EQ(b.started.back(), "Can't select an alphabet twice!");
    b.lines.End(banner);  // the line that stepped aside comes back
    EXPECT_EQ(b.started.back(), "ticker");
    EXPECT_EQ(b.started.size(), 4u);
}

TEST(FieldLines, ARepeatedWaitingLineWaitsOnceAWithdrawnOneNeverShowsAFailedOneFreesItsSlot) {
    Board b;
    const int first = b.Ask(Channel::Floating, "shown", "shown");
    const int twice = b.Ask(Channel::Floating, "twice", "twice");
    EXPECT_EQ(b.Ask(Channel::Floating, "twice", "twice"), twice);
    b.lines.Ask(Channel::Banner, [](int) { return false; });  // its widget went
    const int ticker = b.Ask(Channel::Ticker, "ticker");
    const int card = b.Ask(Channel::Card, "card");
    b.lines.End(card);  // gone before its turn
    EXPECT_EQ(b.lines.waiting(), 1u);
    b.lines.End(first);
    b.lines.End(ticker);
    EXPECT_EQ(b.started, (std::vector<std::string>{"shown", "ticker", "twice"}));
    EXPECT_EQ(b.lines.showing(), 1);
}

// The presenter on its real widgets, with an achievement card parent.
struct Field {
    test::TestApp app;
    UINotificationMgr* mgr = nullptr;
    engine::RectTransform* cards = nullptr;
    Field() {
        app.Load([this](engine::Scene& s) {
            NotificationUI ui = BuildNotificationUI(s);
            engine::UIFactory::CreateEventSystem(s);
            cards = engine::UIFactory::CreateWidget(s, ui.mgr->transform(), "AchievementMsgs", {10, 10});
        });
        app.Step();
        mgr = UINotificationMgr::I();
    }
    engine::Ref<AchievementMsg> Card(const std::string& line) {
        engine::GameObject* go = engine::Instantiate(MakeAchieveMsgTemplate(), cards);
        auto* card = go->GetComponent<AchievementMsg>();
        card->AddLine(line);
        return engine::Ref<AchievementMsg>(card);
    }
};

TEST(FieldLinesOnThePresenter, ABurstInOneFrameShowsTwoAtATimeInOrderAndNoAnnouncementIsLost) {
    Field f;
    f.mgr->ShowScrollingMsg("Dropping 4 letter words!");
    f.mgr->ShowFloatingMsgH("Level 2");
    f.mgr->ShowFloatingMsgV("Hint: CAT");
    engine::Ref<AchievementMsg> card = f.Card("Score 50");
    f.mgr->ShowFloatingMsgV("No Q in play!");
    // What the widgets show, in the order each text first appears.
    std::vector<std::string> seen;
    auto note = [&](const std::string& t) {
        if (!t.empty() && std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
    };
    auto look = [&] {
        UINotificationMgr& m = *f.mgr;
        // The ticker line shows once its left end has crossed the right edge.
        if (m.scrollingMsg.tast_ShowScrollMsg &&
            m.scrollingMsg.scrollMsgGO->transform()->localPosition().x <
                m.scrollingMsg.startPos.x - ScrollingMsg::kOffScreenMargin)
            note(m.scrollingMsg.scrollMsgLabel->text());
        if (m.floatingMsgH.task_ShowFloatingMsgH) note(m.floatingMsgH.label_FloatingMsg->text());
        if (m.floatingMsgV.FloatingMsgGO->activeSelf() && m.floatingMsgV.tweenPos_FloatingMsgGO->enabled())
            note(m.floatingMsgV.label_FloatingMsg->text());
        if (card && card->label->alpha() > 0) note("Score 50");
    };
    f.app.Step();
    look();
    // The player's latest answer at once, in place of the one before (the ticker line stepped aside for
    // them), the banner; the announcements wait.
    EXPECT_EQ(seen, (std::vector<std::string>{"Level 2", "No Q in play!"}));
    int most = 0;
    for (int frame = 0; frame < 6000 && seen.size() < 4; ++frame) {
        f.app.Step();
        most = std::max(most, f.mgr->fieldLines.showing());
        look();
    }
    EXPECT_EQ(most, FieldLines::kMaxLines);
    EXPECT_EQ(seen, (std::vector<std::string>{"Level 2", "No Q in play!", "Dropping 4 letter words!", "Score 50"}));
}

TEST(FieldLinesOnThePresenter, TheWordShowsAtOnceTheTickerStepsAsideAndAWaitingBannerTakesTheNewerLevel) {
    Field f;
    UINotificationMgr& m = *f.mgr;
    m.ShowScrollingMsg("!!! WELCOME !!! ");
    m.ShowFloatingMsgV("Can't be that large!");
    m.ShowFloatingMsgH("Level 2");  // waits
    m.ShowFloatingMsgH("Level 3");  // the waiting banner takes it
    m.ShowSpelling("CA");
    EXPECT_EQ(m.floatingMsgV.label_FloatingMsg->text(), "CA");
    f.app.Step();
    m.ShowSpelling("CAT");
    EXPECT_EQ(m.floatingMsgV.label_FloatingMsg->text(), "CAT");
    EXPECT_EQ(m.fieldLines.showing(), 2);
    ASSERT_TRUE(f.app.RunUntil([&] { return static_cast<bool>(m.floatingMsgH.task_ShowFloatingMsgH); }));
    EXPECT_EQ(m.floatingMsgH.label_FloatingMsg->text(), "Level 3");

    // Ticker and banner on show: the next word sends the ticker line back off the right edge.
    f.app.Step(10);
    engine::Transform* line = m.scrollingMsg.scrollMsgGO->transform();
    ASSERT_LT(line->localPosition().x, m.scrollingMsg.startPos.x);
    m.ShowSpelling("DOG");
    EXPECT_EQ(m.floatingMsgV.label_FloatingMsg->text(), "DOG");
    f.app.Step();
    EXPECT_EQ(line->localPosition().x, m.scrollingMsg.startPos.x);
    EXPECT_EQ(m.fieldLines.showing(), 2);
    // Back when the word has gone, the same line from the start.
    ASSERT_TRUE(f.app.RunUntil([&] { return line->localPosition().x < m.scrollingMsg.startPos.x; }));
    EXPECT_EQ(m.scrollingMsg.scrollMsgLabel->text(), "!!! WELCOME !!! ");
    EXPECT_FALSE(m.floatingMsgV.tweenPos_FloatingMsgGO->enabled());
}

TEST(FieldLinesOnThePresenter, ACardWaitsHiddenWithItsClockStopped) {
    Field f;
    f.mgr->ShowScrollingMsg("Congrats!!! You just made your first 5 letter word!");
    f.mgr->ShowFloatingMsgH("Level 2");
    engine::Ref<AchievementMsg> card = f.Card("Make 5 letter word");
    f.app.RunForUnscaled(card->Lifetime() + 0.5);
    ASSERT_TRUE(card);  // still there: its time has not begun
    EXPECT_FLOAT_EQ(card->label->alpha(), 0.0f);
    ASSERT_TRUE(f.app.RunUntil([&] { return !f.mgr->floatingMsgH.task_ShowFloatingMsgH; }));
    f.app.Step(2);
    ASSERT_TRUE(card);
    EXPECT_GT(card->label->alpha(), 0.5f);
}

}  // namespace
