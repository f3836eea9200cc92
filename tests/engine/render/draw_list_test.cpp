/*
 * Checks that DrawList keeps its gathered drawables between frames, sorts again only when a key
 * changes, and does not carry entries from one scene into another. Probe drawables paint nothing
 * but push their id to g_drawn, so a frame's order can be compared with FreshOrder, a separate
 * sort of the same probes. The first test reads the rebuild and sort counters as differences
 * around one change; the second drives a DrawList directly. g_drawn is shared by the probes, so it
 * is cleared just before the compared frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <vector>

#include "RenderHarness.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/DrawList.hpp"

using namespace engine;

namespace {
std::vector<int> g_drawn;

class Probe : public Drawable {
public:
    int id = 0;
    bool overlay = false;
    // Neither Draw nor FreshOrder reads this; it gives the test a field whose change must not
    // cause a sort.
    float shade = 1;
    bool IsOverlay() const override { return overlay; }
    void Draw(RenderContext&, const Camera&) override { g_drawn.push_back(id); }
};

struct World {
    // Borrowed pointers: the scene owns the probes. A slot is set to null, not erased, when its
    // probe is destroyed, so ids keep matching indices.
    std::vector<Probe*> probes;  // in creation order
    Probe* Add(Scene& s, int layer, int order, bool overlay = false) {
        auto* p = s.CreateGameObject("Probe")->AddComponent<Probe>();
        // Taken before the push, so the id equals the probe's index.
        p->id = static_cast<int>(probes.size());
        p->sortingLayer = layer;
        p->sortingOrder = order;
        p->overlay = overlay;
        probes.push_back(p);
        return p;
    }
};

// The order worked out afresh: world before overlays, then layer, order and creation.
std::vector<int> FreshOrder(const World& w) {
    std::vector<Probe*> live;
    for (Probe* p : w.probes)
        if (p && p->enabled() && p->gameObject()->activeInHierarchy()) live.push_back(p);
    // Stability supplies the creation order for equal keys. For the six starting probes the result
    // is 4, 0, 2, 1, 3, 5: probes 0 and 2 tie on layer 0, order 2, and overlays 3 and 5 come last
    // despite their low keys.
    std::stable_sort(live.begin(), live.end(), [](const Probe* a, const Probe* b) {
        if (a->overlay != b->overlay) return !a->overlay;
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<int> ids;
    for (Probe* p : live) ids.push_back(p->id);
    return ids;
}

struct Case {
    const char* name;
    std::function<void(Scene&, World&)> change;
    uint64_t rebuilds, sorts;  // over the two frames after the change
};
}  // namespace

TEST(DrawList, KeptBetweenFramesAndSortedOnlyWhenAnEntryChanges) {
    // Adding, removing or hiding a probe costs one rebuild and one sort, while a changed key costs
    // a sort alone. "layer lowered" expects a sort although probe 4 was already first, and "two
    // keys at once" expects a single sort for both changes.
    const Case cases[] = {
        {"nothing", [](Scene&, World&) {}, 0, 0},
        {"a field that is not a key", [](Scene&, World& w) { w.probes[2]->shade = 0.5f; }, 0, 0},
        {"added", [](Scene& s, World& w) { w.Add(s, 0, -1); }, 1, 1},
        {"added as overlay", [](Scene& s, World& w) { w.Add(s, -5, 0, true); }, 1, 1},
        {"destroyed", [](Scene& s, World& w) {
             s.Destroy(w.probes[1]->gameObject());
             // The null keeps FreshOrder from reading the destroyed probe.
             w.probes[1] = nullptr;  // gone at the end of the frame
         }, 1, 1},
        {"disabled", [](Scene&, World& w) { w.probes[0]->SetEnabled(false); }, 1, 1},
        {"object deactivated", [](Scene&, World& w) { w.probes[3]->gameObject()->SetActive(false); }, 1, 1},
        {"order raised", [](Scene&, World& w) { w.probes[0]->sortingOrder = 9; }, 0, 1},
        {"layer lowered", [](Scene&, World& w) { w.probes[4]->sortingLayer = -3; }, 0, 1},
        {"two keys at once", [](Scene&, World& w) {
             w.probes[1]->sortingOrder = -7;
             w.probes[2]->sortingLayer = 4;
         }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the harness because the build callback holds a reference to it, and so
        // it outlives the scene.
        World w;
        RenderHarness h([&w](Scene& s) {
            AddCamera(s);
            w.Add(s, 0, 2);
            w.Add(s, 1, 0);
            w.Add(s, 0, 2);
            w.Add(s, -1, 5, true);
            w.Add(s, 0, 0);
            w.Add(s, 0, -2, true);
        });
        // Lets the list settle, so the counters read next do not include the first gathering.
        h.Frames(3);
        const DrawList& list = h.platform().drawList();
        const uint64_t rebuilds = list.rebuilds(), sorts = list.sorts();
        h.Frames(5);
        EXPECT_EQ(list.rebuilds(), rebuilds) << "steady frames gather the list again";
        EXPECT_EQ(list.sorts(), sorts) << "steady frames sort the list";

        c.change(h.scene(), w);
        h.Frames(2);  // a destroy takes effect at the end of its frame
        EXPECT_EQ(list.rebuilds() - rebuilds, c.rebuilds);
        EXPECT_EQ(list.sorts() - sorts, c.sorts);

        g_drawn.clear();
        h.Frames(1);
        EXPECT_EQ(g_drawn, FreshOrder(w));
        EXPECT_EQ(list.rebuilds() - rebuilds, c.rebuilds) << "settled again after the change";
        EXPECT_EQ(list.sorts() - sorts, c.sorts);
    }
}

TEST(DrawList, ANewSceneIsGatheredAfresh) {
    // Two scenes made one after the other may share an address and a change count; the list must not
    // keep the first one's drawables.
    DrawList list;
    // Raw aligned storage lets both scenes be built at one address, with the destructor called by
    // hand at the end of each round.
    alignas(Scene) unsigned char place[sizeof(Scene)];
    std::vector<std::unique_ptr<Probe>> spacers;  // take the memory the first scene's probes had
    for (int round = 0; round < 2; ++round) {
        // Runs in the second round only. With the freed blocks likely taken, the new probes get
        // other addresses, and a stale entry cannot pass for a new one.
        for (int i = 0; round == 1 && i < 8; ++i) spacers.push_back(std::make_unique<Probe>());
        Scene* scene = new (place) Scene("s", -1);  // the same address both times
        World w;
        w.Add(*scene, 0, 1);
        w.Add(*scene, 0, 0);
        list.Update(scene);
        ASSERT_EQ(list.drawables().size(), 2u);
        // Order 0 goes before order 1, so the probe added second comes first.
        EXPECT_EQ(list.drawables()[0], w.probes[1]);
        EXPECT_EQ(list.drawables()[1], w.probes[0]);
        scene->~Scene();
    }
    // Both scenes are destroyed by now; a null scene must leave no entries behind.
    list.Update(nullptr);
    EXPECT_TRUE(list.drawables().empty());
}
