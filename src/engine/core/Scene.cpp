/*
 * Takes components from creation through Awake, OnEnable, Start and the frame callbacks to
 * OnDestroy. Register passes each new one to AwakeAndEnable, at once or when the outermost
 * BuildScope closes; that queues it for RunPendingStarts, and Dispatch calls only started
 * components from four ordered lists. Destroy merely queues a request, which EndOfFrame hands to
 * DestroyNow when due. Hooks run through SafeCall, so one that throws is logged and the others
 * still run.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), physics_(std::make_unique<PhysicsWorld>()) {
    static uint64_t scenesMade = 0;
    serial_ = ++scenesMade;
}

Scene::~Scene() {
    if (!unloaded_) Unload();
}

GameObject* Scene::NewObject(std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(this, std::move(name))));
    return objects_.back().get();
}

void Scene::Register(Component* c) {
    ++structureVersion_;
    components_.push_back(c);
    c->order_ = nextOrder_++;
    // With no callback bits left, List puts the component in none of the lists.
    if (!c->WantsFrameCallbacks()) c->callbacks_ = 0;
    if (buildDepth_ > 0)
        pendingAwake_.push_back(c);
    else
        AwakeAndEnable(c);
}

// Awake runs even on a disabled component or an inactive object; OnEnable needs both to be on.
// Either way the component joins the Start queue, except for transforms, which get no Start.
void Scene::AwakeAndEnable(Component* c) {
    if (c->destroyed_ || c->awoken_) return;
    c->awoken_ = true;
    SafeCall(c, "Awake", [c] { c->Awake(); });
    if (c->destroyed_) return;
    if (c->enabled_ && c->go_->activeInHierarchy()) CallEnable(c);
    if (!c->AsTransform()) {
        pendingStart_.push_back(c);
        startsDirty_ = true;
    }
}

void Scene::CallEnable(Component* c) {
    startsDirty_ = true;  // a waiting Start may be due now
    ++structureVersion_;
    // enableCalled_ pairs the hooks: OnEnable cannot run again until CallDisable has cleared it.
    // Before Awake nothing happens here, as AwakeAndEnable makes the call later.
    if (c->enableCalled_ || c->destroyed_ || !c->awoken_) return;
    c->enableCalled_ = true;
    // Listed before the hook, so that if OnEnable leads to CallDisable, MarkUnlisted finds the
    // listed_ bits and marks the lists stale.
    List(c);
    SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
}

void Scene::CallDisable(Component* c) {
    ++structureVersion_;
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    MarkUnlisted(c);
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
}

void Scene::List(Component* c) {
    for (unsigned k = 0; k < 4; ++k) {
        const uint8_t bit = static_cast<uint8_t>(1u << k);
        if (!(c->callbacks_ & bit) || (c->paused_ & bit) || (c->listed_ & bit)) continue;  // still there if disabled since
        c->listed_ |= bit;
        CallbackList& list = lists_[k];
        auto& v = list.items;
        // New components go last; one enabled again goes back to its place.
        auto at = (v.empty() || v.back()->order_ < c->order_)
                      ? v.end()
                      : std::upper_bound(v.begin(), v.end(), c->order_,
                                         [](uint64_t o, const Component* x) { return o < x->order_; });
        // With orders 3, 5, 9 and the cursor on 5 (index 1), adding 4 gives index 1 and pushes 5
        // to index 2. The cursor moves to 2 as well, otherwise 5 would be called twice. Adding 7
        // instead gives index 2, past the cursor, so it is reached in this pass.
        const size_t index = static_cast<size_t>(at - v.begin());
        v.insert(at, c);
        // Put in before the item being called: the dispatch goes on after that item.
        if (list.cursor != CallbackList::kIdle && index <= list.cursor) ++list.cursor;
    }
}

void Scene::PauseCallbacks(Component* c, uint8_t mask, bool paused) {
    if (paused) {
        // Only bits that were not paused before count: mask 0110 with paused_ 0010 leaves 0100, so
        // one list at most goes stale.
        const uint8_t newly = static_cast<uint8_t>(mask & ~c->paused_);
        c->paused_ |= mask;
        for (unsigned k = 0; k < 4; ++k)
            if (newly & c->listed_ & (1u << k)) lists_[k].stale = true;
    } else {
        c->paused_ &= static_cast<uint8_t>(~mask);
        // A disabled component is left out here; CallEnable lists it when it is enabled again.
        if (c->enableCalled_) List(c);
    }
}

// Leaves the items in place, because erasing during a dispatch would shift the indexes under the
// cursor. Dispatch skips them by their flags and erases them at its next start.
void Scene::MarkUnlisted(Component* c) {
    for (unsigned k = 0; k < 4; ++k)
        if (c->listed_ & (1u << k)) lists_[k].stale = true;
}

const std::vector<Component*>& Scene::callbackList(Component::FrameCallback which) const {
    // Picks the lowest set bit: a value of 4 gives list 2. A value with none of the lowest three
    // bits falls through to list 3.
    unsigned k = 0;
    while (k < 3 && !(which & (1u << k))) ++k;
    return lists_[k].items;
}

void Scene::OnObjectActivationChanged(GameObject* go, bool nowActive) {
    ++structureVersion_;
    // Index loop: a hook may add components.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->awoken_ || c->destroyed_) continue;
        if (nowActive) {
            if (c->enabled_) CallEnable(c);
        } else {
            CallDisable(c);
            // Only deactivating the object stops the routines here; CallDisable by itself leaves
            // them running.
            routines_.StopAll(c);
        }
    }
}

Scene::BuildScope::BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }

Scene::BuildScope::~BuildScope() {
    // Inner scopes only lower the count, so the components of nested builds wait for the outermost
    // one.
    if (--scene_.buildDepth_ > 0) return;
    // Awake in creation order, as a loaded scene would.
    while (!scene_.pendingAwake_.empty()) {
        // Moved to a local because an Awake may open its own scope, which fills and empties
        // pendingAwake_ while this loop runs.
        auto pending = std::move(scene_.pendingAwake_);
        scene_.pendingAwake_.clear();
        for (Component* c : pending) scene_.AwakeAndEnable(c);
    }
}

void Scene::Destroy(GameObject* go, double delay) {
    if (!go) return;
    // A negative delay counts as zero: at time 4, a delay of 1.5 is due at 5.5 and one of -1 at 4.
    // The Ref tells EndOfFrame whether the raw pointer may still be used.
    pendingDestroy_.push_back({Ref<Object>(go), go, true, Time::time + std::max(0.0, delay)});
}

void Scene::Destroy(Component* c, double delay) {
    if (!c) return;
    if (c->AsTransform()) {
        Log::Warningf("Destroy: the transform of '{}' cannot be destroyed; destroy the object instead", c->name());
        return;
    }
    pendingDestroy_.push_back({Ref<Object>(c), c, false, Time::time + std::max(0.0, delay)});
}

GameObject* Scene::Find(std::string_view name) const {
    // For "A/B/C" the head is "A" and "B/C" is looked up below it. If that fails, the search goes
    // on with the next active object named "A". Without a slash the head is the whole name.
    auto slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (auto& go : objects_) {
        if (go->IsDestroying() || !go->activeInHierarchy() || go->name() != head) continue;
        if (slash == std::string_view::npos) return go.get();
        if (auto* t = go->transform()->Find(name.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->IsDestroying() && go->activeInHierarchy() && go->tag() == tag) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->transform()->parent()) out.push_back(go.get());
    return out;
}

void Scene::RunPendingStarts() {
    // Only a component added, enabled or activated since the last scan can be due: the disabled ones
    // waiting here are not looked at every frame.
    if (!startsDirty_) return;
    // Cleared before the scan, so a Start that enables or adds something sets it again for the
    // next scan.
    startsDirty_ = false;
    if (pendingStart_.empty()) return;
    std::vector<Component*>& pending = startScratch_;
    pending.clear();
    pending.swap(pendingStart_);  // components added by a Start land in pendingStart_
    size_t keep = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) {
            // Packs the waiting ones to the front: if A and C are inactive and B starts, pending
            // becomes A, C. keep never passes i, so no unread item is overwritten.
            pending[keep++] = c;  // starts when it is first active and enabled
            continue;
        }
        c->started_ = true;
        SafeCall(c, "Start", [c] { c->Start(); });
    }
    // The components still waiting go ahead of those added by the Starts above, which keeps the
    // queue in order.
    pending.resize(keep);
    if (pendingStart_.empty())
        pendingStart_.swap(pending);
    else
        pendingStart_.insert(pendingStart_.begin(), pending.begin(), pending.end());
}

// Drops the disabled and paused components of a stale list, then calls the rest in order. Flags
// are tested again before each call, since an earlier callback may have changed them, and a
// component still waiting for its Start stays listed but is passed over.
template <class Call>
void Scene::Dispatch(CallbackList& list, const char* what, Call call) {
    auto& v = list.items;
    if (list.stale) {
        list.stale = false;
        // The position in lists_ is the bit number: lists_[2] gives 4.
        const auto bit = static_cast<uint8_t>(1u << (&list - lists_));
        const auto unlisted = static_cast<uint8_t>(~bit);
        std::erase_if(v, [bit, unlisted](Component* c) {
            if (c->enableCalled_ && !(c->paused_ & bit)) return false;
            c->listed_ &= unlisted;
            return true;
        });
    }
    // A callback may enable or add components: List keeps the cursor on the item being called, so those
    // put in after it are reached in this pass (new ones wait for their Start).
    const auto bit = static_cast<uint8_t>(1u << (&list - lists_));
    // Goes by index and reads the size each round, because List may insert into v and move its
    // storage.
    for (list.cursor = 0; list.cursor < v.size(); ++list.cursor) {
        Component* c = v[list.cursor];
        if (c->started_ && c->enableCalled_ && !(c->paused_ & bit)) SafeCall(c, what, [&] { call(c); });
    }
    list.cursor = CallbackList::kIdle;
}

void Scene::FixedStep() {
    // Dispatch skips components that have not started, so without this a new one would miss this
    // step's FixedUpdate.
    RunPendingStarts();
    Dispatch(lists_[0], "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    physics_->Step(Time::fixedDeltaTime);
}

void Scene::RunUpdate() {
    Dispatch(lists_[1], "Update", [](Component* c) { c->Update(); });
}

void Scene::RunRoutines() { routines_.Step(); }

void Scene::RunLateUpdate() {
    Dispatch(lists_[2], "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void Scene::RunOnGUI() {
    Dispatch(lists_[3], "OnGUI", [](Component* c) { c->OnGUI(); });
}

// With this order a child gets its OnDisable and OnDestroy before its parent does.
void Scene::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
    out.push_back(go);  // children first
}

// Works in two phases: the hooks of everything doomed run first, then the raw pointers are removed
// from the scene's lists, and only then is the memory freed.
void Scene::DestroyNow(std::vector<GameObject*>& roots, std::vector<Component*>& comps) {
    ++structureVersion_;
    std::vector<GameObject*> objs;
    std::unordered_set<GameObject*> seen;
    for (GameObject* r : roots) {
        std::vector<GameObject*> sub;
        // If an object and its child are both due, the child turns up in both subtrees; seen keeps
        // it from being handled twice.
        CollectSubtree(r, sub);
        for (GameObject* g : sub)
            if (seen.insert(g).second) objs.push_back(g);
    }
    // All are marked before any hook runs, so Find and the other searches no longer return them to
    // a hook.
    for (GameObject* g : objs) g->MarkDestroying();
    // Hooks first, while every pointer is still good.
    auto hooks = [this](Component* c) {
        routines_.StopAll(c);
        CallDisable(c);
        // A component that never had its Awake gets no OnDestroy, but is still marked below.
        // Setting the flag before the hook keeps OnDestroy from running twice.
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
        c->destroyed_ = true;
    };
    for (GameObject* g : objs)
        for (size_t i = 0; i < g->components_.size(); ++i) hooks(g->components_[i].get());
    std::vector<Component*> lone;
    for (Component* c : comps) {
        // Skips components that go with their object, and repeated requests, since the first one
        // has set destroyed_.
        if (seen.count(c->go_) || c->destroyed_) continue;
        c->MarkDestroying();
        hooks(c);
        lone.push_back(c);
    }
    // Then removal.
    std::unordered_set<Component*> dead;
    for (GameObject* g : objs)
        for (auto& c : g->components_) dead.insert(c.get());
    for (Component* c : lone) dead.insert(c);
    auto isDead = [&dead](Component* c) { return dead.count(c) > 0; };
    // These lists do not own the components, so they must let go of them before the erases below
    // free them.
    std::erase_if(components_, isDead);
    for (auto& list : lists_) std::erase_if(list.items, isDead);
    std::erase_if(pendingStart_, isDead);
    std::erase_if(pendingAwake_, isDead);
    for (Component* c : lone) {
        auto& v = c->go_->components_;
        std::erase_if(v, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* g : objs) {
        Transform* p = g->transform()->parent();
        // Only a surviving parent needs its child list corrected; a parent in seen is freed along
        // with the child.
        if (p && !seen.count(p->gameObject())) p->DetachChild(g->transform());
    }
    std::erase_if(objects_, [&seen](const std::unique_ptr<GameObject>& g) { return seen.count(g.get()) > 0; });
}

void Scene::EndOfFrame() {
    // An OnDestroy may call Destroy again, and such requests are handled in the same call. After
    // 16 rounds the remainder waits for the next frame, so hooks that keep queueing cannot hang
    // this one.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        std::vector<GameObject*> objs;
        std::vector<Component*> comps;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_) {
            if (!p.target) continue;  // gone already: destroying twice is harmless
            if (!TimeReached(Time::time, p.due)) {
                later.push_back(p);
                continue;
            }
            if (p.isObject)
                objs.push_back(static_cast<GameObject*>(p.raw));
            else
                comps.push_back(static_cast<Component*>(p.raw));
        }
        // Must come before DestroyNow, whose hooks add to pendingDestroy_; assigning afterwards
        // would lose their requests.
        pendingDestroy_ = std::move(later);
        if (objs.empty() && comps.empty()) break;
        DestroyNow(objs, comps);
    }
}

void Scene::Unload() {
    if (unloaded_) return;
    // Hooks may create new objects during teardown, hence the rounds. Objects left after 16 are
    // freed by the clear below without passing through DestroyNow.
    for (int round = 0; round < 16 && !objects_.empty(); ++round) {
        std::vector<GameObject*> roots = rootObjects();
        std::vector<Component*> none;
        DestroyNow(roots, none);
    }
    pendingDestroy_.clear();
    // Ends routines started without an owner, which StopAll in DestroyNow does not match.
    routines_.Clear();
    objects_.clear();
    components_.clear();
    for (auto& list : lists_) list.items.clear();
    unloaded_ = true;
}

void Scene::ReportException(Component* c, const char* what, std::exception_ptr e) {
    std::string who = c ? c->TypeName() : std::string("?");
    std::string obj = (c && c->gameObject()) ? c->gameObject()->name() : std::string("?");
    try {
        // Rethrown to find out its type, so e must not be null. c may be null, and is then shown
        // as "?".
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Errorf("{} of {} on '{}' threw: {}", what, who, obj, ex.what());
    } catch (...) {
        Log::Errorf("{} of {} on '{}' threw an unknown exception", what, who, obj);
    }
}

}  // namespace engine
