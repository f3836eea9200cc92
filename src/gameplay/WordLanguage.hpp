#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The language of the word list: which list the game accepts and drops words from, which letters the
// cubes show, and how typed text folds to those letters. English is the default and the fallback.
//
// A word folds to the cubes' letters: upper case; accents folded to their plain letters (É to E),
// except the language's own letters (German Ä Ö Ü, Spanish Ñ); ß as SS, Æ as AE, Œ as OE. The lists
// in assets/words/ are written in that form, so a folded word matches its listed form.
class WordLanguage {
public:
    static constexpr std::string_view kEnglish = "en";
    // The store key of the chosen word language (absent: the interface language).
    static constexpr std::string_view kStoreKey = "KEY_WordLanguage";

    // The language in use ("en", "fr", "de", "es").
    static const std::string& Current();
    // Makes `code` the language in use, its list loaded. An unknown code is refused (false, the language
    // unchanged, *why says so); a language whose list is missing falls back to English (false, *why and
    // one warning say so).
    static bool Set(const std::string& code, std::string* why);
    // Set, and the choice kept in the store (not when it fell back or was refused).
    static bool Choose(const std::string& code, std::string* why);
    // At start: the stored choice, else `interfaceCode` (none given: the stored interface language), else
    // English. A bad stored value is ignored with a warning.
    static void ApplyStored(const std::string& interfaceCode = {});
    static std::vector<std::string> Available();
    static bool IsKnown(std::string_view code);
    // The language's own name ("English", "Français", "Deutsch", "Español"); "" for an unknown code.
    static std::string_view NativeName(std::string_view code);

    // Folds typed or listed text to the cubes' letters of the language in use (or of `code`).
    static std::string FoldWord(std::string_view utf8);
    static std::string FoldWord(std::string_view utf8, std::string_view code);
    // The cube letters of a language, in upper case: A to Z and its own letters.
    static std::u16string Letters(std::string_view code);
    static bool IsLetter(char16_t c, std::string_view code);

    // The word list and the drop list of a language, relative to the asset folder: English's at
    // words.txt and drop_words.txt, the others' at words/<code>/.
    static std::filesystem::path WordListPath(std::string_view code);
    static std::filesystem::path DropListPath(std::string_view code);
    // The asset folder the lists are read from: the app's asset root, else the source tree's assets/.
    static std::filesystem::path AssetFolder();

    // Records that depend on the words are kept per language: English's keys as they always were, the
    // others' with "_<code>" appended ("KEY_LevelHighestScore_de").
    static std::string KeySuffix();
    static std::string KeySuffix(std::string_view code);
    static std::string RecordKey(std::string_view key) { return std::string(key) + KeySuffix(); }

    // Back to English, for tests.
    static void ResetForTests();
};
