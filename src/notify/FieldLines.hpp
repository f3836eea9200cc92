#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// Keeps the text over the play field readable: at most two lines show at once, the others wait their turn.
// A channel is one widget (the floating line, the ticker, the level banner, the achievement card) and shows
// one line at a time. The floating line answers the player (the word being spelt, refusals, taunts, hints)
// and comes first: it shows at once when its widget is free, and with both slots taken the newest
// announcement that can step aside does so and waits at the head of the queue to show again. Announcements
// wait in the order asked.
class FieldLines {
public:
    enum class Channel { Floating, Ticker, Banner, Card };
    static constexpr int kMaxLines = 2;

    // Puts the line up (again, after stepping aside); false when it can no longer show (its widget went),
    // and the slot stays free. The id is the line's for this showing.
    using Start = std::function<bool(int id)>;
    // Takes the line down for now; it shows again, from its Start, when its turn comes back.
    using StepAside = std::function<void(int id)>;

    // Queues a line; it starts (maybe at once, inside this call) when its channel is idle and a slot is
    // free, in the order asked. A line of the same channel and non-empty key already waiting is not queued
    // twice: its id is returned. Returns the line's id.
    int Ask(Channel channel, Start start, const std::string& key = {}, StepAside stepAside = nullptr);
    // A floating line that shows at once: it takes the place of the floating line on show, or of the newest
    // line that can step aside when both slots are taken. Returns its id; the caller puts it up.
    // Waiting floating lines go before waiting announcements.
    int ShowFloatingNow();
    // The line has gone (or will not show any more): frees its slot, or withdraws it while it waits.
    void End(int id);
    // Forgets everything, shown and waiting (the presenter starting afresh).
    void Clear();

    bool IsShowing(int id) const;
    bool IsWaiting(int id) const;
    bool ChannelBusy(Channel channel) const;
    bool ChannelWaiting(Channel channel) const;
    int showing() const { return static_cast<int>(showing_.size()); }
    size_t waiting() const { return waiting_.size(); }

private:
    struct Line {
        int id;
        Channel channel;
        std::string key;
        Start start;
        StepAside stepAside;
    };
    bool MayStart(Channel channel) const;
    void Pump();

    std::vector<Line> showing_;  // in the order they started
    std::deque<Line> waiting_;
    int nextId_ = 1;
    bool pumping_ = false;
};
