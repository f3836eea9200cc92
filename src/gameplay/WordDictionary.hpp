#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Rng;
}

// The game's word list: a set of every line of the text resource, for the test of a submitted
// word, and the words of 1 to 15 characters by length, for the spawner's draws.
//
// Lines end at LF, CR LF or a lone CR; a line is taken unchanged (case, blanks). A repeated line is
// skipped, with one warning giving the count. Words are places in the text, which the dictionary
// shares, so parsing copies no word.
class WordDictionary {
public:
    static constexpr int kListCount = 15;  // lists 0..14 hold words of 1..15 characters

    // The word list text, set by the scene.
    std::shared_ptr<const std::string> textResource_Dictionary;

    WordDictionary();
    WordDictionary(const WordDictionary&) = delete;
    WordDictionary& operator=(const WordDictionary&) = delete;
    WordDictionary(WordDictionary&&) noexcept = default;
    WordDictionary& operator=(WordDictionary&&) noexcept = default;

    // Builds both structures from textResource_Dictionary. With no resource both stay empty and
    // it returns false with an error line.
    bool ParseDictionaryTextFile();
    // The same from the given text (shared, not copied) or from a copy of `text`.
    bool Parse(std::shared_ptr<const std::string> text);
    bool Parse(std::string_view text);

    // The membership test: true when `word` is a line of the list, compared exactly.
    bool Contains(std::string_view word) const;

    // A word of alphabetLength + 1 characters, drawn uniformly (with replacement) from the game's
    // generator. When there is none of that length, a word of the nearest length that has words
    // (the shorter one on a tie), with one warning per missing length; "" with an error when the
    // list holds no word of 1 to 15 characters at all.
    std::string GetRandomWord(int alphabetLength) const;
    // The same drawn from a generator of the caller's.
    std::string GetRandomWord(int alphabetLength, engine::Rng& rng) const;

    // The words of `length` characters (UTF-16 units), 1 to 15, in file order.
    size_t CountOfLength(int length) const;
    std::string_view WordOfLength(int length, size_t index) const;
    std::vector<std::string_view> WordsOfLength(int length) const;
    // Lines in the set (every distinct line, the empty one and those over 15 characters included).
    size_t WordCount() const { return entries_.size(); }
    // Repeated lines that the last parse skipped.
    size_t RepeatedLines() const { return repeated_; }

    // A text resource read whole from a file, once per process; null with an error line when the
    // file is missing, a folder or cannot be read.
    static std::shared_ptr<const std::string> LoadTextResource(const std::filesystem::path& file);
    // Empty when the last parse gave words to drop; otherwise why no game can be played, naming
    // the file `text` (the parsed resource, or the stand-in for one that failed) came from.
    std::string UnplayableReason(const std::shared_ptr<const std::string>& text) const;

private:
    // Every distinct line, in file order, as a place in the text.
    struct Entry {
        uint32_t offset;
        uint32_t length;
    };
    // The set: open addressing over entry numbers. A slot holds (entry + 1) << 8 | 8 bits of the
    // hash, so most probes settle without touching the text; 0 is an empty slot.
    static constexpr uint32_t kMaxEntries = (1u << 24) - 2;

    void Clear();
    // False for a line already in the set.
    bool Insert(const char* line, uint32_t length, uint64_t hash);
    void Grow();
    std::string_view EntryText(uint32_t entry) const;

    std::shared_ptr<const std::string> text_;
    std::vector<uint32_t> slots_;
    std::vector<Entry> entries_;
    // Entry numbers of the words of 1..15 characters, grouped by length; list i starts at listStart_[i].
    std::vector<uint32_t> lists_;
    std::array<uint32_t, kListCount + 1> listStart_{};
    size_t repeated_ = 0;
    mutable std::vector<int> warnedLengths_;
};
