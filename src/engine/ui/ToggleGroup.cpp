/*
 * Keeps a group of toggles in which switching one on switches the others off. Members are held by
 * Ref, which reads as empty once its toggle has gone: registering and unregistering sweep such
 * entries out, and the loops skip the ones still waiting.
 */
#include "engine/ui/ToggleGroup.hpp"

#include <algorithm>

#include "engine/ui/Toggle.hpp"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    // Null and a toggle already listed are ignored, so each toggle appears once, in the order of
    // joining.
    if (t && std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.Get() == t; }))
        toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    auto members = toggles_;  // a change handler may regroup
    for (auto& r : members)
        if (Toggle* t = r.Get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

// With several on, the earliest to join wins; null when none is.
Toggle* ToggleGroup::activeToggle() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) return t;
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

}  // namespace engine
