// The word languages: their committed lists, how typed text folds to the cubes' letters, the spawner's
// letters, the fallback to English, and the records, saves and daily deals kept per language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/prefs/Json.hpp"
#include "engine/render/TextMetrics.hpp"
#include "gameplay/Deal.hpp"
#include "gameplay/DealStream.hpp"
#include "gameplay/WordDictionary.hpp"
#include "gameplay/WordFinder.hpp"
#include "gameplay/WordLanguage.hpp"
#include "persistence/D.hpp"
#include "persistence/DailyRecords.hpp"
#include "persistence/LastSavedGameModel.hpp"
#include "persistence/PlayerPrefsManager.hpp"
#include "persistence/kPrefs.hpp"
#include "support/GameSceneFixture.hpp"
#include "support/TempDir.hpp"
#include "util/kUtf.hpp"

namespace {
namespace fs = std::filesystem;

// Every test reads the source tree's lists and leaves the game in English, as it found it.
struct EnglishAfter {
    // Initialised before the constructor body runs, so it holds the asset root in force before the
    // override, and the destructor can put that one back.
    fs::path root = engine::TextMetrics::AssetRoot();
    EnglishAfter() { engine::TextMetrics::SetAssetRoot(VORNEL_SOURCE_ASSETS); }
    ~EnglishAfter() {
        engine::TextMetrics::SetAssetRoot(root);
        WordLanguage::ResetForTests();
    }
};

// Parses a list on its first use and keeps it for the rest of the process, since several tests
// walk the same large files. The map holds pointers, so a returned reference stays valid when
// later calls add lists. The file is read from the source tree directly, so neither the current
// language nor a changed asset root affects the result.
const WordDictionary& List(const std::string& code, bool drop = false) {
    static std::map<std::string, std::unique_ptr<WordDictionary>> lists;
    // The plain list and the drop list of one language are two entries, "de" and "de/drop".
    const std::string key = code + (drop ? "/drop" : "");
    auto& d = lists[key];
    // A key seen for the first time comes back from the map as a null pointer, which marks the
    // list as not yet loaded.
    if (!d) {
        d = std::make_unique<WordDictionary>();
        const fs::path file = fs::path(VORNEL_SOURCE_ASSETS) /
                              (drop ? WordLanguage::DropListPath(code) : WordLanguage::WordListPath(code));
        d->Parse(WordDictionary::LoadTextResource(file));
    }
    return *d;
}

}  // namespace

// FoldWord takes the language as an argument, so these cases neither read nor change the current
// one and need no EnglishAfter.
TEST(WordLanguage, FoldsTextToTheLanguagesLetters) {
    struct Case {
        const char* code;
        const char* typed;
        const char* folded;
    };
    // The same accent folds differently by language: German keeps Ä but drops the accent of é,
    // Spanish keeps Ñ but turns ü into U, and French and English reduce both to plain letters.
    // Folding can lengthen a word: "cœur" has four letters and gives five, "Straße" six and gives
    // seven. In the decomposed cases the hex escape ends at the first character that is no hex
    // digit, such as the r of "rger"; a letter from a to f there would be read as part of the
    // escape.
    const Case cases[] = {
        {"fr", "été", "ETE"},
        {"fr", "cœur", "COEUR"},
        {"fr", "Ärger", "ARGER"},
        {"de", "Straße", "STRASSE"},
        {"de", "ärger", "ÄRGER"},
        {"de", "A\xCC\x88rger", "ÄRGER"},  // decomposed: A and a combining diaeresis
        {"de", "Café", "CAFE"},
        {"es", "niño", "NIÑO"},
        {"es", "N\xCC\x83", "Ñ"},
        {"es", "canción", "CANCION"},
        {"es", "pingüino", "PINGUINO"},
        {"en", "naïve", "NAIVE"},
        {"en", "año", "ANO"},
        {"de", "1 a!", "1 A!"},  // what is not a letter stays, and matches no word
    };
    for (const Case& c : cases) EXPECT_EQ(WordLanguage::FoldWord(c.typed, c.code), c.folded) << c.code << " " << c.typed;
}

