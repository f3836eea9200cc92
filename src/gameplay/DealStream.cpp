#include "gameplay/DealStream.hpp"

#include "gameplay/WordDictionary.hpp"
#include "util/kUtf.hpp"

namespace {
// One seed of a sub-stream: the deal's seed and a lane number mixed, so the lanes never overlap.
uint64_t Lane(uint64_t seed, uint64_t lane, uint64_t index = 0) {
    uint64_t z = seed ^ (lane * 0x9E3779B97F4A7C15ull) ^ (index * 0xD1B54A32D192ED03ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
constexpr uint64_t kPointsLane = 1, kPowerupsLane = 2, kWordsLane = 3;
}  // namespace

DealStream::DealStream(uint64_t seed)
    : seed_(seed), points_(Lane(seed, kPointsLane)), powerups_(Lane(seed, kPowerupsLane)) {}

int DealStream::NextPointIndex(int count) { return count <= 1 ? 0 : points_.Range(0, count); }

std::u16string DealStream::NextWordLetters(const WordDictionary& dictionary, int letters, std::string* word) {
    engine::Rng rng(Lane(seed_, kWordsLane, wordsDrawn_++));
    const std::string w = dictionary.GetRandomWord(letters - 1, rng);
    if (word) *word = w;
    std::u16string order = kUtf::Utf8ToUtf16(w);
    // The letters leave the word in random order: each drop takes one of those left.
    for (size_t n = order.size(); n > 1; --n) std::swap(order[n - 1], order[static_cast<size_t>(rng.Range(0, static_cast<int>(n)))]);
    return order;
}
