#include "menus/SceneLoader.hpp"

#include "engine/core/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "menus/LoadingCaptions.hpp"

void SceneLoader::LoadScene(std::string_view sceneName) {
    m_LoadSceneName = std::string(sceneName);
    m_LoadSceneIndex = -1;
    engine::SceneManager::LoadScene(kLoadingScene);
}

void SceneLoader::LoadScene(int sceneIndex) {
    m_LoadSceneIndex = sceneIndex;
    m_LoadSceneName.reset();
    engine::SceneManager::LoadScene(sceneIndex);
}

void SceneLoader::ResetRequest() {
    m_LoadSceneName.reset();
    m_LoadSceneIndex = -1;
}

void SceneLoader::Awake() { m_LoadingCaptions = LoadingCaptions::Make(); }

void SceneLoader::Start() {
    SetProgress(0);
    if (engine::App* app = engine::App::Current()) app->platform().ReleaseUnusedAssets();
    caption_ = LoadingCaptions::Pick(m_LoadingCaptions);
    if (engine::Label* text = m_LoadingText.Get()) text->SetText(caption_);

    if (m_LoadSceneName) {
        StartRoutine(LoadSequence(*m_LoadSceneName, -1));
    } else if (m_LoadSceneIndex >= 0) {
        StartRoutine(LoadSequence({}, m_LoadSceneIndex));
    } else {
        m_LoadSceneName = std::string(kDefaultScene);
        StartRoutine(LoadSequence(*m_LoadSceneName, -1));
    }
}

engine::Routine SceneLoader::LoadSequence(std::string name, int index) {
    m_isLoading = true;
    operation = name.empty() ? engine::SceneManager::LoadSceneAsync(index) : engine::SceneManager::LoadSceneAsync(name);
    if (!operation) {
        // The scene manager has logged why; stay on the loading screen rather than loop.
        m_isLoading = false;
        co_return;
    }
    // Polled frame by frame: the scene change that ends the load also ends this routine.
    while (operation && !operation->isDone) co_await engine::NextFrame();
}

void SceneLoader::Update() {
    if (m_isLoading && operation) SetProgress(operation->progress);
}

void SceneLoader::SetProgress(float p) {
    if (engine::Image* circle = uiSprite_loadingCircle.Get()) circle->SetFillAmount(p);
    if (engine::ProgressBar* bar = uiSlider_loadingBar.Get()) bar->SetValue(p);
}

float SceneLoader::shownProgress() const {
    if (engine::ProgressBar* bar = uiSlider_loadingBar.Get()) return bar->value();
    if (engine::Image* circle = uiSprite_loadingCircle.Get()) return circle->fillAmount;
    return 0;
}
