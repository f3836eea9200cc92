/*
 * Parses a text into a hash set of its distinct lines and into lists of entry numbers grouped by
 * length, then answers membership tests and random draws from them. Parse clears the old state,
 * hashes lines in batches, puts them in through Insert and ends with a counting sort into lists_;
 * Contains hashes its word the same way and probes the same slots. Entries are offsets into text_,
 * so returned views are valid only while that shared text lives. LoadTextResource keeps a
 * process-wide cache and the last failure, which UnplayableReason turns into a message.
 */
#include "gameplay/WordDictionary.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace {

// Multiplying kOnes by a byte value repeats it in all eight positions; kHigh picks the top bit of
// each byte.
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;
constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;

// A multiplication carries differences only upward, so the shift folds the high bits back into the
// low ones.
inline uint64_t Step(uint64_t h, uint64_t chunk) {
    h = (h ^ chunk) * 0xbf58476d1ce4e5b9ull;
    return h ^ (h >> 29);
}

// The last 0..7 bytes (zero-padded, first byte lowest) and the length close the hash.
inline uint64_t Finish(uint64_t h, uint64_t tail, size_t length) {
    h = (h ^ tail) * 0x94d049bb133111ebull;
    // The length separates texts whose zero-padded tails are equal, such as "a" and "a" followed
    // by a zero byte.
    h ^= static_cast<uint64_t>(length) * 0xff51afd7ed558ccdull;
    // The slot index uses the low bits and Tag the top eight, so both ends need to be well mixed.
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

// Eight bytes at a time. The parse's line scanner computes the same value on the fly.
inline uint64_t HashBytes(const char* p, size_t n) {
    // An 11-byte line takes one Step and leaves a three-byte tail; an 8-byte line takes one Step
    // and closes with tail 0.
    uint64_t h = kSeed;
    size_t left = n;
    while (left >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        h = Step(h, v);
        p += 8;
        left -= 8;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < left; ++i) tail |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return Finish(h, tail, n);
}

// Taken from the end of the hash that the slot index does not use, so two words that meet in one
// slot still usually differ here.
inline uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 56); }

// A power of two lets hash & (size - 1) stand for the remainder. A text of 1,000,000 bytes asks
// for 400,000 slots and gets 524,288.
size_t NextPow2(size_t v) {
    size_t p = 16;
    while (p < v) p <<= 1;
    return p;
}

// Length in UTF-16 units of UTF-8 text: one per character, two for those beyond the BMP.
size_t Utf16Length(const char* p, size_t n) {
    size_t units = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        // Continuation bytes (10xxxxxx) add nothing, so each character counts once at its lead
        // byte; a lead byte of 0xF0 or more adds the second half of a surrogate pair.
        if ((b & 0xC0) != 0x80) ++units;
        if (b >= 0xF0) ++units;
    }
    return units;
}

// One pass, eight bytes at a time: does the text hold any byte over 0x7F, and any CR?
void ScanText(const std::string& s, bool& ascii, bool& anyCR) {
    uint64_t high = 0, cr = 0;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, s.data() + i, 8);
        high |= v;
        // A CR byte becomes zero in x, and the next line raises the top bit of a zero byte. A
        // borrow can also flag the byte above a real match, which does no harm when the question
        // is just whether there is one.
        const uint64_t x = v ^ (kOnes * '\r');
        cr |= (x - kOnes) & ~x;
    }
    for (; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        high |= c;
        if (c == '\r') cr |= kHigh;
    }
    ascii = (high & kHigh) == 0;
    anyCR = (cr & kHigh) != 0;
}

