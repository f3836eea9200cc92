/*
 * Shares a small number of slots among lines that ask to show. Ask puts a line in the waiting
 * queue, Pump moves it to the showing list and calls its start, and End takes it out of either
 * list by id and pumps again. Ids come from one rising counter and are not reused, so ending a
 * line that is already gone changes nothing.
 */
#include "notify/FieldLines.hpp"

#include <algorithm>

int FieldLines::Ask(Channel channel, Start start, const std::string& key, StepAside stepAside) {
    // Only waiting lines are compared, so a text already on show can be queued once more. On a
    // match the new start and step-aside calls are dropped.
    if (!key.empty())
        for (const Line& w : waiting_)
            if (w.channel == channel && w.key == key) return w.id;
    const int id = nextId_++;
    waiting_.push_back({id, channel, key, std::move(start), std::move(stepAside)});
    Pump();
    return id;
}

int FieldLines::ShowFloatingNow() {
    std::erase_if(showing_, [](const Line& s) { return s.channel == Channel::Floating; });
    StepAside call;
    int was = 0;
    if (static_cast<int>(showing_.size()) >= kMaxLines) {
        auto it = std::find_if(showing_.rbegin(), showing_.rend(), [](const Line& s) { return bool(s.stepAside); });
        if (it != showing_.rend()) {
            Line aside = std::move(*it);
            // A reverse iterator's base is one element further on, so stepping first makes this
            // erase the line just moved from.
            showing_.erase(std::next(it).base());
            was = aside.id;
            aside.id = nextId_++;  // the old id ends with this showing
            call = aside.stepAside;
            waiting_.push_front(std::move(aside));
        }
    }
    const int id = nextId_++;
    showing_.push_back({id, Channel::Floating, {}, nullptr, nullptr});
    // Told after the slot is taken, so nothing the line does meanwhile puts it straight back up.
    if (call) call(was);
    return id;
}

void FieldLines::End(int id) {
    const size_t before = showing_.size() + waiting_.size();
    std::erase_if(showing_, [id](const Line& s) { return s.id == id; });
    std::erase_if(waiting_, [id](const Line& w) { return w.id == id; });
    if (showing_.size() + waiting_.size() != before) Pump();
}

void FieldLines::Clear() {
    showing_.clear();
    waiting_.clear();
}

bool FieldLines::IsShowing(int id) const {
    return std::any_of(showing_.begin(), showing_.end(), [id](const Line& s) { return s.id == id; });
}

bool FieldLines::IsWaiting(int id) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [id](const Line& w) { return w.id == id; });
}

bool FieldLines::ChannelBusy(Channel channel) const {
    return std::any_of(showing_.begin(), showing_.end(), [channel](const Line& s) { return s.channel == channel; });
}

bool FieldLines::ChannelWaiting(Channel channel) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [channel](const Line& w) { return w.channel == channel; });
}

bool FieldLines::MayStart(Channel channel) const {
    return !ChannelBusy(channel) && static_cast<int>(showing_.size()) < kMaxLines;
}

void FieldLines::Pump() {
    // A start may end a line or ask for another; the outer walk picks those up.
    if (pumping_) return;
    pumping_ = true;
    // Each pass starts at most one line and then searches afresh, because the start may have
    // changed both lists.
    for (bool moved = true; moved;) {
        moved = false;
        // The floating line answers the player: it goes before the announcements.
        auto it = std::find_if(waiting_.begin(), waiting_.end(),
                               [this](const Line& w) { return w.channel == Channel::Floating && MayStart(w.channel); });
        if (it == waiting_.end())
            it = std::find_if(waiting_.begin(), waiting_.end(), [this](const Line& w) { return MayStart(w.channel); });
        if (it != waiting_.end()) {
            Line w = std::move(*it);
            waiting_.erase(it);
            const int id = w.id;
            Start start = w.start;
            // The line takes its slot before its start runs, so the start can already end it by
            // id. The start is called from a copy, since that would destroy the stored one.
            showing_.push_back(std::move(w));
            if (!start || !start(id)) std::erase_if(showing_, [id](const Line& s) { return s.id == id; });
            moved = true;
        }
    }
    pumping_ = false;
}
