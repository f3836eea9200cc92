#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Label;
class ProgressBar;
struct AsyncOperation;
}  // namespace engine

// Scene changes: by index straight to the scene, by name through "LoadingScene", where this
// component shows a caption and the progress of the background load of the recorded request.
// The request stays recorded after loading, so a later visit to the loading screen loads it again.
class SceneLoader : public engine::Component {
public:
    static constexpr std::string_view kLoadingScene = "LoadingScene";
    static constexpr std::string_view kDefaultScene = "MainMenu";

    static inline std::optional<std::string> m_LoadSceneName;
    static inline int m_LoadSceneIndex = -1;

    static void LoadScene(std::string_view sceneName);
    static void LoadScene(int sceneIndex);
    // Back to the initial request (tests).
    static void ResetRequest();

    engine::Ref<engine::Label> m_LoadingText;
    engine::Ref<engine::ProgressBar> uiSlider_loadingBar;
    engine::Ref<engine::Image> uiSprite_loadingCircle;
    std::array<std::string, 4> m_LoadingCaptions;
    std::shared_ptr<engine::AsyncOperation> operation;
    bool m_isLoading = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // What the display shows now (the bar's value).
    float shownProgress() const;
    const std::string& caption() const { return caption_; }

private:
    void SetProgress(float p);
    engine::Routine LoadSequence(std::string name, int index);
    std::string caption_;
};
