#include "input/BackButtonMgr.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "input/BackButtonToken.hpp"

void BackButtonMgr::PushToken(BackButtonToken* token) {
    if (token) backButtonTokenStack.emplace_back(token);
}

void BackButtonMgr::PopToken(BackButtonToken* token) {
    if (backButtonTokenStack.empty()) {
        engine::Log::Info("Nothing to pop!");
        return;
    }
    // Removing the token itself, not whatever is on top, keeps the stack in the order the visible
    // screens were shown even when a screen is hidden before its token went on, or twice.
    auto it = std::find_if(backButtonTokenStack.rbegin(), backButtonTokenStack.rend(),
                           [token](const engine::Ref<BackButtonToken>& r) { return r.Get() == token; });
    if (it != backButtonTokenStack.rend()) backButtonTokenStack.erase(std::next(it).base());
}

BackButtonToken* BackButtonMgr::Top() const {
    return backButtonTokenStack.empty() ? nullptr : backButtonTokenStack.back().Get();
}

void BackButtonMgr::Update() {
    if (engine::Input::GetKeyDown(engine::kBackKey)) OnBackPressed();
}

void BackButtonMgr::OnBackPressed() {
    // Tokens of destroyed screens read empty: drop them first.
    std::erase_if(backButtonTokenStack, [](const engine::Ref<BackButtonToken>& r) { return !r; });
    if (backButtonTokenStack.empty()) {
        engine::Log::Info("backButtonTokenStack is Empty");
        return;
    }
    engine::Ref<BackButtonToken> top = backButtonTokenStack.back();
    top->OnPressBackButton([this, top] {
        auto it = std::find(backButtonTokenStack.begin(), backButtonTokenStack.end(), top);
        if (it != backButtonTokenStack.end()) backButtonTokenStack.erase(it);
    });
}
