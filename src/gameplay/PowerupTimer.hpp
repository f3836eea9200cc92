#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Label;
}  // namespace engine

// Says which time powerup runs and how long it has left ("Fast time 0:07"), one line each, while any
// runs; hidden otherwise. The text is rewritten only when a figure changes.
class PowerupTimer : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Image> badge;
    engine::Ref<engine::Label> label;

    // The text shown now; empty when hidden.
    const std::string& Text() const { return shown_; }

    void Start() override;
    void LateUpdate() override;

private:
    std::string shown_;
    // The powerups' names in the interface's language, looked up once.
    std::string fastName_, slowName_;
};
