#include "menus/SceneLoader2.hpp"

#include "engine/core/App.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "menus/LoadingCaptions.hpp"

void SceneLoader2::LoadScene(std::string_view sceneName) {
    m_LoadSceneName = std::string(sceneName);
    m_LoadSceneIndex = -1;
    engine::SceneManager::LoadScene(kLoadingScene);
}

void SceneLoader2::LoadScene(int sceneIndex) {
    m_LoadSceneIndex = sceneIndex;
    m_LoadSceneName.reset();
    engine::SceneManager::LoadScene(kLoadingScene);
}

void SceneLoader2::ResetRequest() {
    m_LoadSceneName.reset();
    m_LoadSceneIndex = kDefaultIndex;
}

void SceneLoader2::Awake() {
    m_LoadingCaptions = LoadingCaptions::Make();
    if (engine::GameObject* go = m_LoadingGO.Get()) m_LoadingImage = engine::Ref<engine::Image>(go->GetComponent<engine::Image>());
}

void SceneLoader2::Start() {
    if (!m_LoadingImage)
        if (engine::GameObject* go = m_LoadingGO.Get()) m_LoadingImage = engine::Ref<engine::Image>(go->GetComponent<engine::Image>());
    if (engine::Image* img = m_LoadingImage.Get()) img->SetFillAmount(0);
    if (engine::App* app = engine::App::Current()) app->platform().ReleaseUnusedAssets();
    caption_ = LoadingCaptions::Pick(m_LoadingCaptions);
    if (engine::Label* text = m_LoadingText.Get()) text->SetText(caption_);

    if (m_LoadSceneName) {
        StartRoutine(LoadSequence(*m_LoadSceneName, -1));
    } else if (m_LoadSceneIndex >= 0) {
        StartRoutine(LoadSequence({}, m_LoadSceneIndex));
    } else {
        m_LoadSceneName = "MainMenu";
        StartRoutine(LoadSequence(*m_LoadSceneName, -1));
    }
}

engine::Routine SceneLoader2::LoadSequence(std::string name, int index) {
    m_isLoading = true;
    operation = name.empty() ? engine::SceneManager::LoadSceneAsync(index) : engine::SceneManager::LoadSceneAsync(name);
    if (!operation) {
        m_isLoading = false;
        co_return;
    }
    // Polled frame by frame: the scene change that ends the load also ends this routine.
    while (operation && !operation->isDone) co_await engine::NextFrame();
}

void SceneLoader2::Update() {
    if (m_isLoading && operation)
        if (engine::Image* img = m_LoadingImage.Get()) img->SetFillAmount(operation->progress);
}

float SceneLoader2::shownProgress() const {
    engine::Image* img = m_LoadingImage.Get();
    return img ? img->fillAmount : 0;
}
