#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/TypeName.hpp"

// Base of the scene's manager components. I() finds the scene's T on first use and keeps a Ref to
// it; the Ref empties when its scene goes, so the next scene finds its own. A scene without one
// gets one on a new object, with a warning: callers never have to test for none while a scene runs.
template <class T>
class Singleton : public engine::Component {
public:
    static T* I() {
        if (T* kept = instance.Get()) return kept;
        const std::string kind = engine::ShortTypeName(typeid(T));
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene) {
            engine::Log::Errorf("An instance of {} is needed in the scene, but there is none.", kind);
            return nullptr;
        }
        T* found = scene->FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* go = scene->CreateGameObject("_" + kind + "-Singleton");
            found = go->AddComponent<T>();
            engine::Log::Warningf("An instance of {} not available in scene, creating new one.", kind);
        }
        if (!found) {
            engine::Log::Errorf("An instance of {} is needed in the scene, but there is none.", kind);
            return nullptr;
        }
        instance = engine::Ref<T>(found);
        return found;
    }

protected:
    static inline engine::Ref<T> instance;
};