// Words go through the same two steps as typed text: fold, then look up. A refusal can therefore
// come from the fold leaving a wrong spelling or from the list not having the word.
TEST(WordLanguage, EachLanguageAcceptsItsWordsInTheirFoldedFormAndRefusesNonWords) {
    struct Case {
        const char* code;
        const char* typed;
        bool word;
    };
    // The pairs show which accents count. "ärgern" is a word and "argern" is not, because German
    // keeps Ä; "niño" and "nino" differ in the same way. "été" is found as ETE, since French folds
    // the accents away. "Strase" fails because only ß, not a single s, becomes SS.
    const Case cases[] = {
        {"fr", "été", true},      {"fr", "maison", true},  {"fr", "hôpital", true}, {"fr", "français", true},
        {"fr", "mangeâmes", false},  // a literary form the list leaves out
        {"fr", "zqwxt", false},   {"de", "Straße", true},  {"de", "ärgern", true},  {"de", "Tisch", true},
        {"de", "Größe", true},    {"de", "Strase", false}, {"de", "argern", false}, {"de", "GmbH", false},
        {"es", "niño", true},     {"es", "año", true},     {"es", "canción", true}, {"es", "España", true},
        {"es", "nino", false},    {"es", "xyzzy", false},
    };
    for (const Case& c : cases) {
        // The lists are in capitals and folded, so looking up the raw typed text would miss
        // "maison" as well as "été".
        const std::string folded = WordLanguage::FoldWord(c.typed, c.code);
        EXPECT_EQ(List(c.code).Contains(folded), c.word) << c.code << " " << c.typed << " as " << folded;
    }
    // The lists hold the folded form only.
    EXPECT_FALSE(List("de").Contains("STRAßE"));
    // Contains does no folding of its own; a caller that skips FoldWord gets a refusal even for a
    // real word.
    EXPECT_FALSE(List("fr").Contains("ÉTÉ"));
}

// These checks guard the committed data files rather than code, so a regenerated list that breaks
// one of the rules fails here.
TEST(WordLanguage, EachListHoldsOnlyItsLettersAndWordsOfEveryLengthTheSpawnerDraws) {
    for (const std::string code : {"fr", "de", "es"}) {
        SCOPED_TRACE(code);
        const WordDictionary& words = List(code);
        const WordDictionary& drops = List(code, true);
        ASSERT_GT(words.WordCount(), 50000u);
        // Each length from 3 to 12 needs its own stock of drop words; a large total would not make
        // up for a length with few.
        for (int length = 3; length <= 12; ++length) EXPECT_GT(drops.CountOfLength(length), 100u) << length;
        for (int length : {1, 2}) EXPECT_EQ(words.CountOfLength(length), 0u);
        size_t own = 0;
        // Lengths 1 to 15 are walked and each word is decoded to UTF-16 first, so that Ä or Ñ is
        // tested as one letter and not as two UTF-8 bytes.
        for (int length = 1; length <= 15; ++length)
            for (std::string_view w : words.WordsOfLength(length))
                for (char16_t c : kUtf::Utf8ToUtf16(w)) {
                    ASSERT_TRUE(WordLanguage::IsLetter(c, code)) << w;
                    // Adds 1 for a letter above Z and 0 otherwise. The plain capitals end at Z, so
                    // this counts only letters such as Ä, Ö, Ü and Ñ.
                    own += c > u'Z';
                }
        // Every line is a word of 3 to 15 letters (none longer, no blank line).
        EXPECT_EQ(words.WordCount(), [&] {
            size_t n = 0;
            // Summing the allowed lengths and comparing with the total exposes a word of any other
            // length: it would be in the total but not in this sum.
            for (int length = 3; length <= 15; ++length) n += words.CountOfLength(length);
            return n;
        }());
        // French folds all its accents away, so its count must be zero, while German and Spanish
        // must have kept at least one letter of their own.
        EXPECT_EQ(own > 0, code != "fr") << "the cubes' own letters are in the list";
        // The drop list must be a subset of the word list; otherwise the spawner could deal the
        // letters of a word that the game then refuses.
        for (int length = 3; length <= 15; ++length)
            for (std::string_view w : drops.WordsOfLength(length)) ASSERT_TRUE(words.Contains(w)) << w;
    }
}

