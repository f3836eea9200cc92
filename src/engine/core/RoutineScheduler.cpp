/*
 * Keeps coroutines in a list and resumes each one once its recorded wait is over. BeginWait and
 * BeginWaitUntil note in a RoutineState what to wait for and which handle to continue; Start runs
 * a routine up to its first wait, and Step checks the notes from then on. Finish only marks an
 * entry as ended, and Sweep erases it when depth_ is back to zero, so entries_ keeps its indexes
 * while Step walks it.
 */
#include "engine/core/RoutineScheduler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace detail {
void BeginWait(RoutineState* s, WaitKind kind, double seconds, compat::coroutine_handle<> h) {
    if (!s) return;
    s->kind = kind;
    // Step skips an entry until frameCount is past this value, so even a wait of 0 seconds lasts
    // into a later frame.
    s->frame = Time::frameCount;
    s->until = (kind == WaitKind::RealTime ? Time::unscaledTime : Time::time) + seconds;
    s->predicate = nullptr;
    s->leaf = h;
}
void BeginWaitUntil(RoutineState* s, std::function<bool()> pred, compat::coroutine_handle<> h) {
    if (!s) return;
    s->kind = WaitKind::Until;
    s->frame = Time::frameCount;
    s->predicate = std::move(pred);
    s->leaf = h;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, std::function<void(bool)> onFinish) {
    if (!routine.Valid()) return 0;
    auto e = std::make_unique<Entry>();
    // Ids start at 1, so the 0 returned for an invalid routine matches no entry.
    e->id = nextId_++;
    e->owner = owner;
    e->root = routine.Release();
    // The promise keeps a pointer into the entry, which stays good when entries_ grows because
    // each entry has its own heap block.
    e->root.promise().state = &e->state;
    e->state.leaf = e->root;
    e->onFinish = std::move(onFinish);
    Entry& ref = *e;
    const RoutineId id = e->id;
    entries_.push_back(std::move(e));
    Resume(ref);  // may finish and sweep the entry away
    return id;
}

void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    ++depth_;
    // A coroutine that suspends without recording a wait stays at None, which Step treats as
    // ready.
    e.state.kind = WaitKind::None;
    e.state.leaf.resume();
    --depth_;
    e.running = false;
    // A routine that ran to its end reports false to onFinish, even if a stop was requested during
    // that last run.
    if (e.state.done || e.root.done()) {
        if (e.root.promise().error) Scene::ReportException(e.owner, "Routine", e.root.promise().error);
        Finish(e, false);
    } else if (e.stopRequested) {
        Finish(e, true);
    }
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Finish(Entry& e, bool manual) {
    if (e.finished) return;
    e.finished = true;
    if (e.root && !e.running) {
        e.root.destroy();
        e.root = {};
    }
    // The callback may call Start, whose Sweep can erase e, so it runs from a local and e is not
    // touched afterwards.
    auto cb = std::move(e.onFinish);
    e.onFinish = nullptr;
    if (cb) cb(manual);
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineId id) const {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

void RoutineScheduler::Stop(RoutineId id) {
    Entry* e = FindEntry(id);
    if (!e || e->finished) return;
    // A coroutine cannot be destroyed while it executes, so one that stops itself runs on to its
    // next suspension, where Resume ends it.
    if (e->running)
        e->stopRequested = true;
    else
        Finish(*e, true);
}

void RoutineScheduler::StopAll(Component* owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->owner == owner && !e->finished) Stop(e->id);
    }
}

void RoutineScheduler::SetPaused(RoutineId id, bool paused) {
    // Pausing does not move the deadline: a wait until 12, paused from 11 to 15, is over at the
    // first Step after unpausing.
    if (Entry* e = FindEntry(id)) e->paused = paused;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    Entry* e = FindEntry(id);
    return e && !e->finished && !e->stopRequested;
}

bool RoutineScheduler::IsPaused(RoutineId id) const {
    Entry* e = FindEntry(id);
    return e && e->paused;
}

void RoutineScheduler::Step() {
    ++depth_;
    // Routines started during this pass have already run to their first wait, so they are left for
    // the next Step.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.finished || e.paused || e.running || e.stopRequested) continue;
        if (Time::frameCount <= e.state.frame) continue;
        bool ready = false;
        switch (e.state.kind) {
            case WaitKind::GameTime: ready = TimeReached(Time::time, e.state.until); break;
            case WaitKind::RealTime: ready = TimeReached(Time::unscaledTime, e.state.until); break;
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Until:
                try {
                    ready = !e.state.predicate || e.state.predicate();
                } catch (...) {
                    Scene::ReportException(e.owner, "Routine condition", std::current_exception());
                    // A condition that throws ends the routine as if stopped: onFinish gets true.
                    Finish(e, true);
                    continue;
                }
                break;
            case WaitKind::None: ready = true; break;
        }
        if (ready) Resume(e);
    }
    --depth_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->finished || e->running) return false;
        if (e->root) e->root.destroy();
        return true;
    });
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e->finished;
    return n;
}

// Unlike Stop, this calls no onFinish.
void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        if (e->root && !e->running) e->root.destroy();
        e->root = {};
        e->finished = true;
    }
    entries_.clear();
}

}  // namespace engine
