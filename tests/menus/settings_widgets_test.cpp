// The small settings components: keys kept by toggles and sliders, the background chooser, the
// open-screen bits, the theme, the one-time graphics hint and the sprite sized to a widget.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/core/Scene.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Grid.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIFactory.hpp"
#include "menus/GameBgTexureSelect.hpp"
#include "menus/GetThemeButton.hpp"
#include "menus/GetThemeLabel.hpp"
#include "menus/NotifyGraphicsTweak.hpp"
#include "menus/OnSliderSetPrefsKey.hpp"
#include "menus/OnToggleSetPrefsKey.hpp"
#include "menus/ResizeSpriteToWidget.hpp"
#include "menus/SetGameBgTexture.hpp"
#include "menus/SetUIActiveScreen.hpp"
#include "menus/UITheme.hpp"
#include "notify/UINotificationMgr.hpp"
#include "persistence/D.hpp"
#include "scenes/NotificationWidgets.hpp"
#include "support/TestApp.hpp"

using engine::UIFactory;

namespace {

// Counts calls made by name.
class Counter : public engine::Component {
public:
    // Stays at 0 unless the method is reached through its registered name, since the tests don't
    // call Bump directly.
    int calls = 0;
    void Bump() { ++calls; }
    // Makes the class and method known by text, which is how OnSliderSetPrefsKey is told what to
    // call. Both strings must match the ones the slider test sets.
    void Awake() override { engine::MethodRegistry::Register<Counter>("Counter", "Bump", &Counter::Bump); }
};

// Makes a new canvas on each call, so a test that wants several widgets on one canvas keeps the
// returned root.
engine::Transform* CanvasRoot(engine::Scene& s) { return UIFactory::CreateCanvas(s, "Canvas")->transform(); }

TEST(PrefsToggle, HdrShowsOffOnAFreshStoreAndStoresTrueWhenSwitched) {
    test::TestApp app;
    engine::Toggle* toggle = nullptr;
    app.Load([&](engine::Scene& s) {
        s.CreateGameObject("D")->AddComponent<D>();
        toggle = UIFactory::CreateToggle(s, CanvasRoot(s), "HDR");
        toggle->SetIsOnWithoutNotify(true);  // the scene's value; the stored one wins
        // The key is assigned after AddComponent has returned, so the component must not read it
        // before then.
        toggle->gameObject()->AddComponent<OnToggleSetPrefsKey>()->prefsKeyToSet = "KEY_IsHDREnabled";
    });
    app.Step(1);
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(true);
    // The value is kept as the text of a boolean, and switching back must write "False", not
    // remove the key.
    EXPECT_EQ(app.store().GetString("KEY_IsHDREnabled"), "True");
    toggle->SetIsOn(false);
    EXPECT_EQ(app.store().GetString("KEY_IsHDREnabled"), "False");
}

TEST(PrefsToggle, AKeyWithoutABooleanKeepsTheScenesValue) {
    test::TestApp app;
    // A key that exists but can't be read as a boolean: the toggle keeps the scene's true, and the
    // log says why.
    app.store().SetString("KEY_Odd", "maybe");
    engine::Toggle* toggle = nullptr;
    app.Load([&](engine::Scene& s) {
        toggle = UIFactory::CreateToggle(s, CanvasRoot(s), "Odd");
        toggle->SetIsOnWithoutNotify(true);
        toggle->gameObject()->AddComponent<OnToggleSetPrefsKey>()->prefsKeyToSet = "KEY_Odd";
        // An object without a Toggle must lead to a warning, and the rest of the scene must go on
        // working.
        s.CreateGameObject("Bare")->AddComponent<OnToggleSetPrefsKey>();
    });
    app.Step(1);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(app.log().Contains("Can't parse input string to boolean!"));
    EXPECT_TRUE(app.log().Contains("WARNING: no Toggle component found"));
}

TEST(PrefsSlider, ANeverWrittenKeyKeepsTheSceneValueButChangesAreStoredAndCallTheOperation) {
    test::TestApp app;
    engine::Slider* slider = nullptr;
    Counter* counter = nullptr;
    OnSliderSetPrefsKey* keep = nullptr;
    app.Load([&](engine::Scene& s) {
        engine::GameObject* target = s.CreateGameObject("Target");
        counter = target->AddComponent<Counter>();
        slider = UIFactory::CreateSlider(s, CanvasRoot(s), "Sensitivity");
        // Set without notifying, so no change is reported while the scene is being built. As the
        // store has no such key, 0.3 must still be there after the start.
        slider->SetValueWithoutNotify(0.3f);
        keep = slider->gameObject()->AddComponent<OnSliderSetPrefsKey>();
        keep->prefsKeyToSet = "KEY_Sensitivity";
        // From here the operation is described by text: the component named Counter on refGO, and
        // its method Bump. It has to run once for each change of the slider.
        keep->invokeMethod = true;
        keep->refGO = engine::Ref<engine::GameObject>(target);
        keep->monoComponentName = "Counter";
        keep->methodName = "Bump";
    });
    app.Step(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_TRUE(app.log().Contains("WARNING: Prefs Key is not defined!"));
    slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(app.store().GetFloat("KEY_Sensitivity"), 0.8f);
    EXPECT_EQ(counter->calls, 1);
    // A name that isn't registered. The change must still be stored, while the call is dropped
    // with a log entry and the count stays at 1.
    keep->methodName = "Bmup";
    slider->SetValue(0.6f);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_TRUE(app.log().Contains("Method is null!"));
    EXPECT_FLOAT_EQ(app.store().GetFloat("KEY_Sensitivity"), 0.6f);
}

TEST(PrefsSlider, AStoredKeySetsTheSliderAndAnEmptyKeyIsRefused) {
    test::TestApp app;
    app.store().SetFloat("KEY_Sensitivity", 0.25f);
    engine::Slider* slider = nullptr;
    app.Load([&](engine::Scene& s) {
        engine::Transform* root = CanvasRoot(s);
        slider = UIFactory::CreateSlider(s, root, "Stored");
        slider->gameObject()->AddComponent<OnSliderSetPrefsKey>()->prefsKeyToSet = "KEY_Sensitivity";
        // Has no prefsKeyToSet, so it must be refused with a warning while the slider beside it
        // still takes its stored 0.25.
        UIFactory::CreateSlider(s, root, "NoKey")->gameObject()->AddComponent<OnSliderSetPrefsKey>();
    });
    app.Step(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_TRUE(app.log().Contains("WARNING: Prefs Key is Null Or Empty"));
}

// Builds one button for the chooser's template. The frame is the button's own graphic, and its
// colour is what the tests read as the mark; the child must be called Picture, because they look
// it up by that name.
engine::GameObject* ChoiceButton(engine::Scene& s) {
    engine::Image* frame = UIFactory::CreateImage(s, nullptr, "Choice", engine::Color::Black(), {80, 120});
    UIFactory::CreateImage(s, frame->transform(), "Picture", engine::Color::White(), {70, 110});
    frame->gameObject()->AddComponent<engine::Button>()->targetGraphic = frame;
    return frame->gameObject();
}

// A plain struct instead of a fixture, so that a test can make a new one for each case in a loop.
// Load is separate from construction to let a test write the stored index first.
struct Chooser {
    test::TestApp app;
    GameBgTexureSelect* chooser = nullptr;
    engine::SpriteRenderer* background = nullptr;
    void Load() {
        app.Load([&](engine::Scene& s) {
            engine::GameObject* bg = s.CreateGameObject("Bg");
            // The background object carries the tag as well as the applier, while the chooser gets
            // the applier through a direct reference below.
            bg->SetTag(SetGameBgTexture::kTag);
            background = bg->AddComponent<engine::SpriteRenderer>();
            auto* applier = bg->AddComponent<SetGameBgTexture>();
            applier->GameBgTextures = {"bg/a.png", "bg/b.png", "bg/c.png"};
            engine::RectTransform* gridGo = UIFactory::CreateWidget(s, CanvasRoot(s), "Grid", {300, 120});
            auto* grid = gridGo->gameObject()->AddComponent<engine::Grid>();
            chooser = s.CreateGameObject("Chooser")->AddComponent<GameBgTexureSelect>();
            chooser->setGameBgTexture = engine::Ref<SetGameBgTexture>(applier);
            chooser->uiGrid_GameBgTexSelect = engine::Ref<engine::Grid>(grid);
            // The template is a name plus a function that builds a button. Each button made from
            // it ends in its index, as in Choice_2.
            chooser->buttonTemplate = engine::Template("Choice", ChoiceButton);
        });
        app.Step(1);
    }
};

TEST(BackgroundChooser, ThreePicturesGiveThreeButtonsAndTheThirdClickStoresAndShowsIt) {
    Chooser c;
    c.Load();
    // On a fresh store the missing key is logged, and the first picture is used.
    EXPECT_TRUE(c.app.log().Contains("Can't find key"));
    ASSERT_EQ(c.chooser->buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = c.chooser->buttons[static_cast<size_t>(i)].Get();
        EXPECT_EQ(b->gameObject()->name(), "Choice_" + std::to_string(i));
        auto* pic = b->transform()->Find("Picture")->gameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(pic->picture, std::vector<std::string>({"bg/a.png", "bg/b.png", "bg/c.png"})[static_cast<size_t>(i)]);
        // The picture in use (0 on a fresh store) is marked from the start.
        EXPECT_EQ(b->GetComponent<engine::Image>()->color(), i == 0 ? GameBgTexureSelect::kChosen : engine::Color::White());
    }
    EXPECT_EQ(c.background->picture, "bg/a.png");
    // One click has to do three things: store index 2, change the background at once, and move the
    // mark off the first button.
    c.chooser->buttons[2]->Click();
    EXPECT_EQ(c.app.store().GetInt("KEY_GameBgTextureIndex"), 2);
    EXPECT_EQ(c.background->picture, "bg/c.png");
    EXPECT_EQ(c.chooser->buttons[2]->GetComponent<engine::Image>()->color(), GameBgTexureSelect::kChosen);
    EXPECT_EQ(c.chooser->buttons[0]->GetComponent<engine::Image>()->color(), engine::Color::White());
}

// Only the picture in use is marked: when the chooser opens, and after each click.
TEST(BackgroundChooser, MarksThePictureInUseWhenItOpensAndOnlyThatOne) {
    // Returns the indexes of the marked buttons, so a mark left behind on an earlier choice shows
    // up as an extra entry.
    auto marked = [](const Chooser& c) {
        std::vector<int> out;
        for (size_t i = 0; i < c.chooser->buttons.size(); ++i)
            if (c.chooser->buttons[i]->GetComponent<engine::Image>()->color() == GameBgTexureSelect::kChosen)
                out.push_back(static_cast<int>(i));
        return out;
    };
    // stored is the index in the store before loading, clicks are the buttons pressed in order,
    // and marked is what must be marked at the end. With {0, {2, 1}, {1}} the mark goes from the
    // first picture to the third and then to the second, where it stays alone.
    struct Case {
        int stored;
        std::vector<int> clicks;
        std::vector<int> marked;
    };
    // Index 7 is outside the list: the first picture shows, so it is the one in use.
    for (const Case& k : std::vector<Case>{{1, {}, {1}}, {2, {0}, {0}}, {0, {2, 1}, {1}}, {7, {}, {0}}}) {
        SCOPED_TRACE(k.stored);
        Chooser c;
        c.app.store().SetInt("KEY_GameBgTextureIndex", k.stored);
        c.Load();
        for (int i : k.clicks) c.chooser->buttons[static_cast<size_t>(i)]->Click();
        EXPECT_EQ(marked(c), k.marked);
        // Closed and opened again: the same mark.
        c.chooser->gameObject()->SetActive(false);
        c.chooser->gameObject()->SetActive(true);
        EXPECT_EQ(marked(c), k.marked);
    }
}

TEST(BackgroundApplier, AStoredIndexOutsideTheListShowsPictureZeroAndKeepsTheChoice) {
    Chooser c;
    c.app.store().SetInt("KEY_GameBgTextureIndex", 7);
    c.Load();
    EXPECT_EQ(c.background->picture, "bg/a.png");
    // Falling back to the first picture must not overwrite the stored 7; it changes what is shown,
    // not what was chosen.
    EXPECT_EQ(c.app.store().GetInt("KEY_GameBgTextureIndex"), 7);
}

TEST(OpenScreens, AlertAndInGameBitsAreSetAndClearedIndependently) {
    test::TestApp app;
    engine::GameObject *alert = nullptr, *menu = nullptr;
    app.Load([&](engine::Scene& s) {
        alert = s.CreateGameObject("Alert");
        alert->AddComponent<SetUIActiveScreen>()->curUIActiveScreen = UIActiveScreen::AlertScreen;
        menu = s.CreateGameObject("Menu");
        menu->AddComponent<SetUIActiveScreen>()->curUIActiveScreen = UIActiveScreen::InGameScreen;
        s.CreateGameObject("Nothing")->AddComponent<SetUIActiveScreen>();
        // Both objects are switched off while the scene is built, so the test can open them
        // itself, one after the other.
        alert->SetActive(false);
        menu->SetActive(false);
    });
    // The mask is static and may hold bits from loading or from an earlier test, so it is emptied
    // before the first object opens.
    D::GameUIActiveScreen = UIActiveScreen::None;
    alert->SetActive(true);
    menu->SetActive(true);
    // Each screen adds its own bit with the other still set. Closing the alert must then take away
    // its own bit and leave the menu's.
    EXPECT_EQ(D::GameUIActiveScreen, UIActiveScreen::AlertScreen | UIActiveScreen::InGameScreen);
    alert->SetActive(false);
    EXPECT_EQ(D::GameUIActiveScreen, UIActiveScreen::InGameScreen);
    menu->SetActive(false);
    EXPECT_EQ(D::GameUIActiveScreen, UIActiveScreen::None);
}

TEST(Theme, ButtonsTakeTheThemeColoursAndLabelsItsFace) {
    test::TestApp app;
    engine::Button* themed = nullptr;
    engine::Label* label = nullptr;
    // A colour chosen for this test, so that the themed button can have it just by taking it from
    // the theme.
    const engine::Color hover{0.1f, 0.2f, 0.3f, 1};
    app.Load([&](engine::Scene& s) {
        engine::Transform* root = CanvasRoot(s);
        auto* theme = s.CreateGameObject("Theme")->AddComponent<UITheme>();
        // The theme holds references to a real button and a real label in the scene; the other
        // widgets copy their look from these.
        engine::Button* source = UIFactory::CreateButton(s, root, "ThemeButton", "");
        source->SetHoverColor(hover);
        engine::Label* face = UIFactory::CreateLabel(s, root, "ThemeLabel", "");
        face->SetFont("bold");
        face->SetColor(engine::Color::Black());
        theme->themeButton = engine::Ref<engine::Button>(source);
        theme->themeLabel = engine::Ref<engine::Label>(face);
        themed = UIFactory::CreateButton(s, root, "Themed", "Go");
        themed->gameObject()->AddComponent<GetThemeButton>();
        label = UIFactory::CreateLabel(s, root, "Text", "hi");
        label->gameObject()->AddComponent<GetThemeLabel>();
        // An object without a button must be reported in the log, not stop the scene from
        // starting.
        s.CreateGameObject("NoButton")->AddComponent<GetThemeButton>();
    });
    app.Step(1);
    EXPECT_EQ(themed->colors().hover, hover);
    EXPECT_EQ(label->font(), "bold");
    EXPECT_EQ(label->color(), engine::Color::White());  // colour only when asked
    EXPECT_TRUE(app.log().Contains("No button found"));
}

TEST(GraphicsHint, ShownOnTheFirstStartOnlyAlsoAfterTheSceneIsLoadedAgain) {
    test::TestApp app;
    // Set again on each build, so after the second load it points to the new scene's manager, not
    // the destroyed one.
    UINotificationMgr* alerts = nullptr;
    auto build = [&](engine::Scene& s) {
        alerts = BuildNotificationUI(s).mgr;
        s.CreateGameObject("Hint")->AddComponent<NotifyGraphicsTweak>();
    };
    app.Load(build, "Menu");
    app.Step(2);
    EXPECT_TRUE(alerts->userAlertMsg.IsOpen());
    EXPECT_EQ(alerts->userAlertMsg.label_AlertMsgText->text(), NotifyGraphicsTweak::kMessage);
    // The same builder runs in the same app, so the new scene is no different from the first. What
    // keeps the alert closed must therefore be remembered outside the scene.
    app.Load(build, "Menu");
    app.Step(2);
    EXPECT_FALSE(alerts->userAlertMsg.IsOpen());
}

TEST(SpriteSizing, FollowsTheTargetWithPaddingAndAbsoluteMultipliers) {
    test::TestApp app;
    engine::Image* sprite = nullptr;
    engine::RectTransform* target = nullptr;
    app.Load([&](engine::Scene& s) {
        engine::Transform* root = CanvasRoot(s);
        target = UIFactory::CreateWidget(s, root, "Target", {200, 50});
        sprite = UIFactory::CreateImage(s, root, "Sprite", engine::Color::White(), {10, 10});
        auto* fit = sprite->gameObject()->AddComponent<ResizeSpriteToWidget>();
        fit->targetWidget = engine::Ref<engine::RectTransform>(target);
        // The width follows the target and the sign of the multiplier is dropped: 200 * 1.5 + 10 =
        // 310. The height is switched off, so it keeps its own 10 and ignores the target's 50.
        fit->spriteWidth = {true, -1.5f, 10};
        fit->spriteHeight = {false, 1, 0};
    });
    app.Step(2);
    EXPECT_FLOAT_EQ(sprite->rectTransform()->sizeDelta().x, 310);
    EXPECT_FLOAT_EQ(sprite->rectTransform()->sizeDelta().y, 10);
    // The sprite must follow a later change too, not just the size at the start: 100 * 1.5 + 10 =
    // 160.
    target->SetSizeDelta({100, 50});
    app.Step(2);
    EXPECT_FLOAT_EQ(sprite->rectTransform()->sizeDelta().x, 160);
}

}  // namespace
