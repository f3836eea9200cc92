// Word list costs: parsing the shipped list into the word set and the lists by length, against a
// bare count of its lines (memchr over the same bytes in memory) in the same run; and one
// membership test, the cost of an Enter press.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "gameplay/WordDictionary.hpp"

namespace {

std::shared_ptr<const std::string> WordListText() {
    static auto text = WordDictionary::LoadTextResource(std::filesystem::path(VORNEL_SOURCE_ASSETS) / "words.txt");
    return text;
}

size_t CountLines(const std::string& t) {
    size_t lines = 0;
    const char* p = t.data();
    const char* const end = p + t.size();
    while (p < end) {
        const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
        ++lines;
        if (!nl) break;
        p = static_cast<const char*>(nl) + 1;
    }
    return lines;
}

}  // namespace

static void BM_Dictionary_ParseAgainstLineCount(benchmark::State& state) {
    auto text = WordListText();
    if (!text) {
        state.SkipWithError("assets/words.txt not readable");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double parseSec = 0, countSec = 0;
    size_t lines = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        lines = CountLines(*text);
        benchmark::DoNotOptimize(lines);
        auto t1 = Clock::now();
        WordDictionary d;
        d.Parse(text);
        benchmark::DoNotOptimize(d.WordCount());
        auto t2 = Clock::now();
        countSec += std::chrono::duration<double>(t1 - t0).count();
        parseSec += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["parse_us"] = parseSec / n * 1e6;
    state.counters["linecount_us"] = countSec / n * 1e6;
    state.counters["ratio"] = countSec > 0 ? parseSec / countSec : 0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text->size()));
}
BENCHMARK(BM_Dictionary_ParseAgainstLineCount)->Unit(benchmark::kMicrosecond);

static void BM_Dictionary_Contains(benchmark::State& state) {
    auto text = WordListText();
    if (!text) {
        state.SkipWithError("assets/words.txt not readable");
        return;
    }
    WordDictionary d;
    d.Parse(text);
    // Half words of the list, half near misses, in a fixed shuffled order.
    std::vector<std::string> probes;
    const auto sixes = d.WordsOfLength(6);
    for (size_t i = 0; i < 1024; ++i) {
        std::string w(sixes[(i * 7919) % sixes.size()]);
        if (i % 2) w.back() = w.back() == 'Q' ? 'X' : 'Q';
        probes.push_back(std::move(w));
    }
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += d.Contains(probes[i++ & 1023]);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Dictionary_Contains);
