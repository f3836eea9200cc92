#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Drawable;
class Scene;

// What a scene draws, in order: world drawables by (sortingLayer, sortingOrder, creation), then the overlays
// the same way. Kept between frames: gathered again only when the scene's object tree changed
// (Scene::structureVersion) and sorted again only then or when a drawable's sorting key changed, so a
// steady frame walks it without a search of the scene or a sort.
class DrawList {
public:
    // Brings the list up to date with the scene (null: empty).
    void Update(Scene* scene);
    // The drawables, bottom first: all world ones, then all overlays.
    const std::vector<Drawable*>& drawables() const { return drawables_; }
    // Times the list was gathered from the scene, and sorted (each gathering sorts too).
    uint64_t rebuilds() const { return rebuilds_; }
    uint64_t sorts() const { return sorts_; }

private:
    struct Item {
        Drawable* drawable;
        bool overlay;
        int layer, order;
        uint32_t seq;
    };
    void Rebuild(Scene& scene);
    void Sort();

    std::vector<Item> items_;
    std::vector<Drawable*> drawables_;
    uint64_t sceneSerial_ = 0;
    uint64_t version_ = 0;
    uint64_t rebuilds_ = 0, sorts_ = 0;
};

}  // namespace engine
