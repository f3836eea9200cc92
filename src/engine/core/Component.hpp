#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/RoutineScheduler.hpp"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
class RectTransform;
class Graphic;
class Selectable;
class PointerHandler;
class Canvas;
class Drawable;

// Behaviour attached to a scene object. The scene calls the virtuals in the frame order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    Scene* scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    // The class name without namespaces ("AudioMgr"); the name used by calls by name.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The scene calls a frame callback only on components whose class overrides it (see FrameCallbacksOf).
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    // Runs the routine at once up to its first wait; it ends with this component or when its object is deactivated.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Type checks of the frame's walks without dynamic_cast: each engine type says what it is. A class
    // that implements PointerHandler next to Component must override AsPointerHandler.
    virtual Transform* AsTransform() { return nullptr; }
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual Selectable* AsSelectable() { return nullptr; }
    virtual PointerHandler* AsPointerHandler() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }
    virtual Drawable* AsDrawable() { return nullptr; }

    bool started() const { return started_; }
    // A class that says false is left out of every frame callback, even one a base class overrides.
    virtual bool WantsFrameCallbacks() const { return true; }

    // The frame callbacks, as bits of a mask.
    enum FrameCallback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8 };
    // OnEnable has run and OnDisable has not since.
    bool enableNotified() const { return enableCalled_; }
    // Leaves the component out of some of its frame callbacks (a FrameCallback mask) while it stays
    // enabled, or takes it back at its place. Not a change of the object tree.
    void PauseFrameCallbacks(uint8_t mask, bool paused);
    bool frameCallbacksPaused(uint8_t mask) const { return (paused_ & mask) != 0; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;     // OnDestroy ran
    uint8_t callbacks_ = 0;  // FrameCallback bits the scene calls
    uint8_t listed_ = 0;     // FrameCallback bits whose list holds this component
    uint8_t paused_ = 0;     // FrameCallback bits left out while enabled
    uint64_t order_ = 0;     // creation order in its scene: the order of the callback lists
};

namespace detail {
template <class Declared>
constexpr bool DeclaredBelowComponent() {
    return !std::is_same_v<Declared, void (Component::*)()>;
}
}  // namespace detail

// The frame callbacks T (or a base between T and Component) declares, found at compile time: a class
// that declares one names it with its own member type; one that does not, with Component's. A callback
// declared non-public cannot be named from here, which also means it is declared.
template <class T>
constexpr uint8_t FrameCallbacksOf() {
    using C = Component;
    uint8_t mask = 0;
    if constexpr (!requires { &T::FixedUpdate; }) mask |= C::kFixedUpdate;
    else if constexpr (detail::DeclaredBelowComponent<decltype(&T::FixedUpdate)>()) mask |= C::kFixedUpdate;
    if constexpr (!requires { &T::Update; }) mask |= C::kUpdate;
    else if constexpr (detail::DeclaredBelowComponent<decltype(&T::Update)>()) mask |= C::kUpdate;
    if constexpr (!requires { &T::LateUpdate; }) mask |= C::kLateUpdate;
    else if constexpr (detail::DeclaredBelowComponent<decltype(&T::LateUpdate)>()) mask |= C::kLateUpdate;
    if constexpr (!requires { &T::OnGUI; }) mask |= C::kOnGUI;
    else if constexpr (detail::DeclaredBelowComponent<decltype(&T::OnGUI)>()) mask |= C::kOnGUI;
    return mask;
}

}  // namespace engine

#include "engine/core/GameObject.hpp"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return go_->GetComponentInParent<T>();
}
}  // namespace engine