// A line that ends at LF (or the end of the text), found and hashed eight bytes at a time. The
// lowest flagged byte of the zero-byte test is always the first LF.
struct LfLine {
    const char* end;
    uint64_t hash;
};
// Relies on little-endian order, where the first byte in memory is the lowest in the word; Parse
// checks for that before it calls this.
inline LfLine ScanLfLine(const char* p, const char* const end) {
    const char* const start = p;
    uint64_t h = kSeed;
    uint64_t tail = 0;
    const char* e;
    while (true) {
        // A whole word is loaded only when eight bytes remain, so the scan does not read past the
        // end.
        if (end - p >= 8) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            const uint64_t x = v ^ (kOnes * '\n');
            const uint64_t m = (x - kOnes) & ~x & kHigh;
            if (m) {
                // The lowest set bit is bit 7 of the LF's byte: an LF at byte 3 gives bit 31, and
                // 31 >> 3 is 3.
                const unsigned nb = static_cast<unsigned>(std::countr_zero(m)) >> 3;
                // Keeps the bytes before the LF: for nb = 3 the mask is ~0 >> 40, or 0xFFFFFF.
                // Zero is handled apart because a shift by 64 is undefined.
                tail = nb ? v & (~0ull >> (64 - 8 * nb)) : 0;
                e = p + nb;
                break;
            }
            h = Step(h, v);
            p += 8;
        } else {
            // Fewer than eight bytes remain, so the tail is gathered one by one, in the same
            // layout that HashBytes uses.
            e = p;
            while (e < end && *e != '\n') ++e;
            for (const char* q = p; q < e; ++q)
                tail |= static_cast<uint64_t>(static_cast<unsigned char>(*q)) << (8 * (q - p));
            break;
        }
    }
    return {e, Finish(h, tail, static_cast<size_t>(e - start))};
}

}  // namespace

WordDictionary::WordDictionary() { Clear(); }

// The lengths already warned about go too, so a new list can warn again. textResource_Dictionary
// is left as it is.
void WordDictionary::Clear() {
    text_.reset();
    slots_.assign(16, 0);
    entries_.clear();
    lists_.clear();
    listStart_.fill(0);
    repeated_ = 0;
    warnedLengths_.clear();
}

std::string_view WordDictionary::EntryText(uint32_t entry) const {
    const Entry& e = entries_[entry];
    return std::string_view(text_->data() + e.offset, e.length);
}

// A slot keeps just eight bits of the hash, so each word is hashed again from the text. Entries
// are known to be distinct, so finding a free slot is enough and no words are compared.
void WordDictionary::Grow() {
    slots_.assign(slots_.size() * 2, 0);
    const size_t mask = slots_.size() - 1;
    for (uint32_t n = 0; n < entries_.size(); ++n) {
        const std::string_view w = EntryText(n);
        const uint64_t h = HashBytes(w.data(), w.size());
        size_t i = h & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        // The + 1 keeps entry 0 with tag 0 from looking like an empty slot.
        slots_[i] = ((n + 1) << 8) | Tag(h);
    }
}

// The caller keeps the load under 0.6 (Grow) before inserting.
inline bool WordDictionary::Insert(const char* line, uint32_t length, uint64_t hash) {
    // Linear probing: the walk ends at an equal line or at the first empty slot. Entries are not
    // removed one by one, so a gap proves that the line is new.
    const size_t mask = slots_.size() - 1;
    const uint32_t tag = Tag(hash);
    size_t i = hash & mask;
    while (true) {
        const uint32_t s = slots_[i];
        if (s == 0) {
            const auto n = static_cast<uint32_t>(entries_.size());
            // `line` must point into text_, because the entry stores its distance from the start.
            entries_.push_back(Entry{static_cast<uint32_t>(line - text_->data()), length});
            slots_[i] = ((n + 1) << 8) | tag;
            return true;
        }
        if ((s & 0xFF) == tag) {
            const Entry& e = entries_[(s >> 8) - 1];
            if (e.length == length && std::memcmp(text_->data() + e.offset, line, length) == 0) return false;
        }
        i = (i + 1) & mask;
    }
}

// Copies the characters, since entries need a text that the dictionary itself keeps alive.
bool WordDictionary::Parse(std::string_view text) { return Parse(std::make_shared<const std::string>(text)); }

