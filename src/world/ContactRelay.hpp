#pragma once
#include <functional>

#include "engine/core/Component.hpp"

// Hands every trigger contact that begins on its object to whoever set the hook.
class ContactRelay : public engine::Component {
public:
    std::function<void(engine::Collider*)> OnContactAction;
    void OnTriggerEnter(engine::Collider* other) override;
};
