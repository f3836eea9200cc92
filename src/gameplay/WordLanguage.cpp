/*
 * Holds the word language in use, maps its code to list paths, letters and a key suffix, and folds
 * text to the capitals of that language. Choose and ApplyStored both go through Set, which accepts
 * a language other than English only when its word list loads and otherwise falls back to English.
 * Choose also writes the code to the preference store, and ApplyStored reads it back. The path and
 * suffix helpers treat an unknown code as English.
 */
#include "gameplay/WordLanguage.hpp"

#include <array>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/render/TextMetrics.hpp"
#include "gameplay/WordDictionary.hpp"
#include "persistence/kPrefs.hpp"
#include "util/kUtf.hpp"

namespace {
struct Language {
    std::string_view code, name, english, own;  // own: the letters beyond A to Z, in UTF-8
};
constexpr std::array<Language, 4> kLanguages{{
    {"en", "English", "English", ""},
    {"fr", "Français", "French", ""},
    {"de", "Deutsch", "German", "ÄÖÜ"},
    {"es", "Español", "Spanish", "Ñ"},
}};

// Codes are compared exactly, case included. The pointer is into the constant table, so it stays
// valid.
const Language* Find(std::string_view code) {
    for (const Language& l : kLanguages)
        if (l.code == code) return &l;
    return nullptr;
}

std::string& CurrentCode() {
    static std::string code(WordLanguage::kEnglish);
    return code;
}

// The plain letter of an accented capital of Latin-1 (and Ÿ); 0 when it has none.
char PlainOf(char32_t c) {
    if (c >= 0xC0 && c <= 0xC5) return 'A';
    if (c == 0xC7) return 'C';
    if (c >= 0xC8 && c <= 0xCB) return 'E';
    if (c >= 0xCC && c <= 0xCF) return 'I';
    if (c == 0xD1) return 'N';
    // Stops before 0xD7, the multiplication sign, and 0xD8 (Ø), which has no plain letter here and
    // is kept as it is.
    if (c >= 0xD2 && c <= 0xD6) return 'O';
    if (c >= 0xD9 && c <= 0xDC) return 'U';
    if (c == 0xDD || c == 0x178) return 'Y';
    return 0;
}

char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // Small Latin-1 letters lie 0x20 above their capitals. 0xF7 is the division sign, not a
    // letter, and ÿ and œ have capitals outside the block, so they are handled apart.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x153) return 0x152;
    return c;
}
}  // namespace

const std::string& WordLanguage::Current() { return CurrentCode(); }

std::vector<std::string> WordLanguage::Available() {
    std::vector<std::string> out;
    for (const Language& l : kLanguages) out.emplace_back(l.code);
    return out;
}

bool WordLanguage::IsKnown(std::string_view code) { return Find(code) != nullptr; }

std::string_view WordLanguage::NativeName(std::string_view code) {
    const Language* l = Find(code);
    return l ? l->name : std::string_view();
}

std::filesystem::path WordLanguage::AssetFolder() {
    const auto& root = engine::TextMetrics::AssetRoot();
#ifdef VORNEL_SOURCE_ASSETS
    if (root.empty()) return VORNEL_SOURCE_ASSETS;
#endif
    return root;
}

std::filesystem::path WordLanguage::WordListPath(std::string_view code) {
    // Both list paths are relative to AssetFolder: English at its root, the others under words/
    // and the code.
    if (code == kEnglish || !IsKnown(code)) return "words.txt";
    return std::filesystem::path("words") / std::string(code) / "words.txt";
}

std::filesystem::path WordLanguage::DropListPath(std::string_view code) {
    if (code == kEnglish || !IsKnown(code)) return "drop_words.txt";
    return std::filesystem::path("words") / std::string(code) / "drop_words.txt";
}

bool WordLanguage::Set(const std::string& code, std::string* why) {
    const Language* l = Find(code);
    // An unknown code leaves the current language alone, unlike a missing list, which switches to
    // English.
    if (!l) {
        if (why) *why = fmt::format("unknown word language \"{}\" (choose en, fr, de or es)", code);
        return false;
    }
    if (code != kEnglish) {
        const std::filesystem::path file = AssetFolder() / WordListPath(code);
        std::error_code ec;
        // Checked first, so the fallback is the one message a missing list gives.
        const bool there = std::filesystem::is_regular_file(file, ec);
        // The loaded text stays in the cache, so a later load of the same path does not read the
        // file again.
        if (!there || !WordDictionary::LoadTextResource(file)) {
            const std::string msg = fmt::format("The {} word list {} is missing; the game uses the English words",
                                                l->english, file.string());
            engine::Log::Warning(msg);
            if (why) *why = msg;
            CurrentCode() = std::string(kEnglish);
            return false;
        }
    }
    CurrentCode() = code;
    return true;
}

