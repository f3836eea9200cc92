/*
 * Carries a scene request across the switch to the loading scene in static fields, then begins the
 * load in Start and shows its progress as the fill of one image. Requests by name and by index
 * take the same route.
 */
#include "menus/SceneLoader2.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Image.hpp"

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
    // The default index 2, not -1, so that a loading screen opened without a request still has a
    // scene to load.
    m_LoadSceneIndex = kDefaultIndex;
}

void SceneLoader2::Awake() {
    LoadingScreen::Awake();
    if (engine::GameObject* go = m_LoadingGO.Get()) m_LoadingImage = engine::Ref<engine::Image>(go->GetComponent<engine::Image>());
}

void SceneLoader2::Start() {
    // A second try, for a loading object that was assigned after Awake. Without an image the load
    // still begins, only its progress is not shown.
    if (!m_LoadingImage)
        if (engine::GameObject* go = m_LoadingGO.Get()) m_LoadingImage = engine::Ref<engine::Image>(go->GetComponent<engine::Image>());
    BeginLoading(m_LoadSceneName, m_LoadSceneIndex);
}

void SceneLoader2::SetProgress(float p) {
    if (engine::Image* img = m_LoadingImage.Get()) img->SetFillAmount(p);
}

float SceneLoader2::shownProgress() const {
    engine::Image* img = m_LoadingImage.Get();
    return img ? img->fillAmount : 0;
}