bool WordDictionary::ParseDictionaryTextFile() {
    if (!textResource_Dictionary) {
        // Without this, the words of an earlier parse would stay in use after the failure.
        Clear();
        engine::Log::Error("Word list: no text resource is assigned; no word can be dropped or accepted");
        return false;
    }
    return Parse(textResource_Dictionary);
}

bool WordDictionary::Parse(std::shared_ptr<const std::string> text) {
    // The parameter holds its own reference, so clearing text_ cannot free the text about to be
    // parsed.
    Clear();
    if (!text) {
        engine::Log::Error("Word list: no text to parse");
        return false;
    }
    // Offsets and lengths are stored in 32 bits.
    if (text->size() >= 0xFFFFFFFFu) {
        engine::Log::Errorf("Word list: {} bytes is more than a word list can hold", text->size());
        return false;
    }
    text_ = std::move(text);
    const std::string& t = *text_;
    // Sized for lines of about ten bytes; grows if they are shorter.
    slots_.assign(NextPow2(t.size() / 10 * 4), 0);
    entries_.reserve(t.size() / 8 + 16);
    std::vector<uint8_t> lengthOf;  // per entry: 1..15, or 0 for no list
    lengthOf.reserve(entries_.capacity());
    // Index 0 counts the entries that go on no list, so the count for a length sits at that
    // length.
    std::array<uint32_t, kListCount + 1> perLength{};

    bool ascii = true, anyCR = false;
    ScanText(t, ascii, anyCR);
    // The fast scanner stops only at LF, so one CR anywhere in the text sends every line through
    // the slower loop.
    const bool fastLines = !anyCR && std::endian::native == std::endian::little;
    const char* p = t.data();
    const char* const end = p + t.size();
    size_t lineNo = 0;
    size_t firstRepeatLine = 0;
    std::string_view firstRepeat;
    size_t dropped = 0;

    // Lines go in batches: hashing a batch first and prefetching its slots lets the set's memory
    // accesses overlap instead of waiting one after another.
    struct Pending {
        const char* p;
        uint32_t len;
        uint64_t hash;
        size_t lineNo;
    };
    constexpr size_t kBatch = 16;
    Pending batch[kBatch];
    size_t pending = 0;
    // Makes room for the whole batch first, so each probe in Insert has an empty slot to stop at.
    // Sixteen slots take 9 words (45 <= 48); a tenth (50 > 48) doubles them.
    auto flush = [&] {
        while ((entries_.size() + pending) * 5 > slots_.size() * 3) Grow();
        for (size_t k = 0; k < pending; ++k) {
            const Pending& w = batch[k];
            // An entry number must fit in the 24 bits above the tag. Once the set is full, later
            // lines are dropped without a lookup, repeated ones included.
            if (entries_.size() >= kMaxEntries) {
                ++dropped;
                continue;
            }
            if (Insert(w.p, w.len, w.hash)) {
                // In pure ASCII text bytes and UTF-16 units are the same number, so counting is
                // skipped.
                const size_t units = ascii ? w.len : Utf16Length(w.p, w.len);
                // Empty lines and those over 15 units get bucket 0: they stay in the set for
                // Contains but are on no list to draw from.
                const uint8_t bucket = units >= 1 && units <= kListCount ? static_cast<uint8_t>(units) : 0;
                // Pushed once for each successful Insert, so lengthOf[n] belongs to entry n.
                lengthOf.push_back(bucket);
                ++perLength[bucket];
            } else {
                if (repeated_ == 0) {
                    firstRepeat = std::string_view(w.p, std::min<size_t>(w.len, 40));
                    firstRepeatLine = w.lineNo;
                }
                ++repeated_;
            }
        }
        pending = 0;
    };

    while (p < end) {
        const char* e;
        uint64_t h;
        if (fastLines) {
            const LfLine l = ScanLfLine(p, end);
            e = l.end;
            h = l.hash;
        } else {
            e = p;
            while (e < end && *e != '\n' && *e != '\r') ++e;
            h = HashBytes(p, static_cast<size_t>(e - p));
        }
        ++lineNo;
        // The hint may go stale if flush grows the table, which costs a little speed but changes
        // no result.
        __builtin_prefetch(&slots_[h & (slots_.size() - 1)]);
        batch[pending++] = Pending{p, static_cast<uint32_t>(e - p), h, lineNo};
        if (pending == kBatch) flush();
        // Line end: CR LF counts as one.
        if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n') ++e;
        // With no line end left, p lands just past the string's terminating zero and the loop
        // stops. A final LF leaves p at end, so it adds no empty line.
        p = e + 1;
    }
    // Up to 15 lines can still be waiting; without this they would be lost.
    flush();

    // Group the words by length, keeping file order within each length.
    listStart_[0] = 0;
    // Running totals: two words of length 1 and three of length 2 give starts 0, 2, 5.
    for (int i = 0; i < kListCount; ++i) listStart_[i + 1] = listStart_[i] + perLength[i + 1];
    lists_.resize(listStart_[kListCount]);
    std::array<uint32_t, kListCount> fill{};
    // One write position per list; walking the entries in order then keeps file order within each
    // length.
    for (int i = 0; i < kListCount; ++i) fill[i] = listStart_[i];
    for (uint32_t n = 0; n < lengthOf.size(); ++n)
        if (const uint8_t b = lengthOf[n]) lists_[fill[b - 1]++] = n;

    if (repeated_ > 0)
        engine::Log::Warningf("Word list: {} repeated line{} skipped (the first: \"{}\" on line {})", repeated_,
                              repeated_ == 1 ? "" : "s", firstRepeat, firstRepeatLine);
    if (dropped > 0) engine::Log::Warningf("Word list: {} lines beyond the first 16 million skipped", dropped);
    // True means that the text was read, even if it held no word to draw; UnplayableReason tells
    // that case.
    return true;
}

