#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Image;
class Label;
struct AsyncOperation;
}  // namespace engine

// The canvas twin of SceneLoader: both requests go through "LoadingScene", and with no request
// pending it loads build index 2. Its progress display is the fill of one image.
class SceneLoader2 : public engine::Component {
public:
    static constexpr std::string_view kLoadingScene = "LoadingScene";
    static constexpr int kDefaultIndex = 2;

    static inline std::optional<std::string> m_LoadSceneName;
    static inline int m_LoadSceneIndex = kDefaultIndex;

    static void LoadScene(std::string_view sceneName);
    static void LoadScene(int sceneIndex);
    static void ResetRequest();

    engine::Ref<engine::Label> m_LoadingText;
    engine::Ref<engine::GameObject> m_LoadingGO;
    engine::Ref<engine::Image> m_LoadingImage;  // taken from m_LoadingGO on creation
    std::array<std::string, 4> m_LoadingCaptions;
    std::shared_ptr<engine::AsyncOperation> operation;
    bool m_isLoading = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    float shownProgress() const;
    const std::string& caption() const { return caption_; }

private:
    engine::Routine LoadSequence(std::string name, int index);
    std::string caption_;
};
