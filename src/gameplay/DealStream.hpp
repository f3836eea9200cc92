#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Random.hpp"

class WordDictionary;

// The random numbers of what a game drops (spawn points, words, the order of their letters, the powerup
// bag), drawn from streams of their own seeded by the deal's seed alone. Nothing else draws from them, so
// the player's actions, the effects, the taunts and the frame rate never change a deal.
class DealStream {
public:
    explicit DealStream(uint64_t seed = 1);

    uint64_t seed() const { return seed_; }
    // A uniform index below count (0 when count <= 1 draws nothing).
    int NextPointIndex(int count);
    // The next word of that many letters (the dictionary's lookup of the nearest length with words) with
    // its letters in the order they drop; empty when the list has no word. Each word has a generator of
    // its own, so a word of another length (a level reached sooner) shifts none of the draws after it.
    std::u16string NextWordLetters(const WordDictionary& dictionary, int letters, std::string* word);
    // The powerup bag's generator.
    engine::Rng& powerups() { return powerups_; }

private:
    uint64_t seed_;
    engine::Rng points_;
    engine::Rng powerups_;
    uint64_t wordsDrawn_ = 0;
};
