// The interface's languages: the catalogues the game ships, the .po reader, the fallback to English, the
// catalogues kept in step with the code, and the system's language on a first start.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "settings/Language.hpp"
#include "settings/PoCatalogue.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

// Puts English and the shipped catalogues back, whatever a test switched to.
struct LanguageTest : ::testing::Test {
    // Initialised when the fixture is constructed, before a test body can point the game at
    // another folder.
    fs::path shipped = Language::CatalogueDir();
    // The folder goes back first, so that the language is then set with the shipped catalogues in
    // place.
    void TearDown() override {
        Language::SetCatalogueDir(shipped);
        Language::Set("en");
    }
};

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string, so callers have to notice missing content themselves.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(LanguageTest, EachLanguageHasItsTextsAndEnglishStandsInForWhatNoCatalogueHas) {
    // The French points text expects a no-break space before the word, so an ordinary space in the
    // catalogue fails. "Level 7" is the same in English and German; the other two columns tell
    // those languages apart.
    const struct {
        const char* code;
        const char* settings;
        const char* level;
        const char* points;
    } rows[] = {{"en", "Settings", "Level 7", "+25 Points"},
                {"fr", "Réglages", "Niveau 7", "+25\u00a0points"},
                {"de", "Einstellungen", "Level 7", "+25 Punkte"},
                {"es", "Ajustes", "Nivel 7", "+25 puntos"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        ASSERT_TRUE(Language::Set(r.code));
        EXPECT_EQ(Language::Current(), r.code);
        EXPECT_STREQ(Tr("Settings"), r.settings);
        EXPECT_EQ(TrF("Level {0}", 7), r.level);
        EXPECT_EQ(TrF("+{0} Points", 25), r.points);
        EXPECT_STREQ(Tr("A text no catalogue has"), "A text no catalogue has");
    }
    // A language the game has not is refused and changes nothing.
    EXPECT_FALSE(Language::Set("it"));
    // "es" is the last row of the loop above, so it must still be the current language after the
    // refusal.
    EXPECT_EQ(Language::Current(), "es");
    EXPECT_STREQ(Tr("Settings"), "Ajustes");
}

TEST_F(LanguageTest, ABrokenOrMissingCatalogueShowsEnglishWithOneLogLine) {
    test::TempDir dir;
    std::ofstream(dir.path / "de.po") << "msgid \"Settings\"\nmsgstr \"Einstellungen\n";  // no closing quote
    fs::create_directory(dir.path / "fr.po");                                            // a folder, no file
    engine::LogCapture log;
    Language::SetCatalogueDir(dir.path);
    // Three ways to fail: de.po does not parse, fr.po is a folder, and es.po does not exist.
    for (const char* code : {"de", "fr", "es"}) {
        SCOPED_TRACE(code);
        for (int again = 0; again < 2; ++again) {  // chosen twice: still one line
            // Set succeeds even though the catalogue cannot be used: the language is one the game
            // has, only its texts stay English. Going back to "en" at the end of each round makes
            // the second round a fresh choice of the language, which must not log again.
            ASSERT_TRUE(Language::Set(code));
            EXPECT_STREQ(Tr("Settings"), "Settings");
            ASSERT_TRUE(Language::Set("en"));
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string("language ") + code + ":"), 1);
    }
    EXPECT_TRUE(log.Contains("line 2: the string has no closing quote"));
}

