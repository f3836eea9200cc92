/*
 * Copies a dictionary's words into flat arrays and finds which of them a bag of letters can spell.
 * Build must run first; it writes words_ from longest to shortest, with their letter classes and
 * bytes in two parallel stores and the start of each length in lengthStart_. Searches compare
 * class masks, then let Spells count letters on a working copy of the bag. Found indexes are
 * positions in words_, so another Build makes them stale.
 */
#include "gameplay/WordFinder.hpp"

#include "gameplay/WordDictionary.hpp"
#include "util/kUtf.hpp"

// Capital and small letters get different classes ('A' is 0, 'a' is 26), so a bag of capitals does
// not spell a small-letter word. A class is also a bit number in a 64-bit mask, so it must stay
// below 64.
int WordFinder::ClassOf(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c - u'A';
    if (c >= u'a' && c <= u'z') return 26 + (c - u'a');
    // The letters of the other word languages, capital and small.
    switch (c) {
        case u'Ä': return 52;
        case u'Ö': return 53;
        case u'Ü': return 54;
        case u'Ñ': return 55;
        case u'ä': return 56;
        case u'ö': return 57;
        case u'ü': return 58;
        case u'ñ': return 59;
        default: return -1;
    }
}

bool WordFinder::AddLetter(Counts& bag, char16_t c) {
    const int k = ClassOf(c);
    if (k < 0) return false;
    // Stopping at 255 matters: wrapping to 0 would make the letter vanish from the bag.
    if (bag[static_cast<size_t>(k)] < 255) ++bag[static_cast<size_t>(k)];
    return true;
}

void WordFinder::Build(const WordDictionary& dictionary, int maxLength) {
    words_.clear();
    classes_.clear();
    text_.clear();
    lengthStart_.fill(0);
    if (maxLength > kMaxLength) maxLength = kMaxLength;
    for (int len = maxLength; len >= 1; --len) {
        lengthStart_[static_cast<size_t>(len)] = static_cast<uint32_t>(words_.size());
        for (std::string_view w : dictionary.WordsOfLength(len)) {
            const std::u16string units = kUtf::Utf8ToUtf16(w);
            // The dictionary counts units from lead bytes without checking the UTF-8, so malformed
            // text can convert to another length; such a word is left out.
            if (units.size() != static_cast<size_t>(len)) continue;
            Entry e{0, static_cast<uint32_t>(classes_.size()), static_cast<uint8_t>(len), static_cast<uint32_t>(text_.size()),
                    static_cast<uint8_t>(w.size())};
            bool ok = true;
            for (char16_t ch : units) {
                const int k = ClassOf(ch);
                if (k < 0) {
                    ok = false;
                    break;
                }
                e.mask |= uint64_t{1} << k;
            }
            if (!ok) continue;
            // Runs after the whole word has passed, so a rejected word leaves nothing in classes_
            // or text_.
            for (char16_t ch : units) classes_.push_back(static_cast<uint8_t>(ClassOf(ch)));
            text_.append(w);
            words_.push_back(e);
        }
    }
    // Lengths above the longest kept start where the list starts; below 1 nothing is kept.
    for (int len = kMaxLength; len > maxLength; --len) lengthStart_[static_cast<size_t>(len)] = 0;
    // Closes the range of length 1. With four two-letter and three one-letter words, starts 2, 1
    // and 0 hold 0, 4 and 7.
    lengthStart_[0] = static_cast<uint32_t>(words_.size());
    lengthStart_[kMaxLength + 1] = 0;
}

std::string_view WordFinder::Word(uint32_t index) const {
    const Entry& e = words_[index];
    return std::string_view(text_).substr(e.textOffset, e.bytes);
}

// Takes letters until one is lacking, then returns just those taken, so callers can reuse one bag.
// "ANNA" against one A and one N stops at the second N and puts two letters back.
bool WordFinder::Spells(const Entry& e, Counts& bag) const {
    const uint8_t* c = classes_.data() + e.offset;
    int taken = 0;
    bool ok = true;
    for (; taken < e.length; ++taken) {
        uint8_t& n = bag[c[taken]];
        if (n == 0) {
            ok = false;
            break;
        }
        --n;
    }
    for (int i = 0; i < taken; ++i) ++bag[c[i]];  // the bag as it was
    return ok;
}

namespace {
uint64_t MaskOf(const WordFinder::Counts& bag) {
    uint64_t m = 0;
    for (int k = 0; k < WordFinder::kClasses; ++k)
        if (bag[static_cast<size_t>(k)]) m |= uint64_t{1} << k;
    return m;
}
}  // namespace

void WordFinder::FindLongest(const Counts& bag, int maxLength, std::vector<uint32_t>& found) const {
    found.clear();
    if (maxLength > kMaxLength) maxLength = kMaxLength;
    const uint64_t have = MaskOf(bag);
    int total = 0;
    for (uint8_t n : bag) total += n;
    // No word can use more letters than the bag holds, so longer groups are skipped.
    if (maxLength > total) maxLength = total;
    Counts work = bag;
    for (int len = maxLength; len >= 1; --len) {
        const uint32_t begin = lengthStart_[static_cast<size_t>(len)];
        const uint32_t end = lengthStart_[static_cast<size_t>(len - 1)];
        for (uint32_t i = begin; i < end; ++i) {
            const Entry& e = words_[i];
            // A class bit absent from the bag rules the word out. The mask ignores repeats: with
            // one A and one B, "ABC" fails here but "ABBA" is left to Spells.
            if (e.mask & ~have) continue;
            if (Spells(e, work)) found.push_back(i);
        }
        if (!found.empty()) return;
    }
}

size_t WordFinder::CountSpellable(const Counts& bag) const {
    const uint64_t have = MaskOf(bag);
    Counts work = bag;
    size_t n = 0;
    for (const Entry& e : words_)
        if (!(e.mask & ~have) && Spells(e, work)) ++n;
    return n;
}
