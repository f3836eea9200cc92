#pragma once
#include <vector>

#include "engine/core/Object.hpp"
#include "util/Singleton.hpp"

class BackButtonToken;

// The back key (Escape) closes what the player opened last: visible screens keep their tokens on a
// stack, and a back press runs the operation of the top one.
class BackButtonMgr : public Singleton<BackButtonMgr> {
public:
    std::vector<engine::Ref<BackButtonToken>> backButtonTokenStack;  // back() is the top

    void PushToken(BackButtonToken* token);
    // Removes that token (its topmost entry) wherever it sits; a token not on the stack, or one that
    // a back press already removed, leaves the stack as it is. "Nothing to pop!" on an empty stack.
    void PopToken(BackButtonToken* token);
    BackButtonToken* Top() const;

    void Update() override;
    // What a back press does; Update calls it when the back key went down this frame.
    void OnBackPressed();
};