struct ParseCase {
    const char* name;
    const char* text;
    const char* refusal;  // nullptr: read
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. It prints the case's name where the raw bytes of the struct would be shown.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
class PoReader : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PoReader, ReadsOrRefusesWithTheLine) {
    std::string why;
    auto cat = PoCatalogue::Parse(GetParam().text, &why);
    // A case without a refusal only has to parse; what the entries contain is checked in the next
    // test.
    if (!GetParam().refusal) {
        ASSERT_TRUE(cat) << why;
        return;
    }
    EXPECT_FALSE(cat);
    // Compared whole, so both the wording and the line number of each message are fixed here.
    EXPECT_EQ(why, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PoReader,
    ::testing::Values(
        ParseCase{"HeaderCommentsAndContinuations",
                  "# a comment\nmsgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\n#: src/a.cpp\nmsgid \"Two \"\n"
                  "\"parts\"\nmsgstr \"Zwei \"\n\"Teile\"\n",
                  nullptr},
        ParseCase{"CrLfAndBom", "\xEF\xBB\xBFmsgid \"A\"\r\nmsgstr \"B\"\r\n", nullptr},
        ParseCase{"UnknownEscape", "msgid \"A\"\nmsgstr \"B\\q\"\n", "line 2: an unknown escape \\q"},
        ParseCase{"NoMsgstr", "msgid \"A\"\n\nmsgid \"B\"\nmsgstr \"C\"\n", "line 3: msgid out of place"},
        ParseCase{"CutShort", "msgid \"A\"\n", "line 1: an entry without msgstr"},
        ParseCase{"NotUtf8", "msgid \"A\"\nmsgstr \"\xC3\x28\"\n", "line 2: the text is not UTF-8"},
        ParseCase{"StrayString", "\"loose\"\n", "line 1: a string that continues nothing"},
        ParseCase{"UnknownKeyword", "msgid \"A\"\nmsgtxt \"B\"\n", "line 2: an unknown keyword \"msgtxt\""},
        ParseCase{"Twice", "msgid \"A\"\nmsgstr \"B\"\n\nmsgid \"A\"\nmsgstr \"C\"\n", "line 4: \"A\" is there twice"},
        ParseCase{"APlaceholderTheTextHasNot", "msgid \"Level {0}\"\nmsgstr \"Level {1}\"\n",
                  "line 1: the translation of \"Level {0}\" names a placeholder its text has not"},
        ParseCase{"PluralWithoutIndex", "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n",
                  "line 1: a plural entry needs msgstr[n]"},
        ParseCase{"IndexOutOfOrder", "msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"\n",
                  "line 3: msgstr[1] out of place"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PoCatalogueRead, FuzzyEmptyAndObsoleteEntriesAreLeftOutContextsAndPluralsKept) {
    const char* text =
        "#, fuzzy\nmsgid \"Guessed\"\nmsgstr \"Geraten\"\n\n"
        "msgid \"Untranslated\"\nmsgstr \"\"\n\n"
        "#~ msgid \"Old\"\n#~ msgstr \"Alt\"\n\n"
        "msgctxt \"key\"\nmsgid \"Enter\"\nmsgstr \"Eingabe\"\n\n"
        "msgid \"Enter\"\nmsgstr \"Enter\"\n\n"
        "msgid \"Tab\\tand \\\"quotes\\\"\\n\"\nmsgstr \"Tab\\tund \\\"Zeichen\\\"\\n\"\n\n"
        "msgid \"{0} word\"\nmsgid_plural \"{0} words\"\nmsgstr[0] \"{0} Wort\"\nmsgstr[1] \"{0} Wörter\"\n";
    std::string why;
    auto cat = PoCatalogue::Parse(text, &why);
    ASSERT_TRUE(cat) << why;
    EXPECT_EQ(cat->Find("", "Guessed"), nullptr);
    EXPECT_EQ(cat->Find("", "Untranslated"), nullptr);
    EXPECT_EQ(cat->Find("", "Old"), nullptr);
    // The context is part of the key: "Enter" is found once under "key" and once under the empty
    // context, with different translations. The ASSERT stops the test before a null result is
    // dereferenced.
    ASSERT_NE(cat->Find("key", "Enter"), nullptr);
    EXPECT_EQ(cat->Find("key", "Enter")->forms[0], "Eingabe");
    EXPECT_EQ(cat->Find("", "Enter")->forms[0], "Enter");
    // Escapes are decoded in the msgid as well as in the msgstr, so the lookup uses a real tab,
    // quotes and newline.
    ASSERT_NE(cat->Find("", "Tab\tand \"quotes\"\n"), nullptr);
    EXPECT_EQ(cat->Find("", "Tab\tand \"quotes\"\n")->forms[0], "Tab\tund \"Zeichen\"\n");
    ASSERT_NE(cat->Find("", "{0} word"), nullptr);
    EXPECT_EQ(cat->Find("", "{0} word")->forms, (std::vector<std::string>{"{0} Wort", "{0} Wörter"}));
    // Both "Enter" entries, the "Tab" entry and the plural one, whose two forms count as one
    // entry. The fuzzy, empty and obsolete entries are not counted.
    EXPECT_EQ(cat->size(), 4u);
}

TEST(FormatText, FillsPlaceholdersInTheTranslationsOrder) {
    EXPECT_EQ(FormatText("{1} before {0}", {"a", "b"}), "b before a");
    // Doubled braces stand for literal ones, and {2} stays as written because only one argument is
    // given.
    EXPECT_EQ(FormatText("{{0}} and {2}", {"a"}), "{0} and {2}");
    // One bit for each index: {0} gives 1 and {2} gives 4, together 5. A brace that opens no
    // placeholder gives -1, as the next line shows.
    EXPECT_EQ(PlaceholderSet("{0} and {2}"), 5);
    EXPECT_EQ(PlaceholderSet("a { b"), -1);
}

// The texts of the code: every English argument of Tr, TrF, TrC, TrN, TrNF and the markers N_, NC_.
std::set<std::string> TextsOfTheCode() {
    std::set<std::string> out;
    // Group 1 is the function, group 2 the first string literal and group 3 a second literal if
    // one follows directly. A call whose first argument is not a literal does not match. The raw
    // string needs its own delimiter because the pattern itself contains a parenthesis followed by
    // a quote.
    const std::regex call(R"re(\b(Tr|TrF|TrN|TrNF|N_)\(\s*"((?:[^"\\]|\\.)*)"(?:\s*,\s*"((?:[^"\\]|\\.)*)")?)re");
    // The context literal is matched but not captured, so group 2 is the text here as well.
    const std::regex withContext(R"re(\b(TrC|NC_)\(\s*"(?:[^"\\]|\\.)*"\s*,\s*"((?:[^"\\]|\\.)*)")re");
    auto unescape = [](const std::string& s) {
        std::string r;
        for (size_t i = 0; i < s.size(); ++i) {
            // Ordinary characters are copied, and so is a backslash at the very end, which has
            // nothing to escape.
            if (s[i] != '\\' || i + 1 == s.size()) {
                r += s[i];
                continue;
            }
            const char c = s[++i];
            // The index stands on the u, so the test makes sure that four more characters follow
            // before they are read as hex.
            if (c == 'u' && i + 4 < s.size()) {  // \uXXXX: the code point in UTF-8
                const unsigned cp = static_cast<unsigned>(std::stoul(s.substr(i + 1, 4), nullptr, 16));
                i += 4;
                // U+00A0 takes the two-byte branch and becomes C2 A0; U+2026 takes the three-byte
                // branch and becomes E2 80 A6. Four hex digits never need a fourth byte.
                if (cp < 0x80) {
                    r += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    r += static_cast<char>(0xC0 | (cp >> 6));
                    r += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    r += static_cast<char>(0xE0 | (cp >> 12));
                    r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                    r += static_cast<char>(0x80 | (cp & 0x3F));
                }
                continue;
            }
            // Escaped quotes and backslashes give the character itself.
            r += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        return r;
    };
    for (const auto& e : fs::recursive_directory_iterator(fs::path(VORNEL_SOURCE_DIR) / "src")) {
        const auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".hpp") continue;
        if (e.path().filename() == "Language.hpp") continue;  // the functions' own declarations
        // Kept in a named variable because the regex iterators below point into it.
        const std::string text = ReadFile(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            out.insert(unescape((*it)[2].str()));
            const std::string kind = (*it)[1].str();
            if ((kind == "TrN" || kind == "TrNF") && (*it)[3].matched) out.insert(unescape((*it)[3].str()));
        }
        for (std::sregex_iterator it(text.begin(), text.end(), withContext), end; it != end; ++it)
            out.insert(unescape((*it)[2].str()));
    }
    return out;
}

// msgid -> whether it is translated (not fuzzy, not empty), as the catalogue file has it.
std::map<std::string, bool> Entries(const fs::path& file) {
    std::map<std::string, bool> out;
    std::istringstream in(ReadFile(file));
    // The pointer names the string that a following line of only quoted text is added to: the
    // msgid or the msgstr, or null when such a line is to be ignored.
    std::string line, id, str, *cur = nullptr;
    bool fuzzy = false, inEntry = false;
    // Takes what lies between the first and the last quote of the line, so escaped quotes inside
    // stay part of the text, and then decodes the escapes.
    auto unq = [](const std::string& l) {
        const size_t a = l.find('"'), b = l.rfind('"');
        std::string s = l.substr(a + 1, b - a - 1), r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '\\' && i + 1 < s.size()) {
                const char c = s[++i];
                r += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                r += s[i];
            }
        }
        return r;
    };
    // Files the entry read so far and clears the state for the next. The catalogue's header has an
    // empty msgid and is left out. Running it twice is harmless, since nothing is stored without
    // an open entry.
    auto finish = [&] {
        if (inEntry && !id.empty()) out[id] = !fuzzy && !str.empty();
        id.clear(), str.clear(), fuzzy = false, inEntry = false, cur = nullptr;
    };
    while (std::getline(in, line)) {
        // A blank line is what ends an entry, so the entries of a catalogue have to be separated
        // by one.
        if (line.empty()) {
            finish();
        } else if (line.rfind("#,", 0) == 0) {
            // The flags stand above the msgid, so they are kept until the entry is finished.
            // Obsolete lines, which start with "#~", match no branch at all and change nothing.
            fuzzy = line.find("fuzzy") != std::string::npos;
        } else if (line.rfind("msgid ", 0) == 0) {
            inEntry = true;
            id = unq(line), cur = &id;
        } else if (line.rfind("msgstr", 0) == 0) {
            str = unq(line), cur = &str;
        } else if (line[0] == '"' && cur) {
            *cur += unq(line);
        } else if (line[0] != '#') {
            // Another keyword, msgctxt for one, ends the current string, so quoted lines after it
            // are not added to the wrong text.
            cur = nullptr;
        }
    }
    // The last entry may have no blank line after it.
    finish();
    return out;
}

TEST(CatalogueSync, EveryTextOfTheCodeIsInTheTemplateAndTranslatedInEveryLanguage) {
    const fs::path po = fs::path(VORNEL_SOURCE_DIR) / "po";
    const std::set<std::string> code = TextsOfTheCode();
    // If the search found nothing, the loop over the code's texts would pass without checking one
    // of them.
    ASSERT_GT(code.size(), 150u);
    const auto pot = Entries(po / "vornel.pot");
    for (const std::string& t : code) EXPECT_TRUE(pot.count(t)) << "not in po/vornel.pot (run tools/update_po.sh): " << t;
    for (const auto& [t, translated] : pot) EXPECT_TRUE(code.count(t)) << "in po/vornel.pot, no longer in the code: " << t;
    for (const char* lang : {"fr", "de", "es"}) {
        const auto entries = Entries(po / (std::string(lang) + ".po"));
        for (const auto& [t, unused] : pot) {
            auto it = entries.find(t);
            EXPECT_TRUE(it != entries.end() && it->second) << lang << ".po: untranslated or fuzzy: " << t;
        }
        std::string why;
        // Entries is a simple line reader, so each file also has to pass the game's own parser,
        // which refuses faults that Entries reads over.
        EXPECT_TRUE(PoCatalogue::Parse(ReadFile(po / (std::string(lang) + ".po")), &why)) << lang << ": " << why;
    }
}

TEST(SystemLanguage, FollowsLanguageThenTheLocaleAsGettextDoes) {
    // Of the locale variables LC_ALL wins over LC_MESSAGES, and that over LANG: in the third row
    // es beats fr and de. LANGUAGE is a list tried from left to right, so "it:de_AT" skips it and
    // gives de. The language part must match as a whole: "deu" is not taken for de.
    const struct {
        const char *language, *lcAll, *lcMessages, *lang;
        const char* expected;
    } rows[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", "fr"},
        {nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "es"},
        {"fr:de", nullptr, nullptr, "de_DE.UTF-8", "fr"},
        {"it:de_AT", nullptr, nullptr, "en_GB.UTF-8", "de"},  // the first the game has
        {"it", nullptr, nullptr, "es_MX.UTF-8", "es"},        // none of the list: the locale's
        {"fr", nullptr, nullptr, "C", "en"},                  // LANGUAGE counts only with a locale
        {"fr", nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "it_IT.UTF-8", "en"},  // a language the game has not
        {nullptr, nullptr, nullptr, "es", "es"},
        {nullptr, "", "", "fr-FR", "fr"},  // empty values are unset; a browser's tag
        {nullptr, nullptr, nullptr, "deu", "en"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
    };
    for (const auto& r : rows) {
        // The lookup is passed in, so the rows never touch the real environment; a variable
        // outside the four reads as unset.
        auto get = [&r](const char* name) -> const char* {
            const std::string n = name;
            return n == "LANGUAGE" ? r.language : n == "LC_ALL" ? r.lcAll : n == "LC_MESSAGES" ? r.lcMessages
                                                                  : n == "LANG"     ? r.lang
                                                                                    : nullptr;
        };
        EXPECT_EQ(Language::FromEnvironment(get), r.expected)
            << (r.language ? r.language : "-") << " " << (r.lcAll ? r.lcAll : "-") << " "
            << (r.lcMessages ? r.lcMessages : "-") << " " << (r.lang ? r.lang : "-");
    }
}

}  // namespace
