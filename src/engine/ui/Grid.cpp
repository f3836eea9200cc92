/*
 * Places the children of a transform in rows and columns, with y going down from the pivot's
 * offset. LateUpdate compares a hash of the children with the one kept by the last Reposition, so
 * a changed cell size, pivot or arrangement shows only after repositionNow is set or Reposition is
 * called.
 */
#include "engine/ui/Grid.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

std::vector<Transform*> Grid::GetChildList() const {
    std::vector<Transform*> out;
    for (Transform* c : transform()->children()) {
        GameObject* go = c->gameObject();
        if (go->IsDestroying() || (hideInactive && !go->activeSelf())) continue;
        out.push_back(c);
    }
    return out;
}

uint64_t Grid::Signature() const {
    uint64_t h = 1469598103934665603ull;
    for (Transform* c : transform()->children()) {
        h = (h ^ c->InstanceId()) * 1099511628211ull;
        h = (h ^ (c->gameObject()->activeSelf() ? 1u : 2u)) * 1099511628211ull;
    }
    return h;
}

void Grid::Reposition() {
    repositionNow = false;
    std::vector<Transform*> list = GetChildList();
    const int n = static_cast<int>(list.size());
    // Never 0, as it divides below. With 3 per line, Horizontal puts child 4 in column 1 of row 1.
    const int per = maxPerLine > 0 ? maxPerLine : std::max(1, n);
    const bool horizontal = arrangement == Arrangement::Horizontal;
    int cols = 0, rows = 0;
    for (int i = 0; i < n; ++i) {
        int col = horizontal ? i % per : i / per;
        int row = horizontal ? i / per : i % per;
        cols = std::max(cols, col + 1);
        rows = std::max(rows, row + 1);
    }
    // Three columns of width 200 with pivot.x 0.5 start at -200, so they stand at -200, 0 and 200.
    glm::vec2 offset{-pivot.x * static_cast<float>(std::max(0, cols - 1)) * cellWidth,
                     (1.0f - pivot.y) * static_cast<float>(std::max(0, rows - 1)) * cellHeight};
    for (int i = 0; i < n; ++i) {
        int col = horizontal ? i % per : i / per;
        int row = horizontal ? i / per : i % per;
        Transform* t = list[static_cast<size_t>(i)];
        t->SetLocalPosition({offset.x + static_cast<float>(col) * cellWidth,
                             offset.y - static_cast<float>(row) * cellHeight, t->localPosition().z});
    }
    // Stored before the event, so children that a handler adds or toggles bring another pass.
    signature_ = Signature();
    onReposition.Invoke();
}

void Grid::Start() { Reposition(); }

void Grid::LateUpdate() {
    if (repositionNow || Signature() != signature_) Reposition();
}

}  // namespace engine
