/*
 * Pins down the contract of the list helpers: which return a new list, which change theirs in
 * place, and which refuse bad input with std::invalid_argument. The tests of random helpers seed
 * the global generator first, so the checks that hundreds of draws reach every outcome do not
 * depend on chance from run to run.
 */
#include "util/kCollectionExtensions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"

namespace {

TEST(Shuffle, OneElementIsLeftAloneAndDrawsNothing) {
    engine::Random::InitState(4);
    // A copy, so drawing from it later leaves the global generator alone. Equal next values from
    // both copies show that the shuffle drew nothing.
    const engine::Rng before = engine::Random::Global();
    std::vector<std::string> one{"only"};
    kCollectionExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    engine::Rng after = engine::Random::Global();
    engine::Rng expected = before;
    EXPECT_EQ(after.NextU64(), expected.NextU64()) << "the generator moved";
    std::vector<int> none;
    kCollectionExtensions::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST(Shuffle, IsAPermutationThatReplaysWithTheSeedAndReachesEveryOrder) {
    auto shuffled = [](uint64_t seed) {
        engine::Random::InitState(seed);
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
        kCollectionExtensions::Shuffle(v);
        return v;
    };
    auto a = shuffled(9);
    // The lambda seeds again on each call, so the result depends on the seed alone and not on
    // earlier draws.
    EXPECT_EQ(shuffled(9), a);
    // Sorting a copy back to 0 to 7 shows that no element was lost or doubled.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // All 6 orders of three elements come up.
    engine::Random::InitState(1);
    std::set<std::vector<int>> orders;
    // Each round starts from the same 1, 2, 3, so an even shuffle would give each order about 50
    // times in 300.
    for (int i = 0; i < 300; ++i) {
        std::vector<int> v{1, 2, 3};
        kCollectionExtensions::Shuffle(v);
        orders.insert(v);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(CollectionExtensions, ListHelpers) {
    const std::vector<int> v{1, 2, 3, 4};
    EXPECT_EQ(kCollectionExtensions::ButFirst(v), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(kCollectionExtensions::ButLast(v), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(kCollectionExtensions::RotateLeft(v), (std::vector<int>{2, 3, 4, 1}));
    EXPECT_EQ(kCollectionExtensions::RotateRight(v), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_TRUE(kCollectionExtensions::IsEmpty(std::vector<int>{}));
    std::vector<int> w{1, 2};
    kCollectionExtensions::AddRange(w, &v);
    // A null source adds nothing. The template arguments are spelled out because nullptr gives the
    // compiler no type to deduce.
    kCollectionExtensions::AddRange<int, std::vector<int>>(w, nullptr);
    EXPECT_EQ(w, (std::vector<int>{1, 2, 1, 2, 3, 4}));
    // Keeps what the predicate accepts, with order and duplicates intact: 1, 2, 1, 2, 3, 4 becomes
    // 2, 2, 4.
    kCollectionExtensions::RemoveAllBut(w, [](int x) { return x % 2 == 0; });
    EXPECT_EQ(w, (std::vector<int>{2, 2, 4}));
}

TEST(CollectionExtensions, MaxByAndMinByPreferTheLaterOnTiesAndRefuseEmpty) {
    // The lengths are 2, 3, 3, 1, 1, so both the longest and the shortest are tied and the later
    // word has to win.
    const std::vector<std::string> words{"ox", "cat", "dog", "a", "b"};
    auto len = [](const std::string& s) { return s.size(); };
    EXPECT_EQ(kCollectionExtensions::MaxBy(words, len), "dog");
    EXPECT_EQ(kCollectionExtensions::MinBy(words, len), "b");
    EXPECT_THROW(kCollectionExtensions::MaxBy(std::vector<std::string>{}, len), std::invalid_argument);
    EXPECT_THROW(kCollectionExtensions::MinBy(std::vector<std::string>{}, len), std::invalid_argument);
}

TEST(CollectionExtensions, SampleRandomAndRandomItem) {
    engine::Random::InitState(2);
    const std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto s = kCollectionExtensions::SampleRandom(&v, 4);
    EXPECT_EQ(s.size(), 4u);
    for (int x : s) EXPECT_NE(std::find(v.begin(), v.end(), x), v.end());
    // Sorting brings equal values together for adjacent_find; this proves distinct picks only
    // because v itself has no repeats.
    std::sort(s.begin(), s.end());
    EXPECT_EQ(std::adjacent_find(s.begin(), s.end()), s.end()) << "an element was taken twice";
    // Asking for more than there is gives the whole list's worth, whereas a negative count or a
    // null list throws.
    EXPECT_EQ(kCollectionExtensions::SampleRandom(&v, 20).size(), v.size());
    EXPECT_THROW(kCollectionExtensions::SampleRandom(&v, -1), std::invalid_argument);
    EXPECT_THROW(kCollectionExtensions::SampleRandom<int>(nullptr, 1), std::invalid_argument);
    EXPECT_THROW(kCollectionExtensions::RandomItem(std::vector<int>{}), std::invalid_argument);
    // Every element can be the random item.
    std::set<int> items;
    for (int i = 0; i < 400; ++i) items.insert(kCollectionExtensions::RandomItem(v));
    EXPECT_EQ(items.size(), v.size());
}

}  // namespace
