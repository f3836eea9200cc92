#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class PhysicsWorld;

// The objects of one loaded scene, its routines and its physics world.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // TTransform lets widget objects carry a RectTransform.
    template <class TTransform = Transform>
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
        auto* go = NewObject(std::move(name));
        auto t = std::make_unique<TTransform>();
        go->transform_ = t.get();
        go->Attach(std::move(t), FrameCallbacksOf<TTransform>());
        if (parent) go->transform_->SetParent(parent, false);
        return go;
    }

    // Takes effect at the end of the frame (or the first end of frame past the delay, in game time).
    void Destroy(GameObject* go, double delay = 0);
    void Destroy(Component* c, double delay = 0);

    // While a build scope is open, Awake and OnEnable of new components wait for its end,
    // so a builder can set fields first, as loaded scene data would be.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
            if (auto* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
            for (auto* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

    // Counts changes of the object tree: objects and components added, enabled, disabled, activated,
    // reparented, reordered or destroyed. Caches of the tree (the widgets' hit list) compare it.
    uint64_t structureVersion() const { return structureVersion_; }
    void NoteStructureChange() { ++structureVersion_; }
    // A number no other scene of the process had: caches keyed by a scene tell a new one at the same address.
    uint64_t serial() const { return serial_; }

    // The components a frame callback is called on, in order (those disabled since the callback last ran
    // included, until it runs again).
    const std::vector<Component*>& callbackList(Component::FrameCallback which) const;

    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }

    // Frame steps, called by the app in this order.
    void FixedStep();
    void RunPendingStarts();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void RunOnGUI();
    void EndOfFrame();
    // Tears every object down with its OnDisable and OnDestroy hooks.
    void Unload();
    bool unloaded() const { return unloaded_; }

    // Calls f, logging anything it throws with the component's name; nothing escapes.
    template <class F>
    void SafeCall(Component* c, const char* what, F&& f);
    static void ReportException(Component* c, const char* what, std::exception_ptr e);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    GameObject* NewObject(std::string name);
    void Register(Component* c);
    void AwakeAndEnable(Component* c);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void OnObjectActivationChanged(GameObject* go, bool nowActive);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void DestroyNow(std::vector<GameObject*>& objs, std::vector<Component*>& comps);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // every live component, in creation order
    // Per frame callback, the enabled components whose class overrides it, in creation order. Enabling
    // puts a component in at its place; disabling marks the list stale and its next dispatch drops it.
    struct CallbackList {
        std::vector<Component*> items;
        size_t cursor = kIdle;  // the item being called while the list is dispatched
        bool stale = false;     // holds a component disabled since its last dispatch
        static constexpr size_t kIdle = static_cast<size_t>(-1);
    };
    CallbackList lists_[4];  // by bit number of Component::FrameCallback
    uint64_t nextOrder_ = 0;
    void List(Component* c);
    void MarkUnlisted(Component* c);
    void PauseCallbacks(Component* c, uint8_t mask, bool paused);
    template <class Call>
    void Dispatch(CallbackList& list, const char* what, Call call);
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startScratch_;  // reused by RunPendingStarts
    bool startsDirty_ = false;  // a component was added, enabled or activated since the last scan
    uint64_t structureVersion_ = 0;
    uint64_t serial_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;
    struct PendingDestroy {
        Ref<Object> target;
        Object* raw;
        bool isObject;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    bool unloaded_ = false;
};

template <class F>
void Scene::SafeCall(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(c, what, std::current_exception());
    }
}

}  // namespace engine
