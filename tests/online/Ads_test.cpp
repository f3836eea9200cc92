/*
 * Runs the advert facade, the house interstitial card and the adapters inside a test app,
 * advancing frames and unscaled time by hand. The fixture sets a load delay and registers the card
 * builder; LoadGameScene then builds a scene, calls InitAds and RequestInterstitial, and hands
 * back the facade. A test moves the clock short of or past the delay, calls ShowInterstitial, and
 * compares its result with what the card shows. Settings, the card builder and the adapter pointer
 * are shared statics, so the order of setup, scene load and request matters.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "settings/Settings.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/RectTransform.hpp"
#include "online/AdFactory.hpp"
#include "online/AdManager.hpp"
#include "online/AdMediation.hpp"
#include "online/HouseInterstitialCard.hpp"
#include "online/IronSourceAd.hpp"
#include "online/QuorvanAd.hpp"
#include "online/SocialPlugin.hpp"
#include "online/StartAppAdMonetization.hpp"
#include "online/kAdmobPlugin.hpp"
#include "scenes/AdWidgets.hpp"
#include "support/TestApp.hpp"

namespace {

// RequestInterstitial takes a shared listener; the tests watch the card itself, so the callback
// has nothing to do.
class NoOpClose : public IAdCloseListener {
public:
    void OnAdClosed() override {}
};

class AdsTest : public ::testing::Test {
protected:
    // The card is built on first show by the builder the scenes register.
    void SetUp() override {
        // The waits in the tests are measured against these two seconds: 1.5 falls short, 2.1 and
        // 3 go past.
        Settings::I().Set("ads.house_interstitial_load_delay", 2.0);
        AdMediation::SetCardFactory(BuildHouseInterstitialCard);
    }
    void TearDown() override {
        // Settings outlive the fixture, so an interstitial switched off in one test would stay off
        // in the next.
        Settings::I().Reset();
        AdMediation::SetCardFactory(nullptr);
    }

    // A game scene's share of the advert calls: the facade, InitAds on creation, a request on start.
    AdManager* LoadGameScene(bool withFacade = true) {
        // withFacade is captured by value; when it is false the scene holds only the player and
        // Instance() below gives null.
        app.Load([withFacade](engine::Scene& s) {
            s.CreateGameObject("Player");
            if (withFacade) s.CreateGameObject("Ads")->AddComponent<AdManager>();
        });
        AdManager* ads = AdManager::Instance();
        // Without a facade both calls are skipped and the caller gets null, which the instance
        // test relies on.
        if (ads) {
            ads->InitAds();
            ads->RequestInterstitial(std::make_shared<NoOpClose>());
        }
        app.Step();
        return ads;
    }
    // Null until a card has been built in the current scene, so CardShowing tests the pointer
    // before asking it.
    HouseInterstitialCard* Card() { return app.scene().FindObjectOfType<HouseInterstitialCard>(true); }
    bool CardShowing() { return Card() && Card()->IsShowing(); }

    // GoogleTest builds a new fixture for each test, so each one starts with its own app.
    test::TestApp app;
};

}  // namespace

TEST_F(AdsTest, LossBeforeTheInterstitialHasLoadedShowsNone) {
    AdManager* ads = LoadGameScene();
    app.RunForUnscaled(1.5);
    // 1.5 s is less than the 2.0 s delay, so the call is refused; the log lines below show that
    // init, request and show were still reached.
    EXPECT_FALSE(ads->ShowInterstitial());
    EXPECT_FALSE(CardShowing());
    EXPECT_TRUE(app.log().Contains("Ad Init"));
    EXPECT_TRUE(app.log().Contains("RequestInterstitial"));
    EXPECT_TRUE(app.log().Contains("ShowInterstitial"));
}

TEST_F(AdsTest, AtMostOneInterstitialPerSceneLoadAndClosingHidesIt) {
    AdManager* ads = LoadGameScene();
    app.RunForUnscaled(2.1);  // loads in real time, so it is ready even while the game is paused
    EXPECT_TRUE(ads->ShowInterstitial());
    ASSERT_TRUE(CardShowing());
    // Refused while the first card is still up. The ten seconds that follow are five load delays,
    // so the later refusal shows that waiting alone does not bring a second interstitial in this
    // scene.
    EXPECT_FALSE(ads->ShowInterstitial());  // a second loss in the same scene load
    app.RunForUnscaled(10);
    EXPECT_FALSE(ads->ShowInterstitial());
    EXPECT_EQ(Card()->timesShown(), 1);

    // The card takes every tap: one beside the button leaves it up, one on the button closes it.
    auto* close = app.scene().Find("HouseInterstitial/CloseButton");
    ASSERT_NE(close, nullptr);
    // The cast is unchecked, so the close button has to be a UI object whose transform is a
    // RectTransform.
    engine::ScreenRect r = static_cast<engine::RectTransform*>(close->transform())->GetScreenRect();
    // Centred on the button horizontally and 60 past its far edge: a button at y 100 with height
    // 40 gives y 200.
    const glm::vec2 beside{r.x + r.w / 2, r.y + r.h + 60};
    // The point lies outside the button yet still hits a widget, so the card is covering what is
    // behind it.
    EXPECT_TRUE(engine::EventSystem::IsPointerOverWidget(beside));
    app.TapScreen(beside);
    // Frames have to run for the tap to be handled; checking at once would pass even if the tap
    // were about to close the card.
    app.Step(3);
    EXPECT_TRUE(CardShowing());
    app.TapScreen({r.x + r.w / 2, r.y + r.h / 2});
    app.Step(3);
    EXPECT_FALSE(CardShowing());

    // A new game reloads the scene and asks again.
    ads = LoadGameScene();
    // ads now points at the new scene's facade, and the limit starts afresh: after another 2.1 s
    // the same call succeeds.
    EXPECT_FALSE(CardShowing());
    app.RunForUnscaled(2.1);
    EXPECT_TRUE(ads->ShowInterstitial());
    EXPECT_TRUE(CardShowing());
}

// Without a mouse: the card opens with the focus on its close button, and each of these keys closes it.
TEST_F(AdsTest, TheCardOpensFocusedOnCloseAndEnterSpaceEscapeAOrBCloseIt) {
    // Describes one way to close the card. A key of None means that pad is to be used; for
    // keyboard rows pad holds Count as a filler and is not read.
    struct Key {
        const char* name;
        engine::KeyCode key;
        engine::PadButton pad;
    };
    const std::vector<Key> keys = {{"Enter", engine::KeyCode::Return, engine::PadButton::Count},
                                   {"Space", engine::KeyCode::Space, engine::PadButton::Count},
                                   {"Escape", engine::KeyCode::Escape, engine::PadButton::Count},
                                   {"A", engine::KeyCode::None, engine::PadButton::A},
                                   {"B", engine::KeyCode::None, engine::PadButton::B}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        // The scene is reloaded for each key because one scene load gives a single interstitial.
        AdManager* ads = LoadGameScene();
        app.RunForUnscaled(2.1);
        ASSERT_TRUE(ads->ShowInterstitial());
        app.Step(1);
        engine::EventSystem* events = engine::EventSystem::current();
        ASSERT_NE(events, nullptr);
        // Asserted, not just expected, since the next line dereferences it.
        ASSERT_NE(events->focused(), nullptr);
        EXPECT_EQ(events->focused()->name(), "CloseButton");
        engine::ScreenRect ring;
        EXPECT_TRUE(events->focusRect(ring));  // the ring shows round it
        if (k.key != engine::KeyCode::None) {
            app.PressKey(k.key);
        } else {
            // The press is scripted for the next frame and the release for the one after. At frame
            // 100 they fall on 101 and 102, both inside the three frames stepped below.
            engine::InputScript::Step down{engine::InputScript::Kind::ButtonDown, app.frame() + 1};
            down.pad = k.pad;
            // Copying the press keeps the same pad button; only the kind and the frame change.
            engine::InputScript::Step up = down;
            up.kind = engine::InputScript::Kind::ButtonUp;
            up.frame = app.frame() + 2;
            app.app().script().Add(down);
            app.app().script().Add(up);
        }
        app.Step(3);
        EXPECT_FALSE(CardShowing());
    }
}

TEST_F(AdsTest, NoInterstitialWhenSwitchedOffOrWithoutAdapter) {
    Settings::I().Set("ads.house_interstitial_enabled", false);
    AdManager* ads = LoadGameScene();
    // Three seconds is past the load delay, so the refusal comes from the switch and not from an
    // interstitial still loading.
    app.RunForUnscaled(3);
    EXPECT_FALSE(ads->ShowInterstitial());
    EXPECT_FALSE(CardShowing());

    // The tutorial's case: a facade on which InitAds was never called.
    Settings::I().Set("ads.house_interstitial_enabled", true);
    // Loads the scene directly instead of through LoadGameScene, which would call InitAds and make
    // a request.
    app.Load([](engine::Scene& s) { s.CreateGameObject("Ads")->AddComponent<AdManager>(); });
    app.RunForUnscaled(3);
    ASSERT_NE(AdManager::Instance(), nullptr);
    // mAd is static, so this also shows that the adapter of the scene loaded before did not stay
    // behind.
    EXPECT_EQ(AdManager::mAd, nullptr);
    EXPECT_FALSE(AdManager::Instance()->ShowInterstitial());
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(AdsTest, WithoutACardOrItsBuilderNothingShowsAndTheInterstitialWaits) {
    // Takes back the builder registered in SetUp, before the first show would need it.
    AdMediation::SetCardFactory(nullptr);
    AdManager* ads = LoadGameScene();
    app.RunForUnscaled(2.1);
    EXPECT_FALSE(ads->ShowInterstitial());
    EXPECT_TRUE(app.log().Contains("no house interstitial card"));
    EXPECT_EQ(Card(), nullptr);

    // A scene that built its card shows the interstitial still waiting.
    BuildHouseInterstitialCard(app.scene());
    // The refused call did not use up the interstitial: the same scene shows it with no new
    // request and no further wait.
    EXPECT_TRUE(ads->ShowInterstitial());
    EXPECT_TRUE(CardShowing());
}

TEST_F(AdsTest, BannersAndRewardVideosDoNothing) {
    AdManager* ads = LoadGameScene();
    // Counted after the scene is set up, so an object created by the banner or reward calls would
    // change the total.
    const size_t objects = app.scene().objects().size();
    ads->ShowBanner();
    ads->HideBanner();
    ads->RequestRewardVideo();
    EXPECT_FALSE(ads->ShowRewardVideo());
    EXPECT_EQ(app.scene().objects().size(), objects);
}

TEST_F(AdsTest, InstanceIsNoneWithoutAFacadeAndFollowsTheScene) {
    EXPECT_EQ(LoadGameScene(false), nullptr);
    EXPECT_EQ(AdManager::Instance(), nullptr);
    AdManager* first = LoadGameScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(AdManager::Instance(), app.scene().FindObjectOfType<AdManager>());
    // This load ends the scene that owns first, so the pointer is not used after it.
    LoadGameScene(false);
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_EQ(AdManager::mAd, nullptr);  // the adapter went with its scene
}

TEST_F(AdsTest, FactoryMakesTheAdapterOfAKey) {
    // A null type means that the factory should return no adapter for the key.
    struct Case {
        std::string_view key;
        const std::type_info* type;
    };
    // The last three rows are an empty key, a key cut short and one in capitals, so a factory
    // matching by prefix or ignoring case would fail.
    const Case cases[] = {
        {AdFactory::IRON_SOURCE, &typeid(IronSourceAd)},
        {AdFactory::QUORVAN_AD, &typeid(QuorvanAd)},
        {AdFactory::START_APP_AD, &typeid(StartAppAdMonetization)},
        {"", nullptr},
        {"iron_sourc", nullptr},
        {"IRON_SOURCE", nullptr},
    };
    AdFactory factory;
    for (const auto& c : cases) {
        auto ad = factory.GetAd(c.key);
        if (!c.type) {
            EXPECT_EQ(ad, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(ad, nullptr) << c.key;
        // typeid on the dereferenced pointer gives the dynamic type, so this checks the concrete
        // class behind the common interface.
        EXPECT_EQ(typeid(*ad), *c.type) << c.key;
        ad->Init();
        ad->RequestInterstitial();
        // The other two adapters refuse to show even after Init and a request; IronSourceAd is
        // left out of that check.
        if (c.type != &typeid(IronSourceAd)) {
            EXPECT_FALSE(ad->ShowInterstitial()) << c.key;
        }
    }
}

TEST_F(AdsTest, SecondNetworkAndSocialBridgeDoNothingHere) {
    LoadGameScene();
    const size_t objects = app.scene().objects().size();
    kAdmobPlugin::RequestBanner();
    kAdmobPlugin::RequestInterstitial();
    kAdmobPlugin::ShowInterstitial();
    auto* plugin = app.scene().CreateGameObject("Admob")->AddComponent<kAdmobPlugin>();
    EXPECT_FALSE(plugin->IsBannerCreated());
    // Called by hand with a null sender and empty arguments; the log lines below show that both
    // handlers ran.
    plugin->HandleInterstitialLoaded(nullptr, {});
    plugin->HandleAdClosed(nullptr, {});
    EXPECT_TRUE(app.log().Contains("HandleInterstitialLoaded event received."));
    EXPECT_TRUE(app.log().Contains("HandleAdClosed event received"));

    SocialPlugin social;
    social.Initialize();
    EXPECT_EQ(social.mSocialPlugin, nullptr);
    social.RateUs();
    social.MoreApps();
    social.ShareApp("Vornel Game", "Download Vornel Game");
    // The one extra object is the "Admob" object created above; neither the plugin nor the social
    // calls add another.
    EXPECT_EQ(app.scene().objects().size(), objects + 1);
}