// Compares two distributions: the letter shares computed from the drop list and the shares counted
// in a long run of drawn words.
TEST(WordLanguage, TheSpawnersLettersFollowTheFrequenciesOfItsList) {
    for (const std::string code : {"fr", "de", "es"}) {
        SCOPED_TRACE(code);
        const WordDictionary& drops = List(code, true);
        // What the list gives: letter shares over words of 3 to 8 letters, each length weighted alike.
        std::map<char16_t, double> expected, seen;
        // Each of the six lengths is normalised by its own letter total and then divided by 6, so
        // the shares of all letters add up to 1. A letter that makes up 12 of every 100 letters at
        // one length adds 0.12 / 6 = 0.02.
        for (int length = 3; length <= 8; ++length) {
            std::map<char16_t, double> n;
            double total = 0;
            for (std::string_view w : drops.WordsOfLength(length))
                for (char16_t c : kUtf::Utf8ToUtf16(w)) n[c] += 1, total += 1;
            for (auto& [c, k] : n) expected[c] += k / total / 6.0;
        }
        // What the spawner drops for the same lengths, as its deal draws them.
        DealStream stream(7);
        double total = 0;
        // 3 + i % 6 cycles through the lengths 3 to 8, so 30000 draws give 5000 words of each
        // length.
        for (int i = 0; i < 30000; ++i)
            for (char16_t c : stream.NextWordLetters(drops, 3 + i % 6, nullptr)) seen[c] += 1, total += 1;
        // The tolerance has a fixed part for rare letters and a relative part for common ones: a
        // share of 0.10 may be off by 0.008, a share of 0.001 by about 0.003. A letter that was
        // never drawn reads as 0 from the map.
        for (auto& [c, share] : expected)
            EXPECT_NEAR(seen[c] / total, share, 0.003 + 0.05 * share) << kUtf::ToUtf8(c);
        // Needed beside the tolerance above, which lets a letter with a share below about 0.0031
        // go missing altogether. Here at least one umlaut must really have been drawn.
        if (code == "de") {
            EXPECT_GT(seen[u'Ü'] + seen[u'Ä'] + seen[u'Ö'], 0.0);
        }
        // The same guard for Ñ, whose absence the tolerance alone might not catch.
        if (code == "es") {
            EXPECT_GT(seen[u'Ñ'], 0.0);
        }
    }
}

// Builds the finder from the full word list and gives it a bag of letters, as a stand-alone check
// without a scene.
TEST(WordLanguage, TheBotsFinderSpellsWordsWithTheLanguagesOwnLetters) {
    struct Case {
        const char* code;
        std::u16string bag;
        const char* longest;
    };
    // Each bag holds the letters of the expected word and one more, Q or X, so the finder has to
    // leave a letter unused instead of matching the whole bag.
    const Case cases[] = {{"de", u"ÄRGERQ", "ÄRGER"}, {"de", u"GRÖSSEX", "GRÖSSE"}, {"es", u"NIÑOQ", "NIÑO"}, {"fr", u"ETEQ", "ETE"}};
    for (const Case& c : cases) {
        WordFinder finder;
        finder.Build(List(c.code));
        WordFinder::Counts bag{};
        // AddLetter reports whether it took the letter, so a language's own letter that the finder
        // has no place for stops the test here and not as a puzzling miss later.
        for (char16_t ch : c.bag) ASSERT_TRUE(WordFinder::AddLetter(bag, ch));
        std::vector<uint32_t> found;
        // The limit of 15 is the length of the longest words the lists hold. The results are
        // indices, which Word and Length turn into text and size.
        finder.FindLongest(bag, 15, found);
        std::vector<std::string> words;
        for (uint32_t i : found) words.emplace_back(finder.Word(i));
        // Several words can share the greatest length, so the expected one is searched for among
        // the results and not taken as the first.
        EXPECT_NE(std::find(words.begin(), words.end(), c.longest), words.end()) << c.code << " " << c.longest;
        // Length counts letters, not bytes: ÄRGER is 5 letters in 6 bytes of UTF-8. Since every
        // result must have this length, a longer word in the bag would fail the case too.
        for (uint32_t i : found) EXPECT_EQ(finder.Length(i), static_cast<int>(kUtf::CodePointCount(c.longest)));
    }
}

