#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

// A flat drawing cannot show a turn about an axis in the screen's plane; this narrows the face
// by how far its object's x axis has turned out of the plane, so a coin spinning about y looks it.
class SpinSquash : public engine::Component {
public:
    engine::Ref<engine::Transform> face;  // scaled along x; a child of this object
    float minimumWidth = 0.06f;           // never quite edge-on, so the coin never vanishes

    void LateUpdate() override;
};
