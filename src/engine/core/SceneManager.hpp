#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

class Scene;

// Progress of a background scene load; the change happens at an end of frame once progress is complete.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// The build list and the loaded scene. Changes take effect at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    struct Entry {
        std::string name;
        Builder build;
    };

    static void SetBuildList(std::vector<Entry> list);
    static const std::vector<Entry>& BuildList();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(std::string_view name);

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool HasPendingChange();

    // Raised after a scene has been built and its objects awoken.
    static Event<Scene&>& sceneLoaded();

    // App side.
    static bool LoadNow(int buildIndex);  // tears down the current scene and builds the new one at once
    static void ApplyPendingChange();     // end of frame
    static void UnloadActive();           // teardown at exit
    static void Reset();                  // tests: forget the build list and the scene

private:
    static bool Request(int index, const char* what);
};

}  // namespace engine