TEST(WordLanguage, AMissingListFallsBackToEnglishWithOneMessage) {
    // Declared first and so destroyed last: the original asset root and English come back after
    // the log capture and the temporary folder are gone.
    EnglishAfter english;
    test::TempDir dir{"vornel-words"};
    // The folder gets an English list and no German one, so only the wanted language is missing.
    // The stream is a temporary, closed at the end of the statement, so the word is on disk before
    // Set looks for it.
    std::ofstream(dir.path / "words.txt") << "CAT\n";
    engine::TextMetrics::SetAssetRoot(dir.path);
    // Starts capturing just before Set, so that the count of exactly one line below concerns the
    // fallback alone.
    engine::LogCapture log;
    std::string why;
    EXPECT_FALSE(WordLanguage::Set("de", &why));
    // Puts the source lists back, which the second Set below needs to find the German one.
    engine::TextMetrics::SetAssetRoot(VORNEL_SOURCE_ASSETS);
    EXPECT_EQ(WordLanguage::Current(), "en");
    EXPECT_NE(why.find("German word list"), std::string::npos) << why;
    EXPECT_NE(why.find("English words"), std::string::npos) << why;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    // The caller's reason and the logged warning are the same text, so a change to one has to
    // reach the other.
    EXPECT_EQ(log.Lines()[0].text, why);

    // With the list there, the language is taken.
    EXPECT_TRUE(WordLanguage::Set("de", &why));
    EXPECT_EQ(WordLanguage::Current(), "de");
}

// Spanish is set first, because starting from English could not tell "left alone" from "fell back
// to English". An unknown code keeps the current language, whereas a known code with a missing
// list falls back.
TEST(WordLanguage, AnUnknownCodeIsRefusedAndChangesNothing) {
    EnglishAfter english;
    ASSERT_TRUE(WordLanguage::Set("es", nullptr));
    // Codes must match exactly: an empty one, capitals, a region suffix and a path are all refused
    // as unknown.
    for (const char* bad : {"", "xx", "EN", "de_DE", "../en"}) {
        std::string why;
        EXPECT_FALSE(WordLanguage::Set(bad, &why)) << bad;
        EXPECT_NE(why.find("unknown word language"), std::string::npos) << why;
        EXPECT_EQ(WordLanguage::Current(), "es");
    }
    // The order is part of the check, not just the set of codes.
    EXPECT_EQ(WordLanguage::Available(), (std::vector<std::string>{"en", "fr", "de", "es"}));
}

// Follows the order of precedence: a valid stored code first, then the language passed in.
TEST(WordLanguage, TheStoredChoiceIsTakenAtStartAndABadOneIgnored) {
    EnglishAfter english;
    test::TestApp app;
    app.store().SetString(WordLanguage::kStoreKey, "fr");
    WordLanguage::ApplyStored();
    EXPECT_EQ(WordLanguage::Current(), "fr");
    // Without a choice of words, the interface language's.
    app.store().DeleteKey(WordLanguage::kStoreKey);
    WordLanguage::ApplyStored("es");
    EXPECT_EQ(WordLanguage::Current(), "es");
    // An unknown stored code counts like no choice at all, so the argument decides again, with no
    // fall to English and no staying on Spanish.
    app.store().SetString(WordLanguage::kStoreKey, "klingon");
    WordLanguage::ApplyStored("de");
    EXPECT_EQ(WordLanguage::Current(), "de");
    // Choose also writes the code to the store, replacing the bad value left there above.
    EXPECT_TRUE(WordLanguage::Choose("es", nullptr));
    EXPECT_EQ(app.store().GetString(WordLanguage::kStoreKey), "es");
}

