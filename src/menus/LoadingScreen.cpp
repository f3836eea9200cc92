#include "menus/LoadingScreen.hpp"

#include "engine/app/App.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Label.hpp"
#include "menus/LoadingCaptions.hpp"

void LoadingScreen::Awake() { m_LoadingCaptions = LoadingCaptions::Make(); }

void LoadingScreen::BeginLoading(std::optional<std::string>& name, int index) {
    SetProgress(0);
    if (engine::App* app = engine::App::Current()) app->platform().ReleaseUnusedAssets();
    caption_ = LoadingCaptions::Pick(m_LoadingCaptions);
    if (engine::Label* text = m_LoadingText.Get()) text->SetText(caption_);

    if (name) {
        StartRoutine(LoadSequence(*name, -1));
    } else if (index >= 0) {
        StartRoutine(LoadSequence({}, index));
    } else {
        name = "MainMenu";
        StartRoutine(LoadSequence(*name, -1));
    }
}

engine::Routine LoadingScreen::LoadSequence(std::string name, int index) {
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

void LoadingScreen::Update() {
    if (m_isLoading && operation) SetProgress(operation->progress);
}
