#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {

class Transform;

// Lays its children out in cells, in child order: the first at the grid's origin, then along a line
// (right for Horizontal, down for Vertical) of maxPerLine cells (0: one line), then the next line.
// Cells are cellWidth x cellHeight apart and the children's local positions are their cell centres.
// pivot places the block: (0, 1) puts the first cell at the origin (top left), (0.5, 0.5) centres the block.
// Repositions on Start, when repositionNow is set, and when the children or their active states change.
class Grid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    bool hideInactive = true;  // inactive children take no cell
    glm::vec2 pivot{0.0f, 1.0f};
    bool repositionNow = false;
    Event<> onReposition;

    void Reposition();
    // The children that take a cell, in order.
    std::vector<Transform*> GetChildList() const;

    void Start() override;
    void LateUpdate() override;

private:
    uint64_t Signature() const;
    uint64_t signature_ = 0;
};

}  // namespace engine