// Goes English, German, English, writing different values in each, so that a shared key would show
// up either as a leak into German or as an overwritten English record.
TEST(WordLanguage, RecordsThatDependOnTheWordsAreKeptApartPerLanguage) {
    EnglishAfter english;
    test::TestApp app;
    using Words = D::Keys::WordStats;
    // English keys carry no suffix and the other languages add "_" and their code. The key
    // functions read the current language, so the same call gives another key after Set.
    EXPECT_EQ(Words::DistinctLengthWordsCountKey(5), "KEY_DistinctLengthWordsCount5");
    EXPECT_EQ(WordLanguage::RecordKey(D::Keys::GameStats::LevelHighestScore), "KEY_LevelHighestScore");
    app.store().SetInt(Words::DistinctLengthWordsCountKey(5), 3);
    DailyRecords::AddBestScore(BestScoreEntry{});

    ASSERT_TRUE(WordLanguage::Set("de", nullptr));
    EXPECT_EQ(Words::DistinctLengthWordsCountKey(5), "KEY_DistinctLengthWordsCount5_de");
    EXPECT_EQ(WordLanguage::RecordKey(D::Keys::GameStats::LevelHighestScore), "KEY_LevelHighestScore_de");
    // The 3 written under English must not show through: the German key does not exist yet, so the
    // default of 0 comes back.
    EXPECT_EQ(kPrefs::GetInt(Words::DistinctLengthWordsCountKey(5), 0), 0);
    EXPECT_TRUE(DailyRecords::BestScores().empty());
    app.store().SetInt(Words::DistinctLengthWordsCountKey(5), 7);
    DailyRecords::AddBestScore(BestScoreEntry{});
    // A second, identical entry is kept and not merged, which makes the German count differ from
    // the English count of one.
    DailyRecords::AddBestScore(BestScoreEntry{});
    EXPECT_EQ(DailyRecords::BestScores().size(), 2u);

    ASSERT_TRUE(WordLanguage::Set("en", nullptr));
    // The German 7 and its two scores went elsewhere, so the English values are as they were left.
    EXPECT_EQ(kPrefs::GetInt(Words::DistinctLengthWordsCountKey(5), 0), 3);
    EXPECT_EQ(DailyRecords::BestScores().size(), 1u);
}

// The language is passed to StreamSeed as an argument, so no language has to be set.
TEST(WordLanguage, TheDailyDealHasADealPerLanguageAndEnglishsStaysAsItWas) {
    const Deal daily = Deal::Daily(CivilDate{2026, 3, 1});
    // English uses the deal's own seed unchanged; only the other languages derive a new one from
    // it.
    EXPECT_EQ(daily.StreamSeed("en"), daily.seed);
    std::vector<uint64_t> seeds{daily.seed};
    for (const char* code : {"fr", "de", "es"}) {
        const uint64_t s = daily.StreamSeed(code);
        // A derived seed must stay within the same mask as other seeds.
        EXPECT_LE(s, Deal::kSeedMask);
        // The list starts with the English seed and grows by each new one, so every pair of
        // languages is compared.
        for (uint64_t other : seeds) EXPECT_NE(s, other) << code;
        seeds.push_back(s);
        EXPECT_EQ(s, Deal::Daily(CivilDate{2026, 3, 1}).StreamSeed(code)) << "the same every time";
        EXPECT_NE(s, Deal::Daily(CivilDate{2026, 3, 2}).StreamSeed(code));
    }
    // An endless deal (a seed or a code) is its seed in every language.
    EXPECT_EQ(Deal::Endless(42).StreamSeed("de"), 42u);
}

