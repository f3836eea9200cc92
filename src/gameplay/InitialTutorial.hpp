#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "settings/Language.hpp"

// A show-once hint of a control, two seconds (game time) after the component starts.
class InitialTutorial : public engine::Component {
public:
    static constexpr double kDelay = 2.0;
    static constexpr const char* kMessage = N_("Use this green button to accelerate the car.");
    static constexpr const char* kSpriteName = "btn_accelerator";

    void Start() override;

private:
    engine::Routine ShowHint();
};
