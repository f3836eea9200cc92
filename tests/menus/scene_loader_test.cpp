// Scene changes by index go straight to the scene; by name through the loading screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "menus/LoadingCaptions.hpp"
#include "menus/SceneLoader.hpp"
#include "menus/SceneLoader2.hpp"
#include "support/TestApp.hpp"

namespace {

// Small scenes in the build's places; "LoadingScene" carries the loader under test.
template <class Loader>
std::vector<engine::SceneManager::Entry> List() {
    // These scenes stay empty, because the tests just look at which scene is running.
    auto plain = [](engine::Scene&) {};
    auto loading = [](engine::Scene& s) {
        engine::GameObject* bar = s.CreateGameObject<engine::RectTransform>("Progress");
        auto* img = bar->AddComponent<engine::Image>();
        auto* text = s.CreateGameObject<engine::RectTransform>("Caption")->AddComponent<engine::Label>();
        auto* loader = s.CreateGameObject("Loader")->AddComponent<Loader>();
        loader->m_LoadingText = engine::Ref<engine::Label>(text);
        // The two loaders keep the bar in different fields, one as an Image and the other as a
        // GameObject. if constexpr leaves the other branch uninstantiated; with a plain if, the
        // missing member would not compile.
        if constexpr (std::is_same_v<Loader, SceneLoader>)
            loader->uiSprite_loadingCircle = engine::Ref<engine::Image>(img);
        else
            loader->m_LoadingGO = engine::Ref<engine::GameObject>(bar);
        img->fillAmount = 0.7f;  // the loader resets what the scene left
    };
    // The position is the scene's index: 1 is Scene1, 2 ClassicMainMenu, 3 Tutorial and 4
    // LoadingScene. The tests use these numbers, so a new scene belongs at the end.
    return {{"MainMenu", plain}, {"Scene1", plain}, {"ClassicMainMenu", plain},
            {"Tutorial", plain}, {"LoadingScene", loading}};
}

// Requests are kept in static members and outlive an app, so they are cleared before and after
// each test; a leftover would break the test that starts with no request.
struct LoaderTest : ::testing::Test {
    void SetUp() override {
        SceneLoader::ResetRequest();
        SceneLoader2::ResetRequest();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(LoaderTest, AnIndexGoesStraightToItsScene) {
    test::TestApp app;
    app.LoadBuildList(List<SceneLoader>(), 0);
    SceneLoader::LoadScene(3);
    app.Step(1);
    EXPECT_EQ(app.scene().name(), "Tutorial");
    EXPECT_EQ(SceneLoader::m_LoadSceneIndex, 3);
    // A load by index must leave the name unset.
    EXPECT_FALSE(SceneLoader::m_LoadSceneName);
}

TEST_F(LoaderTest, ANameShowsTheLoadingScreenWithACaptionAndRisingProgress) {
    test::TestApp app;
    app.LoadBuildList(List<SceneLoader>(), 0);
    SceneLoader::LoadScene("Scene1");
    app.Step(1);
    ASSERT_EQ(app.scene().name(), "LoadingScene");
    std::vector<float> seen;
    // The limit of 20 samples makes a load that never ends fail the test instead of hanging it.
    while (app.scene().name() == "LoadingScene" && seen.size() < 20) {
        app.Step(1);
        // The step may have finished the load, and the new scene has no loader to look at.
        if (app.scene().name() != "LoadingScene") break;
        auto* loader = app.scene().FindObjectOfType<SceneLoader>();
        ASSERT_NE(loader, nullptr);
        if (seen.empty()) {
            // The pick may differ from run to run, so the caption is checked against the whole
            // list rather than one text.
            const auto captions = LoadingCaptions::Make();
            EXPECT_NE(std::find(captions.begin(), captions.end(), loader->caption()), captions.end());
            EXPECT_FALSE(loader->caption().empty());
            EXPECT_EQ(engine::GameObject::Find("Caption")->GetComponent<engine::Label>()->text(), loader->caption());
        }
        seen.push_back(loader->shownProgress());
    }
    EXPECT_EQ(app.scene().name(), "Scene1");
    ASSERT_GE(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen.front(), 0.0f);
    // is_sorted also accepts equal neighbours, so the next check demands that progress really
    // rose.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.back(), seen.front());
    // The request stays: the loading screen again loads the same scene.
    EXPECT_EQ(SceneLoader::m_LoadSceneName, "Scene1");
    // Opens the loading screen without a new request, so reaching Scene1 again shows that the old
    // one is still used.
    engine::SceneManager::LoadScene("LoadingScene");
    EXPECT_TRUE(app.RunUntil([&] { return app.scene().name() == "Scene1"; }, 30));
}

TEST_F(LoaderTest, WithNoRequestTheOlderLoaderLoadsTheMainMenuAndTheNewerIndexTwo) {
    {
        test::TestApp app;
        // Index 4 starts in the loading screen itself, with no request made. The older loader must
        // also record the name it fell back to.
        app.LoadBuildList(List<SceneLoader>(), 4);
        EXPECT_TRUE(app.RunUntil([&] { return app.scene().name() == "MainMenu"; }, 30));
        EXPECT_EQ(SceneLoader::m_LoadSceneName, "MainMenu");
    }
    {
        test::TestApp app;
        app.LoadBuildList(List<SceneLoader2>(), 4);
        app.Step(1);
        auto* loader = app.scene().FindObjectOfType<SceneLoader2>();
        ASSERT_NE(loader, nullptr);
        EXPECT_FLOAT_EQ(loader->shownProgress(), 0.0f);
        EXPECT_TRUE(app.RunUntil([&] { return app.scene().name() == "ClassicMainMenu"; }, 30));
    }
}

TEST_F(LoaderTest, TheNewerLoaderGoesThroughTheLoadingScreenEvenByIndex) {
    test::TestApp app;
    app.LoadBuildList(List<SceneLoader2>(), 0);
    // One step after SceneLoader gets an index its target is already running; here the loading
    // screen must come first.
    SceneLoader2::LoadScene(1);
    app.Step(1);
    EXPECT_EQ(app.scene().name(), "LoadingScene");
    EXPECT_TRUE(app.RunUntil([&] { return app.scene().name() == "Scene1"; }, 30));
}

TEST(LoadingCaptions, EveryPlaceHoldsACaptionSoAPickNeverComesUpEmpty) {
    const auto captions = LoadingCaptions::Make();
    EXPECT_EQ(captions[0], "Turn off some Graphic features to improve performance.");
    EXPECT_EQ(captions[1], "You can tweak steering sensitivity in MAIN MENU -> OPTIONS.");
    EXPECT_EQ(captions[2], "Game Graphics settings are available in OPTIONS menu.");
    // A single pick could miss an empty place by luck, so it is repeated 200 times.
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(LoadingCaptions::Pick(captions).empty());
}

}  // namespace