TEST(WordLanguage, AnOldSaveIsEnglishAndANewOneNamesItsLanguage) {
    // A save without the wordLanguage key must still load, and the missing key reads as English.
    auto old = LastSavedGameModel::FromJson(*engine::ParseJson(R"({"id":"save_last_game_id","alphabetList":[]})"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->WordLanguage(), "en");
    EXPECT_FALSE(old->ToJson().contains("wordLanguage")) << "an English save is written as before";
    LastSavedGameModel m;
    m.SetWordLanguage("de");
    EXPECT_EQ(m.ToJson()["wordLanguage"], "de");
    EXPECT_EQ(LastSavedGameModel::FromJson(m.ToJson())->WordLanguage(), "de");
    std::string why;
    // A number in place of the code refuses the whole save and does not fall back to English; the
    // reason names the offending key.
    EXPECT_FALSE(LastSavedGameModel::FromJson(*engine::ParseJson(R"({"alphabetList":[],"wordLanguage":3})"), &why));
    EXPECT_NE(why.find("wordLanguage"), std::string::npos);
}

namespace {
// Runs the real game scene in a chosen language. The destructor body runs before the members are
// destroyed, so the language is reset while the play field still exists, even when a test stops at
// a failed assertion.
class WordLanguageGame : public ::testing::Test {
protected:
    ~WordLanguageGame() override { WordLanguage::ResetForTests(); }
    GameManagerVornel& game() { return *field.game; }
    // Gives the game two frames to handle the text before the test looks at the selection.
    void TypeText(const std::string& text) {
        field.app.Type(text);
        field.Frames(2);
    }
    test::PlayField field;
};
}  // namespace

// Takes typed text through the whole path: folding, selecting cubes, submitting with Return,
// scoring and counting the word.
TEST_F(WordLanguageGame, TypedTextWithAccentsDeadKeysAndSharpSSelectsTheCubesAndScores) {
    struct Case {
        const char* code;
        std::u16string cubes;
        const char* typed;
        const char* word;
    };
    const Case cases[] = {
        {"de", u"STRASSE", "Straße", "STRASSE"},
        {"de", u"ÄRGER", "A\xCC\x88rger", "ÄRGER"},  // a dead key's or a compose key's decomposed text
        {"fr", u"ETE", "été", "ETE"},
        {"es", u"NIÑO", "niño", "NIÑO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The language is set before the scene loads, and the scene is loaded anew for every case,
        // so the word count and score below start from zero each time.
        ASSERT_TRUE(WordLanguage::Set(c.code, nullptr));
        field.Load();
        field.PlaceRow(c.cubes);
        field.app.RunFor(0.5);
        TypeText(c.typed);
        EXPECT_EQ(game().GetSelectedWord(), c.word);
        // One selected cube per folded letter: the six characters of "Straße" select seven cubes,
        // as the ß takes two S cubes.
        EXPECT_EQ(game().GetSelectedAlphabets().size(), c.cubes.size());
        field.Key(engine::KeyCode::Return);
        EXPECT_EQ(game().curGameCorrectWords, 1);
        // A word scores the square of its length: 49 for STRASSE, 25 for ÄRGER, 9 for ETE and 16
        // for NIÑO.
        EXPECT_EQ(game().curGameScore, static_cast<int>(c.cubes.size() * c.cubes.size()));
        // The word counts on the language's own skill chart, not on English's.
        const int length = static_cast<int>(c.cubes.size());
        // The store lasts across the cases, and the two German words have lengths 7 and 5, so each
        // count is still 1. Another German case of the same length would raise it to 2.
        EXPECT_EQ(kPrefs::GetInt(D::Keys::WordStats::DistinctLengthWordsCountKey(length), 0), 1);
        // The English key is spelled out, because the key function would add the suffix of the
        // current language.
        EXPECT_EQ(kPrefs::GetInt("KEY_DistinctLengthWordsCount" + std::to_string(length), 0), 0);
    }
}

TEST_F(WordLanguageGame, ASavedGameResumesInItsWordLanguage) {
    ASSERT_TRUE(WordLanguage::Set("de", nullptr));
    field.Load();
    EXPECT_TRUE(game().dictionary().Contains("ÄRGER"));
    field.PlaceRow(u"ÄRGER");
    field.app.RunFor(0.5);
    // The save is requested here and read back only after a further frame.
    game().ChangeGameStateToSave();
    field.app.Step();
    const auto saved = PlayerPrefsManager::GetLastSavedGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->WordLanguage(), "de");

    // The player has gone back to English words since; the resumed game plays on in German.
    ASSERT_TRUE(WordLanguage::Set("en", nullptr));
    // Tells the next load to resume the saved game; it must be set before Load.
    PlayerPrefsManager::SetLoadButtonClicked(1);
    field.Load(false);
    EXPECT_EQ(WordLanguage::Current(), "de");
    EXPECT_TRUE(game().dictionary().Contains("ÄRGER"));
    // THE is an English word absent from the German list, so this shows that the dictionary was
    // replaced and not merged.
    EXPECT_FALSE(game().dictionary().Contains("THE"));
    // Gathers the letters of all the cubes in the container. Their order does not matter, as only
    // the presence of Ä is checked.
    std::u16string letters;
    for (engine::Transform* t : game().m_AlphabetContainer->children())
        letters += t->GetComponent<Alphabet>()->alphabetChar;
    EXPECT_NE(letters.find(u'Ä'), std::u16string::npos);
}
