/*
 * Tests ParticleSystem bursts, lifetimes, looping and pausing by counting particles in an App that
 * is given no platform. SetUp registers the scene builder and creates the app, but the builder
 * runs only when Start loads the scene, so a test must call Start before touching ps. The builder
 * sets shared values and then calls configure, which lets a test override them. TearDown destroys
 * the app before resetting SceneManager.
 */
#include <gtest/gtest.h>

#include "engine/app/App.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"

using namespace engine;

namespace {
// Headless, no renderer: particles are simulated all the same.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::SetBuildList({{"Particles", [this](Scene& s) {
                                         ps = s.CreateGameObject("Burst")->AddComponent<ParticleSystem>();
                                         ps->burstCount = 20;
                                         ps->duration = 0.5f;
                                         // Equal minimum and maximum leave no spread: the burst
                                         // dies together after half a second, or 30 frames at 60 a
                                         // second.
                                         ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
                                         ps->startSpeedMin = ps->startSpeedMax = 2.0f;
                                         configure(*ps);
                                     }}});
        AppOptions o;
        o.headless = true;
        app = std::make_unique<App>(o);
    }
    void Start(std::function<void(ParticleSystem&)> f = [](ParticleSystem&) {}) {
        // Stored before LoadNow, since the builder calls it while the scene loads.
        configure = std::move(f);
        SceneManager::LoadNow(0);
    }
    void TearDown() override {
        app.reset();
        SceneManager::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    std::unique_ptr<App> app;
    // Owned by the scene; null until Start has run the builder.
    ParticleSystem* ps = nullptr;
    std::function<void(ParticleSystem&)> configure;
};
}  // namespace

TEST_F(ParticleTest, PlayOnAwakeBurstsAndDiesOut) {
    Start();
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
    // 21 frames make 0.35 seconds, still inside the lifetime; the 15 after them bring it to 0.6.
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 20);
    Frames(15);  // past the half-second lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, MultiplierScalesTheBurst) {
    Start([](ParticleSystem& p) { p.multiplier = 0.5f; });
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleTest, EmitIsExactAndCapped) {
    Start([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.maxParticles = 25;
    });
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    // Only 18 of the 100 fit, as 7 are alive and the cap is 25.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, FrozenWhileGameTimeStands) {
    Start();
    Frames(1);
    // timeScale is static and would carry over into later tests, so it is set back to 1 below. At
    // normal speed 120 frames would be four lifetimes.
    Time::timeScale = 0;
    Frames(120);
    EXPECT_EQ(ps->particleCount(), 20);
    Time::timeScale = 1;
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, LoopingBurstsEveryCycle) {
    Start([](ParticleSystem& p) {
        p.loop = true;
        // Ten seconds outlasts the test's 92 frames, so no death hides a burst and the counts can
        // only grow.
        p.startLifetimeMin = p.startLifetimeMax = 10.0f;
    });
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
    Frames(31);  // one half-second cycle at 60 frames a second, and a frame to burst
    EXPECT_EQ(ps->particleCount(), 40);
    // Stop ends emission but leaves live particles alone, so the system still counts as playing.
    // The 60 frames would otherwise hold two more cycles.
    ps->Stop();
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
}
