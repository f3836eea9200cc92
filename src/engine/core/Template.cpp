/*
 * Builds objects from a template's stored function in the active scene, and passes the free
 * Destroy calls on to the target's own scene. Both Instantiate forms keep a BuildScope open until
 * the parent is set, so Awake already sees it. They return null if there is no active scene or the
 * build gives nothing.
 */
#include "engine/core/Template.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

GameObject* Template::Build(Scene& scene) const {
    if (!build_) {
        Log::Errorf("Instantiate: template '{}' is empty", name_);
        return nullptr;
    }
    return build_(scene);
}

GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation, Transform* parent,
                        bool keepWorldPosition) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    GameObject* go = nullptr;
    {
        Scene::BuildScope scope(*scene);
        go = t.Build(*scene);
        if (!go) return nullptr;
        Transform* tr = go->transform();
        if (parent) tr->SetParent(parent, false);
        // Under an unrotated, unscaled parent at x = 5, position x = 1 ends at world x = 1 with
        // keepWorldPosition and at 6 without.
        if (keepWorldPosition || !parent) {
            tr->SetPosition(position);
            tr->SetRotation(rotation);
        } else {
            tr->SetLocalPosition(position);
            tr->SetLocalRotation(rotation);
        }
    }
    return go;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    Scene::BuildScope scope(*scene);
    GameObject* go = t.Build(*scene);
    if (go && parent) go->transform()->SetParent(parent, false);
    return go;
}

void Destroy(GameObject* go, double delay) {
    if (go && go->scene()) go->scene()->Destroy(go, delay);
}

void Destroy(Component* c, double delay) {
    if (c && c->scene()) c->scene()->Destroy(c, delay);
}

}  // namespace engine
