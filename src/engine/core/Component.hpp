#pragma once
#include <cstdint>
#include <string>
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
    // The empty callbacks note that the class does not override them (the scene stops calling them).
    virtual void Update() { notOverridden_ |= kUpdateBit; }
    virtual void LateUpdate() { notOverridden_ |= kLateUpdateBit; }
    virtual void FixedUpdate() { notOverridden_ |= kFixedUpdateBit; }
    virtual void OnGUI() { notOverridden_ |= kOnGUIBit; }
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
    // Engine parts with no per-frame work (transforms, bodies, colliders, plain drawables) say false, so the
    // frame skips them; a class derived from one of them that adds frame work must say true again.
    virtual bool WantsFrameCallbacks() const { return true; }
    // OnEnable has run and OnDisable has not since.
    bool enableNotified() const { return enableCalled_; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;     // OnDestroy ran
    static constexpr uint8_t kUpdateBit = 1, kLateUpdateBit = 2, kFixedUpdateBit = 4, kOnGUIBit = 8;
    uint8_t notOverridden_ = 0;  // frame callbacks whose base version ran
};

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
