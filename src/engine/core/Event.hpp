#pragma once
#include <functional>
#include <memory>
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
        listeners_.emplace_back(t, std::make_shared<const Listener>(std::move(l)));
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

    // Calls the listeners there were when it began (one removed meanwhile still hears this raise). The
    // outermost raise lists them in a kept buffer, so a steady frame's events allocate nothing.
    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        std::vector<std::shared_ptr<const Listener>> nested;
        auto& now = raising_ ? nested : scratch_;
        now.clear();
        for (auto& entry : listeners_) now.push_back(entry.second);
        ++raising_;
        struct Done {
            const Event* e;
            std::vector<std::shared_ptr<const Listener>>& list;
            ~Done() {
                --e->raising_;
                list.clear();
            }
        } done{this, now};
        for (auto& l : now)
            if (*l) (*l)(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
    mutable std::vector<std::shared_ptr<const Listener>> scratch_;
    mutable int raising_ = 0;
    int next_ = 1;
};

}  // namespace engine
