/*
 * Keeps a scene object's components and its active state, telling the scene of each attachment and
 * activation change. A change runs down the transform tree, with each object combining its own
 * flag with its parent's result. The static lookups go to the active scene and come back empty
 * without one.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TypeName.hpp"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}
GameObject::~GameObject() = default;

bool GameObject::IsDead(const Component* c) { return c->destroyed_; }

// The owner and callback mask are set before Register, since the scene receives the bare pointer
// there; components_ keeps ownership.
void GameObject::Attach(std::unique_ptr<Component> c, uint8_t callbacks) {
    Component* raw = c.get();
    raw->go_ = this;
    raw->callbacks_ = callbacks;
    components_.push_back(std::move(c));
    scene_->Register(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->NoteStructureChange();
    bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
    UpdateActiveInHierarchy(parentActive);
}

// With an inactive parent, SetActive(true) gives true && false, so activeInHierarchy_ stays false
// and the scene hears nothing.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        scene_->OnObjectActivationChanged(this, now);
    }
    for (Transform* child : transform_->children()) child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    // typeid gives the dynamic class, so a base class's name does not match.
    for (auto& c : components_)
        if (!c->destroyed_ && ShortTypeName(typeid(*c)) == typeName) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->Find(name) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace engine
