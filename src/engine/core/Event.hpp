#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Multicast event; listeners are added and removed by token. Raising with no listener is fine,
// and listeners may add or remove listeners while it is raised.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener l) {
        int t = next_++;
        listeners_.emplace_back(t, std::move(l));
        return t;
    }
    void Remove(int token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == token) {
                listeners_.erase(it);
                return;
            }
    }
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        auto copy = listeners_;
        for (auto& [t, l] : copy) {
            if (l) l(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace engine
