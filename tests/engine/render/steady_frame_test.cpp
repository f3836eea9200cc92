/*
 * Checks that drawing a settled scene allocates nothing through operator new. The file replaces
 * the global new and delete for the whole test program, and the replacements add to g_allocations
 * only while g_counting is on. The test builds a varied scene, runs frames until caches and
 * buffers have filled, then counts over three direct Render calls. Plain malloc calls, such as
 * those made inside C libraries, are not counted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderHarness.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/TextMesh.hpp"

// Counts this program's C++ allocations while a test asks for it.
namespace {
// Off by default, so scene building and gtest's own allocations go uncounted.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Relaxed order is enough: this is a bare total, and no other data is published through it.
__attribute__((noinline)) void CountAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

// GCC cannot see that the replaced new and delete below pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) CountAllocation();
    // malloc(0) may return null, which would look like a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// The nothrow forms too (std::stable_sort's buffer), so every delete below frees what malloc gave.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) CountAllocation();
    // Null on failure, as the nothrow form promises, where the form above throws.
    return std::malloc(n ? n : 1);
}
// The standard library's default array forms forward to these, so they end up in malloc and free
// too.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace engine;

TEST(SteadyFrame, DrawingAllocatesNothing) {
    RenderHarness h([](Scene& s) {
        AddCamera(s, 8);
        // Ten columns by four rows. The remainders of i vary gradient, outline alpha, letter and
        // glow, so different drawing paths are measured together.
        for (int i = 0; i < 40; ++i) {
            auto* go = s.CreateGameObject("Tile");
            go->transform()->SetLocalPosition({-4.0f + 0.9f * static_cast<float>(i % 10), -6.0f + static_cast<float>(i / 10), 0});
            go->transform()->SetLocalRotation(FromZAngleDegrees(static_cast<float>(i * 9)));
            auto* tile = go->AddComponent<ShapeRenderer>();
            tile->size = {0.8f, 0.8f};
            tile->cornerRadius = 0.15f;
            tile->gradient = i % 2 == 0;
            tile->SetOutlineColor(Color(1, 1, 0.5f, i % 3 == 0 ? 0.5f : 1.0f));
            tile->outlineWidth = 0.05f;
            auto* t = go->AddComponent<TextMesh>();
            t->SetText(std::string(1, static_cast<char>('A' + i % 26)));
            t->font = "bold";
            t->glow = i % 5 == 0;
        }
        auto* label = s.CreateGameObject("Label")->AddComponent<TextMesh>();
        label->SetText("SCORE 120\ntap the letters, spell a word");  // longer than a short string
        auto* ps = s.CreateGameObject("Burst")->AddComponent<ParticleSystem>();
        // Long-lived particles stay in the picture for the whole measurement.
        ps->startLifetimeMin = ps->startLifetimeMax = 100;
    });
    // The first frames may allocate while texts are rasterised and lists grow; counting starts
    // only after them.
    h.Frames(3);
    Scene* scene = &h.scene();
    // Without live particles a count of zero would say nothing about drawing them.
    ASSERT_GT(scene->Find("Burst")->GetComponent<ParticleSystem>()->particleCount(), 0);
    g_allocations = 0;
    g_counting = true;
    // Render is called directly, not through Frames, so only drawing is measured and not the
    // scene's update.
    for (int i = 0; i < 3; ++i) h.platform().Render(scene);
    // Switched off before the check, which may allocate itself.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}
