#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordDictionary;

// The words of the dictionary that a bag of letters can spell. Each word is kept as its letter classes and
// a mask of the classes it uses, grouped by length, longest first: a search rejects most words on the mask
// alone and counts letters only for the rest, so a search over a full field takes well under a millisecond.
// Letters are A to Z, a to z and the other word languages' Ä Ö Ü Ñ in either case (60 classes); words with
// any other character are left out.
class WordFinder {
public:
    static constexpr int kClasses = 60;
    static constexpr int kMaxLength = 15;
    // How many of each letter class are in play (saturating at 255).
    using Counts = std::array<uint8_t, kClasses>;

    // The class of a character, or -1 for one no word here uses.
    static int ClassOf(char16_t c);
    // Adds one letter to a bag; false (and nothing added) for a character with no class.
    static bool AddLetter(Counts& bag, char16_t c);

    // Takes every word of 1 to maxLength characters from the dictionary.
    void Build(const WordDictionary& dictionary, int maxLength = kMaxLength);
    size_t size() const { return words_.size(); }

    // The longest words the bag can spell, up to maxLength letters, into `found` (emptied first; indexes
    // for Word()). Empty when the bag spells nothing.
    void FindLongest(const Counts& bag, int maxLength, std::vector<uint32_t>& found) const;
    // How many words the bag can spell (every length).
    size_t CountSpellable(const Counts& bag) const;

    std::string_view Word(uint32_t index) const;
    int Length(uint32_t index) const { return words_[index].length; }

private:
    struct Entry {
        uint64_t mask;
        uint32_t offset;  // into classes_
        uint8_t length;   // letters
        uint32_t textOffset;  // into text_
        uint8_t bytes;
    };
    bool Spells(const Entry& e, Counts& bag) const;

    std::vector<Entry> words_;            // longest first
    std::vector<uint8_t> classes_;        // the letter classes of every word, back to back
    std::string text_;                    // the words themselves, back to back
    std::array<uint32_t, kMaxLength + 2> lengthStart_{};  // words of length l: [lengthStart_[l], lengthStart_[l - 1])
};
