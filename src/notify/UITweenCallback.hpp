#pragma once
#include <cstdint>
#include <functional>
#include <utility>

// One finish callback of a tweener: a callable and a one-shot flag. Copies share an identity, so an entry
// can be found again to be removed or to avoid listing it twice; two entries made from the same callable
// are still two entries.
class UITweenCallback {
public:
    UITweenCallback() = default;
    UITweenCallback(std::function<void()> fn, bool oneShot = false)
        : fn_(std::move(fn)), oneShot_(oneShot), id_(fn_ ? NextId() : 0) {}

    bool oneShot() const { return oneShot_; }
    void SetOneShot(bool oneShot) { oneShot_ = oneShot; }
    bool valid() const { return static_cast<bool>(fn_); }
    explicit operator bool() const { return valid(); }
    void operator()() const {
        if (fn_) fn_();
    }
    uint64_t id() const { return id_; }
    bool operator==(const UITweenCallback& o) const { return id_ != 0 && id_ == o.id_; }

private:
    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }
    std::function<void()> fn_;
    bool oneShot_ = false;
    uint64_t id_ = 0;
};
