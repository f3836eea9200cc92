#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Compat.hpp"

namespace engine {

enum class WaitKind { None, GameTime, RealTime, NextFrame, Until };

// What a running routine (and the routines it awaits) waits for.
struct RoutineState {
    WaitKind kind = WaitKind::None;
    double until = 0;
    int64_t frame = 0;  // frame in which the wait began; a wait never ends in that frame
    std::function<bool()> predicate;
    compat::coroutine_handle<> leaf;  // innermost suspended frame, resumed next
    bool done = false;
};

// A timed sequence: a C++20 coroutine resumed by the scene between frames.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        compat::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(compat::coroutine_handle<promise_type>::from_promise(*this)); }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
#if VORNEL_COMPAT_NO_SYMMETRIC_TRANSFER
            // Nothing is touched after the resume: the awaiting routine may destroy this frame.
            void await_suspend(compat::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.continuation.resume();
                    return;
                }
                if (p.state) p.state->done = true;
            }
#else
            compat::coroutine_handle<> await_suspend(compat::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.state) p.state->done = true;
                return compat::noop_coroutine();
            }
#endif
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

    // Awaiting another routine runs it at once, up to its first wait; the caller goes on when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
#if VORNEL_COMPAT_NO_SYMMETRIC_TRANSFER
    // The child may end, and resume and destroy its parent (this awaiter's owner), before resume() returns.
    template <class P>
    void await_suspend(compat::coroutine_handle<P> parent) noexcept {
        h_.promise().continuation = parent;
        h_.promise().state = parent.promise().state;
        Handle child = h_;
        child.resume();
    }
#else
    template <class P>
    compat::coroutine_handle<> await_suspend(compat::coroutine_handle<P> parent) noexcept {
        h_.promise().continuation = parent;
        h_.promise().state = parent.promise().state;
        return h_;
    }
#endif
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    Handle h_;
};

namespace detail {
void BeginWait(RoutineState* s, WaitKind kind, double seconds, compat::coroutine_handle<> h);
void BeginWaitUntil(RoutineState* s, std::function<bool()> pred, compat::coroutine_handle<> h);
}  // namespace detail

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(compat::coroutine_handle<P> h) {
        detail::BeginWait(h.promise().state, kind, seconds, h);
    }
    void await_resume() const noexcept {}
};

struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(compat::coroutine_handle<P> h) {
        detail::BeginWaitUntil(h.promise().state, std::move(predicate), h);
    }
    void await_resume() const noexcept {}
};

// Resumes at the first frame whose game time reaches now + seconds.
inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameTime, seconds}; }
// The same on the unscaled clock: goes on while the game time is stopped.
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::RealTime, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
// Resumes at the first later frame in which the predicate holds.
inline WaitUntilAwaiter WaitUntil(std::function<bool()> pred) { return {std::move(pred)}; }

}  // namespace engine
