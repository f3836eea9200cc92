/*
 * Sizes its own rectangle to a label's preferred size plus padding, and repeats this late in the
 * frame when the text or font size differs from the last fit.
 */
#include "notify/LabelBackdrop.hpp"

#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

void LabelBackdrop::LateUpdate() {
    engine::Label* l = label.Get();
    if (l && (l->text() != fitted_ || l->fontSize() != fittedSize_)) Fit();
}

void LabelBackdrop::Fit() {
    engine::Label* l = label.Get();
    auto* rt = dynamic_cast<engine::RectTransform*>(transform());
    if (!l || !rt) return;
    fitted_ = l->text();
    fittedSize_ = l->fontSize();
    glm::vec2 size = glm::max(l->preferredSize() + padding, minSize);
    if (auto* parent = dynamic_cast<engine::RectTransform*>(rt->parent())) {
        // A parent 400 wide leaves 376 of room, and this cap wins over minSize.
        const float room = parent->rect().width - 2.0f * edgeMargin;
        if (room > 0 && size.x > room) size.x = room;
    }
    rt->SetSize(size);
}
