/*
 * Reveals a label's text by setting ever longer prefixes of a copy taken at the start of the run.
 * Enabling or restarting only raises a flag; the next Update takes the copy and rewinds. After
 * that each Update shows at most one step and sets the time before which the following one must
 * wait.
 */
#include "notify/kTypewriterEffect.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Time.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Markup.hpp"

namespace {
bool IsWordChar(char c) {
    // Bytes of 0x80 and up count as letters, so an accented UTF-8 letter does not end a word.
    return std::isalnum(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
}
}  // namespace

void kTypewriterEffect::OnEnable() { mReset = true; }

size_t kTypewriterEffect::WholeWordAt(size_t at) const {
    if (at > 0 && IsWordChar(mText[at - 1])) return 0;
    for (const std::string& w : wholeWords) {
        if (w.empty() || mText.compare(at, w.size(), w) != 0) continue;
        const size_t after = at + w.size();
        // "Esc" is not matched inside "Escape", as a letter follows it.
        if (after < mText.size() && IsWordChar(mText[after])) continue;
        return w.size();
    }
    return 0;
}

void kTypewriterEffect::OnDisable() {
    // With a reset pending, mText is not yet the new run's copy, so the label is left alone.
    if (mReset || mOffset >= mText.size()) return;
    if (engine::Label* label = mLabel.Get()) label->SetText(mText);
    mOffset = mText.size();
}

void kTypewriterEffect::Update() {
    if (mReset) {
        mReset = false;
        mOffset = 0;
        // A reveal that starts over is not held back by the wait of the previous one.
        mNextChar = 0;
        mLabel = GetComponent<engine::Label>();
        mText = mLabel ? mLabel->processedText() : std::string();
    }
    engine::Label* label = mLabel.Get();
    if (!label || mOffset >= mText.size() || engine::Time::unscaledTime < mNextChar) return;

    // Codes are shown whole, together with the letter after them.
    while (mOffset < mText.size())
        if (const size_t n = engine::Markup::SymbolLength(mText, mOffset)) mOffset += n;
        else break;
    if (mOffset >= mText.size()) {
        label->SetText(mText);
        return;
    }

    charsPerSecond = std::max(1, charsPerSecond);
    double delay = 1.0 / charsPerSecond;
    const char c = mText[mOffset];
    if (c == '\n') {
        delay += delayOnNewLine;
    } else if (c == '.' && mOffset + 2 < mText.size() && mText[mOffset + 1] == '.' && mText[mOffset + 2] == '.') {
        // Steps to the third stop: offset 5 becomes 7, so end becomes 8 and all three show at
        // once.
        mOffset += 2;
        delay += 3.0 * delayOnPeriod;
    } else if (c == '.' || c == '!' || c == '?') {
        delay += delayOnPeriod;
    }
    // The whole of a character of several bytes, or of a word that comes whole.
    size_t end = mOffset + 1;
    while (end < mText.size() && (static_cast<unsigned char>(mText[end]) & 0xC0) == 0x80) ++end;
    if (const size_t n = WholeWordAt(mOffset)) end = mOffset + n;
    label->SetText(mText.substr(0, end));
    mOffset = end;
    // Counted from now, so a late frame is not made up for by faster steps.
    mNextChar = engine::Time::unscaledTime + delay;
}
