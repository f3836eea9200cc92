/*
 * Starts scene changes and shows their progress. A request by name is kept in static fields, which
 * outlive the scene switch, until the loading scene's instance passes it to BeginLoading in Start.
 */
#include "menus/SceneLoader.hpp"

#include "engine/core/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"

void SceneLoader::LoadScene(std::string_view sceneName) {
    // Name and index exclude each other: setting one puts the other back to its empty value, so an
    // older request cannot mix in.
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

void SceneLoader::Start() { BeginLoading(m_LoadSceneName, m_LoadSceneIndex); }

void SceneLoader::SetProgress(float p) {
    if (engine::Image* circle = uiSprite_loadingCircle.Get()) circle->SetFillAmount(p);
    if (engine::ProgressBar* bar = uiSlider_loadingBar.Get()) bar->SetValue(p);
}

// The bar wins when both displays are set; with neither the result is 0.
float SceneLoader::shownProgress() const {
    if (engine::ProgressBar* bar = uiSlider_loadingBar.Get()) return bar->value();
    if (engine::Image* circle = uiSprite_loadingCircle.Get()) return circle->fillAmount;
    return 0;
}
