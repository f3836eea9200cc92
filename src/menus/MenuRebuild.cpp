/*
 * Carries one request across a reload of the active scene in a static field, which outlives the
 * scene's objects. Request fills it and loads the scene; the new menu's Start empties it through
 * TakeReopenSettings, opens its settings and then calls Refocus.
 */
#include "menus/MenuRebuild.hpp"

#include "audio/AudioMgr.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"

void MenuRebuild::Request() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return;
    engine::EventSystem* es = engine::EventSystem::current();
    engine::Selectable* focused = es ? es->focused() : nullptr;
    // Keeps the widget's name, not its pointer, since the widget goes with the old scene.
    pending_ = Request_{scene->buildIndex(), focused ? focused->name() : std::string()};
    AudioMgr::CarryMusicToNextScene();
    engine::SceneManager::LoadScene(scene->buildIndex());
}

bool MenuRebuild::Pending() { return pending_.has_value(); }

std::optional<std::string> MenuRebuild::TakeReopenSettings() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!pending_ || !scene || scene->buildIndex() != pending_->scene) {
        pending_.reset();  // another scene came in between: nothing to reopen
        return std::nullopt;
    }
    // The name is moved out first, because reset destroys the string.
    std::string focus = std::move(pending_->focus);
    pending_.reset();
    return focus;
}

void MenuRebuild::Refocus(const std::string& name, engine::GameObject* opener) {
    engine::EventSystem* es = engine::EventSystem::current();
    engine::GameObject* go = name.empty() ? nullptr : engine::GameObject::Find(name);
    auto* target = go ? go->GetComponent<engine::Selectable>() : nullptr;
    if (!es || !target) return;
    // The opener must get the focus before the target, or the focus would end on the opener.
    if (auto* back = opener ? opener->GetComponent<engine::Selectable>() : nullptr) es->SetFocus(back);
    es->SetFocus(target, true);
}
