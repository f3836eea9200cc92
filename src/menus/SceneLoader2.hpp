#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "menus/LoadingScreen.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The canvas twin of SceneLoader: both requests go through "LoadingScene", and with no request
// pending it loads build index 2. Its progress display is the fill of one image.
class SceneLoader2 : public LoadingScreen {
public:
    static constexpr std::string_view kLoadingScene = "LoadingScene";
    static constexpr int kDefaultIndex = 2;

    static inline std::optional<std::string> m_LoadSceneName;
    static inline int m_LoadSceneIndex = kDefaultIndex;

    static void LoadScene(std::string_view sceneName);
    static void LoadScene(int sceneIndex);
    static void ResetRequest();

    engine::Ref<engine::GameObject> m_LoadingGO;
    engine::Ref<engine::Image> m_LoadingImage;  // taken from m_LoadingGO on creation

    void Awake() override;
    void Start() override;

    float shownProgress() const;

protected:
    void SetProgress(float p) override;
};
