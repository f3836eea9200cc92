#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"

namespace engine {
class Transform;
}

// The achievement panel: one row per achievement, in stored order, made when the panel is created.
class AchivementController : public engine::Component {
public:
    // Each row carries an AchivementLabel2 and the children "Enable" and "Disable", each with a
    // "Label" child holding a text.
    engine::Template rowTemplate;
    engine::Ref<engine::Transform> m_Cotentainer;

    void Awake() override;

private:
    bool built_ = false;
};
