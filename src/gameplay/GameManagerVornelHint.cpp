// The word hint of the game controller: a word dropped in this game that the letters in play can spell,
// lit letter by letter with a rising tone.
#include <cwctype>

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "gameplay/GameManagerVornel.hpp"
#include "notify/UINotificationMgr.hpp"
#include "util/kTween.hpp"
#include "util/kUtf.hpp"
#include "world/Alphabet.hpp"
#include "settings/Language.hpp"

using engine::GameObject;
using engine::Ref;

namespace {
constexpr const char* kAlphabetTag = "alphabet";
constexpr float kHintPitchFrom = 1.0f;
constexpr float kHintPitchTo = 1.5f;

char16_t ToLower(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    // Surrogate halves are compared as they are.
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    return static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
}

Alphabet* LiveAlphabet(const Ref<GameObject>& ref) {
    GameObject* go = ref.Get();
    return (go && !go->IsDestroying()) ? go->GetComponent<Alphabet>() : nullptr;
}
}  // namespace

void GameManagerVornel::ShowWordHint() {
    std::vector<std::string> candidates = wordsDroppedList;
    while (!candidates.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
        if (auto bodies = FindAlphabetsOfWord(candidates[static_cast<size_t>(index)])) {
            StartRoutine(HighlightAlphabetsSequence(std::move(*bodies)));
            return;
        }
        candidates.erase(candidates.begin() + index);
    }
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_IncorrectWord, 1.0f, 1.0f);
    if (UINotificationMgr* notify = UINotificationMgr::I()) notify->ShowFloatingMsgV(Tr("No suggestion available!"));
}

std::optional<std::vector<Ref<GameObject>>> GameManagerVornel::FindAlphabetsOfWord(const std::string& curWord) {
    // Active letters in creation order: with several equal letters in play the oldest one is lit.
    const std::vector<GameObject*> allAlphabets = GameObject::FindGameObjectsWithTag(kAlphabetTag);
    std::vector<Ref<GameObject>> result;
    for (char16_t c : kUtf::Utf8ToUtf16(curWord)) {
        GameObject* body = FindAlphabetOfChar(c, allAlphabets);
        if (!body) return std::nullopt;
        bool listed = false;
        for (const auto& r : result) listed = listed || r.Get() == body;
        if (!listed) result.emplace_back(body);
    }
    return result;
}

GameObject* GameManagerVornel::FindAlphabetOfChar(char16_t alphabetChr, const std::vector<GameObject*>& allAlphabets) {
    const char16_t wanted = ToLower(alphabetChr);
    for (GameObject* go : allAlphabets) {
        const Alphabet* a = go ? go->GetComponent<Alphabet>() : nullptr;
        if (a && ToLower(a->alphabetChar) == wanted) return go;
    }
    return nullptr;
}

namespace {
constexpr engine::Color kHintColour{0.45f, 0.85f, 1.0f, 1.0f};  // sky blue: neither the white word nor the yellow refusal
}  // namespace

engine::Routine GameManagerVornel::HighlightAlphabetsSequence(std::vector<Ref<GameObject>> wordAlphabetsList) {
    std::string text;
    const auto n = static_cast<float>(wordAlphabetsList.size());
    for (size_t i = 0; i < wordAlphabetsList.size(); ++i) {
        Alphabet* letter = LiveAlphabet(wordAlphabetsList[i]);
        if (!letter) continue;
        // The glow comes with the letter's punch; the hint's dot tells it from a selected letter.
        letter->SetHintMark(true);
        letter->SetTextGlow(true);
        text += kUtf::ToUtf8(letter->alphabetChar);
        // Marked and coloured as a hint, so it is never taken for the player's own word.
        if (UINotificationMgr* notify = UINotificationMgr::I()) notify->ShowSpelling(TrF("Hint: {0}", text), kHintColour);
        if (AudioMgr* audio = AudioMgr::I())
            audio->PlaySound(audio->aud_WordsHint, 1.0f,
                             kTween::LerpMinMaxValuePair(static_cast<float>(i), 0.0f, n, kHintPitchFrom, kHintPitchTo));
        co_await engine::Wait(kHintStepSeconds);
        if (Alphabet* still = LiveAlphabet(wordAlphabetsList[i])) {
            still->SetHintMark(false);
            still->SetTextGlow(false);
        }
    }
}
