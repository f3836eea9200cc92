#pragma once
#include "engine/core/Component.hpp"
#include "settings/Language.hpp"

// A hint about the graphics options, shown the first time ever its object starts.
class NotifyGraphicsTweak : public engine::Component {
public:
    static constexpr const char* kMessage = N_("Enable more graphics features which are disabled by default");
    void Start() override;
};