bool WordDictionary::Contains(std::string_view word) const {
    // With no entries there is nothing to probe, and a moved-from dictionary may not even have
    // slots.
    if (entries_.empty() || word.size() > 0xFFFFFFFFu) return false;
    const uint64_t h = HashBytes(word.data(), word.size());
    const uint32_t tag = Tag(h);
    const size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    // The walk ends because Parse keeps the table at most 60% full, so there is an empty slot to
    // reach.
    while (true) {
        const uint32_t s = slots_[i];
        if (s == 0) return false;
        if ((s & 0xFF) == tag && EntryText((s >> 8) - 1) == word) return true;
        i = (i + 1) & mask;
    }
}

// A length outside 1 to 15 counts as 0, which also makes WordOfLength and WordsOfLength return
// nothing for it.
size_t WordDictionary::CountOfLength(int length) const {
    if (length < 1 || length > kListCount) return 0;
    return listStart_[length] - listStart_[length - 1];
}

std::string_view WordDictionary::WordOfLength(int length, size_t index) const {
    if (index >= CountOfLength(length)) return {};
    return EntryText(lists_[listStart_[length - 1] + index]);
}

std::vector<std::string_view> WordDictionary::WordsOfLength(int length) const {
    std::vector<std::string_view> out;
    const size_t n = CountOfLength(length);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(WordOfLength(length, i));
    return out;
}

std::string WordDictionary::GetRandomWord(int alphabetLength) const {
    return GetRandomWord(alphabetLength, engine::Random::Global());
}

