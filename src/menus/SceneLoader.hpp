#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "menus/LoadingScreen.hpp"

namespace engine {
class Image;
class ProgressBar;
}  // namespace engine

// Scene changes: by index straight to the scene, by name through "LoadingScene", where this
// component shows a caption and the progress of the background load of the recorded request.
// The request stays recorded after loading, so a later visit to the loading screen loads it again.
class SceneLoader : public LoadingScreen {
public:
    static constexpr std::string_view kLoadingScene = "LoadingScene";

    static inline std::optional<std::string> m_LoadSceneName;
    static inline int m_LoadSceneIndex = -1;

    static void LoadScene(std::string_view sceneName);
    static void LoadScene(int sceneIndex);
    // Back to the initial request (tests).
    static void ResetRequest();

    engine::Ref<engine::ProgressBar> uiSlider_loadingBar;
    engine::Ref<engine::Image> uiSprite_loadingCircle;

    void Start() override;

    // What the display shows now (the bar's value).
    float shownProgress() const;

protected:
    void SetProgress(float p) override;
};
