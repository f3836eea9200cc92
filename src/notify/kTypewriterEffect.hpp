#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

// Reveals its label's text letter by letter, in real time, from the moment it is enabled (or restarted).
// A run of three full stops comes in one step, and so does each of the wholeWords. The label kit's inline
// codes are never cut in half.
class kTypewriterEffect : public engine::Component {
public:
    int charsPerSecond = 20;
    float delayOnPeriod = 0;   // extra seconds after ".", "!" or "?" (three times that after "...")
    float delayOnNewLine = 0;  // extra seconds after a line break
    // Words that come in one step where they stand whole in the text: a control's name, whose first
    // letters on their own would read as something else.
    std::vector<std::string> wholeWords;

    void OnEnable() override;
    // Hidden while revealing: the label keeps its whole text, so the next showing reveals all of it.
    void OnDisable() override;
    void Update() override;
    // Starts over with the label's current text, as enabling does.
    void Restart() { mReset = true; }
    bool IsRevealing() const { return !mReset && mOffset < mText.size(); }

private:
    // The length of a wholeWords entry standing whole at this offset of mText, else 0.
    size_t WholeWordAt(size_t at) const;

    engine::Ref<engine::Label> mLabel;
    std::string mText;
    size_t mOffset = 0;
    double mNextChar = 0;
    bool mReset = true;
};
