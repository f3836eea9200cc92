#include "gameplay/WordDictionary.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

namespace {

inline uint64_t Mix(uint64_t h) {
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

// Eight bytes at a time; words are short, so this stays a handful of multiplies.
inline uint64_t HashBytes(const char* p, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(n) * 0xff51afd7ed558ccdull);
    while (n >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < n; ++i) tail |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    h = (h ^ tail) * 0x94d049bb133111ebull;
    return Mix(h);
}

inline uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 56); }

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
        if ((b & 0xC0) != 0x80) ++units;
        if (b >= 0xF0) ++units;
    }
    return units;
}

bool AllAscii(const std::string& s) {
    unsigned char any = 0;
    for (unsigned char c : s) any |= c;
    return (any & 0x80) == 0;
}

}  // namespace

WordDictionary::WordDictionary() { Clear(); }

void WordDictionary::Clear() {
    text_.reset();
    slots_.assign(16, Slot{kEmpty, 0});
    count_ = 0;
    repeated_ = 0;
    for (auto& l : lists_) l.clear();
    warnedLengths_.clear();
}

std::string_view WordDictionary::SlotText(const Slot& s) const {
    return std::string_view(text_->data() + s.offset, s.lengthAndTag >> 8);
}

void WordDictionary::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{kEmpty, 0});
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.offset == kEmpty) continue;
        const std::string_view w = SlotText(s);
        size_t i = HashBytes(w.data(), w.size()) & mask;
        while (slots_[i].offset != kEmpty) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

bool WordDictionary::Insert(const char* line, uint32_t length, uint64_t hash) {
    if ((count_ + 1) * 5 > slots_.size() * 3) Grow();  // load stays under 0.6
    const size_t mask = slots_.size() - 1;
    const uint32_t packed = (length << 8) | Tag(hash);
    size_t i = hash & mask;
    while (true) {
        Slot& s = slots_[i];
        if (s.offset == kEmpty) {
            s.offset = static_cast<uint32_t>(line - text_->data());
            s.lengthAndTag = packed;
            ++count_;
            return true;
        }
        if (s.lengthAndTag == packed && std::memcmp(text_->data() + s.offset, line, length) == 0) return false;
        i = (i + 1) & mask;
    }
}

bool WordDictionary::Parse(std::string_view text) { return Parse(std::make_shared<const std::string>(text)); }

bool WordDictionary::ParseDictionaryTextFile() {
    if (!textResource_Dictionary) {
        Clear();
        engine::Log::Error("Word list: no text resource is assigned; no word can be dropped or accepted");
        return false;
    }
    return Parse(textResource_Dictionary);
}

bool WordDictionary::Parse(std::shared_ptr<const std::string> text) {
    Clear();
    if (!text) {
        engine::Log::Error("Word list: no text to parse");
        return false;
    }
    if (text->size() >= kEmpty) {
        engine::Log::Errorf("Word list: {} bytes is more than a word list can hold", text->size());
        return false;
    }
    text_ = std::move(text);
    const std::string& t = *text_;
    // Sized for words of about ten bytes; grows if the lines are shorter.
    slots_.assign(NextPow2(t.size() / 10 * 2), Slot{kEmpty, 0});

    const bool ascii = AllAscii(t);
    const bool anyCR = std::memchr(t.data(), '\r', t.size()) != nullptr;
    const char* p = t.data();
    const char* const end = p + t.size();
    size_t lineNo = 0;
    std::string_view firstRepeat;
    size_t firstRepeatLine = 0;
    size_t tooLong = 0;

    while (p < end) {
        const char* e;
        if (!anyCR) {
            e = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!e) e = end;
        } else {
            e = p;
            while (e < end && *e != '\n' && *e != '\r') ++e;
        }
        const size_t len = static_cast<size_t>(e - p);
        ++lineNo;
        if (len > kMaxLineBytes) {
            ++tooLong;
        } else {
            const uint64_t h = HashBytes(p, len);
            if (Insert(p, static_cast<uint32_t>(len), h)) {
                const size_t units = ascii ? len : Utf16Length(p, len);
                if (units >= 1 && units <= kListCount) lists_[units - 1].emplace_back(p, len);
            } else {
                if (repeated_ == 0) {
                    firstRepeat = std::string_view(p, std::min<size_t>(len, 40));
                    firstRepeatLine = lineNo;
                }
                ++repeated_;
            }
        }
        // Line end: CR LF counts as one.
        if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n') ++e;
        p = e + 1;
    }

    if (repeated_ > 0)
        engine::Log::Warningf("Word list: {} repeated line{} skipped (the first: \"{}\" on line {})", repeated_,
                              repeated_ == 1 ? "" : "s", firstRepeat, firstRepeatLine);
    if (tooLong > 0) engine::Log::Warningf("Word list: {} line(s) over 16 MB skipped", tooLong);
    return true;
}

bool WordDictionary::Contains(std::string_view word) const {
    if (count_ == 0 || word.size() > kMaxLineBytes) return false;
    const uint64_t h = HashBytes(word.data(), word.size());
    const uint32_t packed = (static_cast<uint32_t>(word.size()) << 8) | Tag(h);
    const size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    while (true) {
        const Slot& s = slots_[i];
        if (s.offset == kEmpty) return false;
        if (s.lengthAndTag == packed && std::memcmp(text_->data() + s.offset, word.data(), word.size()) == 0)
            return true;
        i = (i + 1) & mask;
    }
}

const WordDictionary::WordList& WordDictionary::WordsOfLength(int length) const {
    static const WordList none;
    if (length < 1 || length > kListCount) return none;
    return lists_[static_cast<size_t>(length - 1)];
}

std::string WordDictionary::GetRandomWord(int alphabetLength) const {
    int index = std::clamp(alphabetLength, 0, kListCount - 1);
    if (index != alphabetLength || lists_[static_cast<size_t>(index)].empty()) {
        // The nearest length that has words, the shorter on a tie.
        int best = -1;
        for (int d = 0; d < kListCount && best < 0; ++d)
            for (int c : {index - d, index + d})
                if (c >= 0 && c < kListCount && !lists_[static_cast<size_t>(c)].empty()) {
                    best = c;
                    break;
                }
        const bool warned =
            std::find(warnedLengths_.begin(), warnedLengths_.end(), alphabetLength) != warnedLengths_.end();
        if (!warned) warnedLengths_.push_back(alphabetLength);
        if (best < 0) {
            if (!warned) engine::Log::Error("Word list: it holds no word of 1 to 15 letters; no word can be dropped");
            return {};
        }
        if (!warned)
            engine::Log::Warningf("Word list: no words of {} letters; using words of {} letters",
                                  static_cast<long long>(alphabetLength) + 1, best + 1);
        index = best;
    }
    const WordList& list = lists_[static_cast<size_t>(index)];
    const int pick = engine::Random::Range(0, static_cast<int>(list.size()));
    return std::string(list[static_cast<size_t>(pick)]);
}

std::shared_ptr<const std::string> WordDictionary::LoadTextResource(const std::filesystem::path& file) {
    static std::map<std::string, std::shared_ptr<const std::string>> loaded;
    const std::string key = file.lexically_normal().string();
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Errorf("Word list: cannot read {}", file.string());
        return nullptr;
    }
    auto text = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        engine::Log::Errorf("Word list: reading {} failed", file.string());
        return nullptr;
    }
    std::shared_ptr<const std::string> shared = std::move(text);
    loaded.emplace(key, shared);
    return shared;
}
