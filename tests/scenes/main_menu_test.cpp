#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/BuildList.hpp"
#include "support/TestApp.hpp"

namespace {
glm::vec2 Centre(engine::GameObject* go) {
    engine::ScreenRect r = static_cast<engine::RectTransform*>(go->transform())->GetScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}
}  // namespace

TEST(MainMenuPanel, PlayStartsTheGameAndNoSavedGameMeansNoResumeButton) {
    test::TestApp app;
    app.LoadBuildList(MakeBuildList(), 0);
    app.Step(2);
    EXPECT_EQ(engine::GameObject::Find("LoadButton"), nullptr);
    engine::GameObject* play = engine::GameObject::Find("PlayButton");
    ASSERT_NE(play, nullptr);
    app.TapScreen(Centre(play));
    app.Step(3);
    EXPECT_EQ(app.scene().name(), "Scene1");
}
