#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

// Fits the four walls of the play field to the screen once: the sides on the screen's edges, the top wall
// on its top edge and the floor on the top edge of the HUD's bottom bar.
class BoundaryWalls : public engine::Component {
public:
    engine::Ref<engine::Transform> m_WallTop;
    engine::Ref<engine::Transform> wallBottom;
    engine::Ref<engine::Transform> wallLeft;
    engine::Ref<engine::Transform> wallRight;
    engine::Ref<engine::GameObject> m_BottmHUD;  // carries a RectTransform
    engine::Ref<engine::GameObject> m_Image;     // not used by the fitting
    engine::Ref<engine::Canvas> canvas;          // holds the bottom bar
    // How far inside the screen's edges the side walls' inner faces stand (world units), so what is drawn
    // around a body at rest against them (a selected letter's glow) stays on screen.
    float m_SideInset = 0.0f;

    void OnEnable() override;
    void FitWalls();

private:
    bool fitted_ = false;
};
