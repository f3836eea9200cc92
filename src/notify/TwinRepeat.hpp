#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

// A scale punch every second while its object is shown, the first half a second after it appears.
class TwinRepeat : public engine::Component {
public:
    void OnEnable() override;

private:
    engine::Routine PunchLoop();
};