std::string WordDictionary::GetRandomWord(int alphabetLength, engine::Rng& rng) const {
    // The argument is the length minus one: 4 asks for five characters, and 20 is held to 14, the
    // list of 15.
    int index = std::clamp(alphabetLength, 0, kListCount - 1);
    if (index != alphabetLength || CountOfLength(index + 1) == 0) {
        // The nearest length that has words, the shorter on a tie.
        int best = -1;
        // Searches outward, the shorter side first. For index 4 with words only at 2 and 7, d = 1
        // tries 3 and 5, then d = 2 finds 2.
        for (int d = 0; d < kListCount && best < 0; ++d)
            for (int c : {index - d, index + d})
                if (c >= 0 && c < kListCount && CountOfLength(c + 1) > 0) {
                    best = c;
                    break;
                }
        // Remembered by the argument as given, not the clamped one, so 20 and 21 each warn once.
        const bool warned =
            std::find(warnedLengths_.begin(), warnedLengths_.end(), alphabetLength) != warnedLengths_.end();
        if (!warned) warnedLengths_.push_back(alphabetLength);
        if (best < 0) {
            if (!warned) engine::Log::Error("Word list: no words of length 1 to 15; no word can be dropped");
            return {};
        }
        // Widened before the + 1, so the largest int does not overflow in the message.
        if (!warned)
            engine::Log::Warningf("Word list: no words of length {}; using words of length {}",
                                  static_cast<long long>(alphabetLength) + 1, best + 1);
        index = best;
    }
    // At least 1 here: either the asked list has words or the search above moved to one that has.
    const size_t count = CountOfLength(index + 1);
    const int pick = rng.Range(0, static_cast<int>(count));
    return std::string(WordOfLength(index + 1, static_cast<size_t>(pick)));
}

namespace {
// Texts read by LoadTextResource, by file, and where each came from; the last file that failed.
struct Loaded {
    std::map<std::string, std::shared_ptr<const std::string>> byFile;
    // Keyed by the text's address. byFile keeps each text alive and nothing is erased, so an
    // address cannot come to mean another text.
    std::map<const std::string*, std::string> fileOf;
    std::string failedFile, failure;
};
Loaded& LoadedTexts() {
    static Loaded loaded;
    return loaded;
}
}  // namespace

std::shared_ptr<const std::string> WordDictionary::LoadTextResource(const std::filesystem::path& file) {
    Loaded& loaded = LoadedTexts();
    // Normalized so that "a/./b" and "a/b" share one cached text.
    const std::string key = file.lexically_normal().string();
    if (auto it = loaded.byFile.find(key); it != loaded.byFile.end()) return it->second;
    // Logs the problem, records it for UnplayableReason and gives the null to return. Failures are
    // not cached, so a later call tries the file again.
    auto fail = [&](std::string problem) -> std::shared_ptr<const std::string> {
        engine::Log::Errorf("Word list: {} {}", file.string(), problem);
        loaded.failedFile = file.string();
        loaded.failure = std::move(problem);
        return nullptr;
    };
    // With an error code these checks report trouble by returning false instead of throwing.
    std::error_code ec;
    // A folder opens as a stream on some systems and then fails in the middle of a read.
    if (std::filesystem::is_directory(file, ec)) return fail("is a folder, not a file");
    if (!std::filesystem::exists(file, ec)) return fail("does not exist");
    std::shared_ptr<std::string> text;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return fail("cannot be read");
        text = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) return fail("could not be read to the end");
    } catch (const std::exception& e) {
        return fail(std::string("could not be read (") + e.what() + ")");
    }
    std::shared_ptr<const std::string> shared = std::move(text);
    loaded.byFile.emplace(key, shared);
    loaded.fileOf.emplace(shared.get(), file.string());
    return shared;
}

std::string WordDictionary::UnplayableReason(const std::shared_ptr<const std::string>& text) const {
    // Looks at the lists, not the set: a text with nothing but longer words still counts as
    // unplayable.
    if (!lists_.empty()) return {};
    const Loaded& loaded = LoadedTexts();
    if (text) {
        // Matched by address, so a copy of a loaded text is not traced back to its file.
        if (auto it = loaded.fileOf.find(text.get()); it != loaded.fileOf.end()) {
            return fmt::format("The word list {} {}", it->second,
                               text->empty() ? "is empty" : "holds no word of 1 to 15 letters");
        }
    }
    // A text that did not come from a file: the scene's stand-in for a list that failed to load.
    if (!loaded.failedFile.empty() && (!text || text->empty()))
        return fmt::format("The word list {} {}", loaded.failedFile, loaded.failure);
    if (!text) return "The game has no word list";
    return text->empty() ? "The word list is empty" : "The word list holds no word of 1 to 15 letters";
}
