// The bot's word search: the longest words a field of letters can spell, against the whole shipped list.
// The fields are letters of whole dictionary words, as the spawner drops them; each iteration searches the
// next of 64 prepared fields. Run with repetitions; the median is the figure.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "gameplay/WordDictionary.hpp"
#include "gameplay/WordFinder.hpp"

namespace {

struct Setup {
    WordDictionary dictionary;
    WordFinder finder;
    bool ok = false;
};

Setup& Shared() {
    static Setup s = [] {
        Setup x;
        auto text = WordDictionary::LoadTextResource(std::filesystem::path(VORNEL_SOURCE_ASSETS) / "words.txt");
        x.ok = text && x.dictionary.Parse(text);
        if (x.ok) x.finder.Build(x.dictionary);
        return x;
    }();
    return s;
}

// Fields of `letters` letters: the letters of random words of 3 to 12 characters, the last word cut short.
std::vector<WordFinder::Counts> Fields(const WordDictionary& dict, int letters, int count) {
    engine::Rng rng(20240611);
    std::vector<WordFinder::Counts> out;
    for (int f = 0; f < count; ++f) {
        WordFinder::Counts bag{};
        int n = 0;
        while (n < letters) {
            const int len = rng.Range(3, 13);
            const size_t words = dict.CountOfLength(len);
            if (!words) continue;
            for (char c : dict.WordOfLength(len, static_cast<size_t>(rng.Range(0, static_cast<int>(words))))) {
                if (n == letters) break;
                if (WordFinder::AddLetter(bag, static_cast<char16_t>(static_cast<unsigned char>(c)))) ++n;
            }
        }
        out.push_back(bag);
    }
    return out;
}

void Search(benchmark::State& state, int letters) {
    Setup& s = Shared();
    if (!s.ok) {
        state.SkipWithError("assets/words.txt not readable");
        return;
    }
    const auto fields = Fields(s.dictionary, letters, 64);
    std::vector<uint32_t> found;
    found.reserve(1024);
    size_t i = 0, longest = 0, hits = 0;
    for (auto _ : state) {
        s.finder.FindLongest(fields[i++ % fields.size()], WordFinder::kMaxLength, found);
        benchmark::DoNotOptimize(found.data());
        if (!found.empty()) {
            longest += static_cast<size_t>(s.finder.Length(found.front()));
            ++hits;
        }
    }
    state.counters["longest"] = hits ? static_cast<double>(longest) / static_cast<double>(hits) : 0.0;
    state.counters["words_in_list"] = static_cast<double>(s.finder.size());
}

}  // namespace

// The goal: a search over a full field (150 letters) in under a millisecond.
static void BM_AutoplaySearch_150Letters(benchmark::State& state) { Search(state, 150); }
BENCHMARK(BM_AutoplaySearch_150Letters)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A sparse field spells only short words: the search walks down through every length.
static void BM_AutoplaySearch_12Letters(benchmark::State& state) { Search(state, 12); }
BENCHMARK(BM_AutoplaySearch_12Letters)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Every word of the list tested against a full field: the cost of a search that stopped nowhere.
static void BM_AutoplayCountAll_150Letters(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.ok) {
        state.SkipWithError("assets/words.txt not readable");
        return;
    }
    const auto fields = Fields(s.dictionary, 150, 64);
    size_t i = 0, spellable = 0;
    for (auto _ : state) {
        spellable = s.finder.CountSpellable(fields[i++ % fields.size()]);
        benchmark::DoNotOptimize(spellable);
    }
    state.counters["spellable"] = static_cast<double>(spellable);
}
BENCHMARK(BM_AutoplayCountAll_150Letters)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Building the search from the parsed list, once per game.
static void BM_AutoplayBuild(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.ok) {
        state.SkipWithError("assets/words.txt not readable");
        return;
    }
    for (auto _ : state) {
        WordFinder f;
        f.Build(s.dictionary);
        benchmark::DoNotOptimize(f.size());
    }
}
BENCHMARK(BM_AutoplayBuild)->Unit(benchmark::kMillisecond);
