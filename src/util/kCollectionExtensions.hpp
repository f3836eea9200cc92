#pragma once
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"

// Helpers on lists. The game draws every random number from engine::Random, so a seed replays.
// SampleRandom, RandomItem, MaxBy and MinBy treat absent or empty input as the caller's error
// (std::invalid_argument); the rest never throw.
class kCollectionExtensions {
public:
    // Fisher-Yates in place; a list of one element draws nothing.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, engine::Random::Global());
    }
    // The same from a generator of the caller's.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::Rng& rng) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = rng.Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    template <class C>
    static bool IsEmpty(const C& c) {
        return std::size(c) == 0;
    }
    // Adds every element of `more`; nothing when it is absent.
    template <class T, class C>
    static void AddRange(std::vector<T>& list, const C* more) {
        if (!more) return;
        list.insert(list.end(), std::begin(*more), std::end(*more));
    }
    // Removes every element for which keep(element) is false.
    template <class T, class Pred>
    static void RemoveAllBut(std::vector<T>& list, Pred keep) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const T& e) { return !keep(e); }), list.end());
    }
    // The elements that are of kind U.
    template <class U, class T>
    static std::vector<U*> FilterByType(const std::vector<T*>& list) {
        std::vector<U*> out;
        for (T* e : list)
            if (auto* u = dynamic_cast<U*>(e)) out.push_back(u);
        return out;
    }

    template <class T>
    static std::vector<T> ButFirst(const std::vector<T>& list) {
        if (list.empty()) return {};
        return std::vector<T>(list.begin() + 1, list.end());
    }
    template <class T>
    static std::vector<T> ButLast(const std::vector<T>& list) {
        if (list.empty()) return {};
        return std::vector<T>(list.begin(), list.end() - 1);
    }
    // The first moved to the end.
    template <class T>
    static std::vector<T> RotateLeft(std::vector<T> list) {
        if (!list.empty()) std::rotate(list.begin(), list.begin() + 1, list.end());
        return list;
    }
    // The last moved to the front.
    template <class T>
    static std::vector<T> RotateRight(std::vector<T> list) {
        if (!list.empty()) std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
        return list;
    }

    // The element with the greatest score; among equal scores the later one.
    template <class T, class Score>
    static const T& MaxBy(const std::vector<T>& list, Score score) {
        if (list.empty()) throw std::invalid_argument("MaxBy: empty sequence");
        size_t best = 0;
        auto bestScore = score(list[0]);
        for (size_t i = 1; i < list.size(); ++i) {
            auto s = score(list[i]);
            if (!(s < bestScore)) {
                best = i;
                bestScore = std::move(s);
            }
        }
        return list[best];
    }
    // The element with the least score; among equal scores the later one.
    template <class T, class Score>
    static const T& MinBy(const std::vector<T>& list, Score score) {
        if (list.empty()) throw std::invalid_argument("MinBy: empty sequence");
        size_t best = 0;
        auto bestScore = score(list[0]);
        for (size_t i = 1; i < list.size(); ++i) {
            auto s = score(list[i]);
            if (!(bestScore < s)) {
                best = i;
                bestScore = std::move(s);
            }
        }
        return list[best];
    }

    // A uniform sample of up to sampleCount elements (reservoir sampling).
    template <class T>
    static std::vector<T> SampleRandom(const std::vector<T>* source, int sampleCount) {
        if (!source) throw std::invalid_argument("SampleRandom: no source");
        if (sampleCount < 0) throw std::invalid_argument("SampleRandom: negative sampleCount");
        std::vector<T> sample;
        sample.reserve(std::min(source->size(), static_cast<size_t>(sampleCount)));
        long long i = 0;
        for (const T& e : *source) {
            ++i;
            if (i <= sampleCount) {
                sample.push_back(e);
            } else {
                const long long j = engine::Random::Global().NextU64() % static_cast<unsigned long long>(i);
                if (j < sampleCount) sample[static_cast<size_t>(j)] = e;
            }
        }
        return sample;
    }
    // One random element.
    template <class T>
    static T RandomItem(const std::vector<T>& source) {
        if (source.empty()) throw std::invalid_argument("RandomItem: empty sequence");
        return SampleRandom(&source, 1).front();
    }
};
