/*
 * Keeps the build list and the one active scene, and switches between scenes. LoadScene and
 * LoadSceneAsync only record a request, so the caller's scene lives on until ApplyPendingChange
 * acts on it through LoadNow. An async request goes first: while one is held, a plain request
 * waits. Everything is kept in one static SmState, reached through St.
 */
#include "engine/core/SceneManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
namespace {
struct SmState {
    std::vector<SceneManager::Entry> list;
    std::unique_ptr<Scene> active;
    // -1 means no request. A later LoadScene overwrites an earlier one.
    int pending = -1;
    std::shared_ptr<AsyncOperation> async;
    int asyncIndex = -1;
    Event<Scene&> loaded;
};
// Built on first use, so a call made while other statics are being initialised finds it ready.
SmState& St() {
    static SmState s;
    return s;
}
}  // namespace

void SceneManager::SetBuildList(std::vector<Entry> list) { St().list = std::move(list); }
const std::vector<SceneManager::Entry>& SceneManager::BuildList() { return St().list; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(St().list.size()); }

int SceneManager::BuildIndexOf(std::string_view name) {
    auto& l = St().list;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::Request(int index, const char* what) {
    if (index < 0 || index >= sceneCountInBuildSettings()) {
        Log::Errorf("{}: scene index {} is not in the build list ({} scenes); staying in the current scene", what,
                    index, sceneCountInBuildSettings());
        return false;
    }
    return true;
}

void SceneManager::LoadScene(int buildIndex) {
    if (Request(buildIndex, "LoadScene")) St().pending = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    int i = BuildIndexOf(name);
    if (i < 0) {
        Log::Errorf("LoadScene: no scene named '{}' in the build list; staying in the current scene", name);
        return;
    }
    St().pending = i;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    // A bad index gives null instead of an operation, so callers must check the result.
    if (!Request(buildIndex, "LoadSceneAsync")) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    St().async = op;
    St().asyncIndex = buildIndex;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int i = BuildIndexOf(name);
    if (i < 0) {
        Log::Errorf("LoadSceneAsync: no scene named '{}' in the build list; staying in the current scene", name);
        return nullptr;
    }
    return LoadSceneAsync(i);
}

Scene* SceneManager::GetActiveScene() { return St().active.get(); }
bool SceneManager::HasPendingChange() { return St().pending >= 0 || St().async != nullptr; }
Event<Scene&>& SceneManager::sceneLoaded() { return St().loaded; }

bool SceneManager::LoadNow(int buildIndex) {
    auto& s = St();
    // Checked before the teardown, so a bad index leaves the current scene running.
    if (!Request(buildIndex, "LoadScene")) return false;
    if (s.active) {
        s.active->Unload();
        s.active.reset();
    }
    auto& entry = s.list[static_cast<size_t>(buildIndex)];
    // Made active before it is built, so the builder and the Awake hooks can reach it through
    // GetActiveScene.
    s.active = std::make_unique<Scene>(entry.name, buildIndex);
    {
        // The inner block ends this scope before the event below, which is when the waiting Awakes
        // run.
        Scene::BuildScope scope(*s.active);
        try {
            if (entry.build) entry.build(*s.active);
        } catch (const std::exception& e) {
            // The scene stays active with whatever was built before the throw, and loaded is still
            // raised.
            Log::Errorf("building scene '{}' failed: {}", entry.name, e.what());
        }
    }
    s.loaded.Invoke(*s.active);
    return true;
}

void SceneManager::ApplyPendingChange() {
    auto& s = St();
    if (s.async) {
        // Progress over a few frames; held at 0.9 while activation is not allowed.
        auto op = s.async;
        // Progress goes 0.3, 0.6, 0.9, so the switch comes on the third call at the earliest.
        op->progress = std::min(0.9f, op->progress + 0.3f);
        if (op->progress >= 0.9f && op->allowSceneActivation) {
            int idx = s.asyncIndex;
            // Cleared before LoadNow, so a load requested by a hook during the switch is kept for
            // a later call. A plain request queued earlier is dropped.
            s.async.reset();
            s.asyncIndex = -1;
            s.pending = -1;
            LoadNow(idx);
            op->progress = 1.0f;
            op->isDone = true;
        }
        return;
    }
    if (s.pending >= 0) {
        int idx = s.pending;
        s.pending = -1;
        LoadNow(idx);
    }
}

void SceneManager::UnloadActive() {
    auto& s = St();
    if (s.active) {
        s.active->Unload();
        s.active.reset();
    }
    // Done after Unload, so requests made by teardown hooks are dropped as well.
    s.pending = -1;
    s.async.reset();
}

void SceneManager::Reset() {
    UnloadActive();
    St().list.clear();
    St().loaded.Clear();
}

}  // namespace engine