bool WordLanguage::Choose(const std::string& code, std::string* why) {
    // Stored only after Set succeeds, so falling back to English does not overwrite the saved
    // choice.
    if (!Set(code, why)) return false;
    if (engine::PreferenceStore* store = kPrefs::Store()) store->SetString(kStoreKey, code);
    return true;
}

void WordLanguage::ApplyStored(const std::string& interfaceCode) {
    std::string code;
    if (engine::PreferenceStore* store = kPrefs::Store()) {
        code = store->GetString(kStoreKey, "");
        if (!code.empty() && !IsKnown(code)) {
            engine::Log::Warningf("{}: \"{}\" is not a word language; ignored", kStoreKey, code);
            code.clear();
        }
        // The saved interface language is asked only when the caller gave none.
        if (code.empty() && interfaceCode.empty()) code = store->GetString("KEY_Language", "");
    }
    // The order is stored word language, then interface language, then English. The code is
    // checked again because the value read just above may be no word language.
    if (code.empty() || !IsKnown(code)) code = IsKnown(interfaceCode) ? interfaceCode : std::string(kEnglish);
    // Set rather than Choose, so a language that was merely derived is not saved as a choice.
    Set(code, nullptr);
}

std::string WordLanguage::FoldWord(std::string_view utf8) { return FoldWord(utf8, Current()); }

// "straße" becomes "STRASSE" in any language, while "Über" becomes "ÜBER" for de and "UBER" for
// the others.
std::string WordLanguage::FoldWord(std::string_view utf8, std::string_view code) {
    const bool de = code == "de", es = code == "es";
    std::string out;
    out.reserve(utf8.size());
    char last = 0;  // the last letter written when it was a plain one, for a combining mark after it
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = kUtf::NextCodePoint(utf8, i);
        if (c >= 0x300 && c <= 0x36F) {
            // Decomposed text: a diaeresis or tilde makes the language's own letter, other marks go.
            const bool umlaut = de && c == 0x308 && (last == 'A' || last == 'O' || last == 'U');
            const bool tilde = es && c == 0x303 && last == 'N';
            if (umlaut || tilde) {
                // Removes one byte, which is the whole letter because `last` is set just for A to
                // Z.
                out.pop_back();
                kUtf::AppendUtf8(out, umlaut ? (last == 'A' ? 0xC4 : last == 'O' ? 0xD6 : 0xDC) : 0xD1);
            }
            // After one mark the letter is closed, so a second mark cannot combine with it.
            last = 0;
            continue;
        }
        // Raised first, so the tests below need to know capitals only, apart from ß, which Upper
        // leaves as it is.
        c = Upper(c);
        last = 0;
        if (c == 0xDF || c == 0x1E9E) {
            out += "SS";
        } else if (c == 0xC6) {
            out += "AE";
        } else if (c == 0x152) {
            out += "OE";
        } else if ((de && (c == 0xC4 || c == 0xD6 || c == 0xDC)) || (es && c == 0xD1)) {
            // Must come before PlainOf, which would turn the language's own Ä into A.
            kUtf::AppendUtf8(out, c);
        } else if (const char plain = PlainOf(c)) {
            out += plain;
        } else {
            kUtf::AppendUtf8(out, c);
            // A letter that lost its accent above leaves `last` at 0, so a mark after it is just
            // dropped.
            if (c >= 'A' && c <= 'Z') last = static_cast<char>(c);
        }
    }
    return out;
}

std::u16string WordLanguage::Letters(std::string_view code) {
    std::u16string letters;
    for (char16_t c = u'A'; c <= u'Z'; ++c) letters += c;
    // An unknown code gets A to Z alone.
    if (const Language* l = Find(code)) letters += kUtf::Utf8ToUtf16(l->own);
    return letters;
}

bool WordLanguage::IsLetter(char16_t c, std::string_view code) {
    // Accepts capitals only, so text should go through FoldWord first.
    if (c >= u'A' && c <= u'Z') return true;
    const Language* l = Find(code);
    return l && kUtf::Utf8ToUtf16(l->own).find(c) != std::u16string::npos;
}

std::string WordLanguage::KeySuffix() { return KeySuffix(Current()); }

std::string WordLanguage::KeySuffix(std::string_view code) {
    // Gives "_de" for "de", and nothing for English, whose keys stay without a suffix.
    if (code == kEnglish || !IsKnown(code)) return {};
    return "_" + std::string(code);
}

// Resets the language in memory; the stored preference is not touched.
void WordLanguage::ResetForTests() { CurrentCode() = std::string(kEnglish); }
