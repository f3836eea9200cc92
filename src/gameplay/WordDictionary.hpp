#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The game's word list: a set of every line of the text resource, for the test of a submitted
// word, and the words of 1 to 15 characters by length, for the spawner's draws.
//
// Lines end at LF, CR LF or a lone CR; a line is taken unchanged (case, blanks). A repeated line is
// skipped, with one warning giving the count. The words point into the text, which the dictionary
// shares, so parsing copies no word.
class WordDictionary {
public:
    static constexpr int kListCount = 15;  // lists 0..14 hold words of 1..15 characters
    using WordList = std::vector<std::string_view>;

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

    // List i: the words of i + 1 characters (UTF-16 units), in file order.
    const std::array<WordList, kListCount>& englishWords_ListArray() const { return lists_; }
    const WordList& WordsOfLength(int length) const;
    // Lines in the set (every distinct line, the empty one and those over 15 characters included).
    size_t WordCount() const { return count_; }
    // Repeated lines that the last parse skipped.
    size_t RepeatedLines() const { return repeated_; }

    // A text resource read whole from a file, once per process; null with an error line when the
    // file cannot be read.
    static std::shared_ptr<const std::string> LoadTextResource(const std::filesystem::path& file);

private:
    // Open addressing over offsets into the text; a slot holds offset and byte length, with 8 bits
    // of the hash to skip most string comparisons.
    struct Slot {
        uint32_t offset;
        uint32_t lengthAndTag;  // length << 8 | tag
    };
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr uint32_t kMaxLineBytes = (1u << 24) - 1;

    void Clear();
    bool Insert(const char* line, uint32_t length, uint64_t hash);
    void Grow();
    std::string_view SlotText(const Slot& s) const;

    std::shared_ptr<const std::string> text_;
    std::vector<Slot> slots_;
    size_t count_ = 0;
    size_t repeated_ = 0;
    std::array<WordList, kListCount> lists_;
    mutable std::vector<int> warnedLengths_;
};
