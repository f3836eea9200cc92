#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

// Runs one named operation on every back press while its object is active; no stack.
class BackButtonSupport : public engine::Component {
public:
    engine::Ref<engine::GameObject> classRefGO;
    std::string className;
    std::string methodToCall;

    void Update() override;
    // Returns whether the operation ran.
    bool OnBackPressed();
};
