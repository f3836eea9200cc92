#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class Component;
class Transform;
class Scene;
class Canvas;
class Graphic;
class Selectable;
template <class T>
constexpr uint8_t FrameCallbacksOf();

// A scene object: name, tag, active flag, a transform and its components. Owned by its scene.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Runs Awake at once (or when the scene build in progress ends), then OnEnable if active.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), FrameCallbacksOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = Cast<T>(c.get()); t && !IsDead(c.get())) return t;
        return nullptr;
    }
    // The engine types the frame's walks look for answer through their accessors, without dynamic_cast.
    template <class T, class C>
    static T* Cast(C* c) {
        if constexpr (std::is_same_v<T, Canvas>) return c->AsCanvas();
        else if constexpr (std::is_same_v<T, Graphic>) return c->AsGraphic();
        else if constexpr (std::is_same_v<T, Selectable>) return c->AsSelectable();
        else return dynamic_cast<T*>(c);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDead(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // By class name without namespaces, e.g. "AudioMgr".
    Component* GetComponentByName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects of the active scene, by name ("a/b" walks children).
    static GameObject* Find(std::string_view name);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene* scene, std::string name);
    // callbacks: the frame callbacks the component's class overrides (FrameCallbacksOf).
    void Attach(std::unique_ptr<Component> c, uint8_t callbacks);
    static bool IsDead(const Component* c);
    void UpdateActiveInHierarchy(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/Transform.hpp"
