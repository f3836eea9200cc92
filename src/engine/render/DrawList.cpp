/*
 * Keeps a scene's active drawables in drawing order and redoes only the work a frame needs. Update
 * compares the scene's serial and structure version with the last ones seen; a difference leads to
 * Rebuild, which gathers and sorts, while a changed layer or order leads to Sort alone. The
 * resulting list holds plain pointers, copied out of the sorted items.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/render/Drawable.hpp"

namespace engine {

void DrawList::Update(Scene* scene) {
    if (!scene) {
        items_.clear();
        drawables_.clear();
        sceneSerial_ = 0;
        return;
    }
    if (scene->serial() != sceneSerial_ || scene->structureVersion() != version_) {
        Rebuild(*scene);
        return;
    }
    bool moved = false;
    for (Item& it : items_) {
        const Drawable* d = it.drawable;
        // Sort compares these copies, not the drawable's own fields, so both must be refreshed
        // before it runs.
        if (d->sortingLayer != it.layer || d->sortingOrder != it.order) {
            it.layer = d->sortingLayer;
            it.order = d->sortingOrder;
            moved = true;
        }
    }
    if (moved) Sort();
}

void DrawList::Rebuild(Scene& scene) {
    ++rebuilds_;
    sceneSerial_ = scene.serial();
    version_ = scene.structureVersion();
    items_.clear();  // keeps its capacity
    uint32_t seq = 0;
    for (auto& go : scene.objects()) {
        if (!go->activeInHierarchy() || go->IsDestroying()) continue;
        for (auto& c : go->components()) {
            Drawable* d = c->AsDrawable();
            if (d && d->enabled() && !d->IsDestroying())
                items_.push_back({d, d->IsOverlay(), d->sortingLayer, d->sortingOrder, seq++});
        }
    }
    Sort();
}

void DrawList::Sort() {
    ++sorts_;
    // A total order (seq breaks ties), so a plain sort gives the same list as a stable one.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // An overlay at layer -5 still comes after a world drawable at layer 10.
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.seq < b.seq;
    });
    drawables_.clear();
    for (const Item& it : items_) drawables_.push_back(it.drawable);
}

}  // namespace engine
