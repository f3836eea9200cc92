/*
 * Drains a queue of text lines through one moving object, as a routine that spans many frames. For
 * each line it waits for a granted turn, takes the line off the queue, sizes and parks the
 * background, then either slides it from startPos to endPos or, with reduced motion, fades it in
 * and out in the middle. The owner steers it through shared fields: stepAside sends the current
 * line back to the head of the queue, while lineDone reports that a turn is used up.
 */
#include "notify/ScrollingMsg.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "notify/Motion.hpp"
#include "notify/NotifyColors.hpp"

namespace {
// Returns the target itself once it is within reach, so Run can test for arrival with an exact
// comparison. The zero test keeps the division below from dividing by zero.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    glm::vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}
}  // namespace

// Lines queued before this call are dropped. Without a background, scrollMsgGO keeps the value it
// had.
void ScrollingMsg::Init() {
    scrollMsgQueue.clear();
    if (engine::Image* bg = scrollMsgBgSprite.Get()) scrollMsgGO = bg->gameObject();
}

void ScrollingMsg::LayoutLine() {
    engine::GameObject* go = scrollMsgGO.Get();
    if (!go) return;
    auto* bgRect = dynamic_cast<engine::RectTransform*>(go->transform());
    engine::Label* label = scrollMsgLabel.Get();
    float width = static_cast<float>(paddingW), height = static_cast<float>(paddingH);
    if (label) {
        // With a preferred width of 200.6 and the padding of 50, Printed gives 250 and Preferred
        // 250.6.
        if (layout == Layout::Printed) {
            width += std::trunc(label->preferredWidth());
            height += std::trunc(label->preferredHeight());
        } else {
            width += label->preferredWidth();
            height += label->preferredHeight();
        }
    }
    if (bgRect) bgRect->SetSize({width, height});
    float rightX = rightEdgeX ? rightEdgeX() : 0.0f;
    // Whole units for the widget kit; the canvas layout takes half the background as it is.
    float half = layout == Layout::Printed ? std::trunc(width / 2.0f) : width / 2.0f;
    // The new size has to be laid out before the position is read and set below.
    if (bgRect) bgRect->Refresh();
    glm::vec3 cur = go->transform()->localPosition();
    // Parked a little past the edges, so the background's rounded rim never shows between lines.
    const float beyond = half + kOffScreenMargin;
    // With a width of 250 and the right edge at 400, the line starts at 400 + 125 + 24 = 549 and
    // ends at -549.
    startPos = {rightX + beyond, cur.y, cur.z};
    endPos = {-(rightX + beyond), cur.y, cur.z};
    go->transform()->SetLocalPosition(startPos);
}

engine::Routine ScrollingMsg::Run() {
    while (!scrollMsgQueue.empty()) {
        if (takeTurn)
            while (!takeTurn()) co_await engine::NextFrame();
        // The queue may have been emptied during the wait. The turn was granted all the same, so
        // it is reported as done.
        if (scrollMsgQueue.empty()) {
            if (lineDone) lineDone();
            break;
        }
        // Taken off the queue before the crossing, so the queue can change meanwhile; the local
        // copy is what a step aside puts back.
        ScrollMsg line = std::move(scrollMsgQueue.front());
        scrollMsgQueue.pop_front();
        if (engine::Label* label = scrollMsgLabel.Get()) {
            label->SetText(line.msg);
            label->SetColor(line.msgColor.value_or(NotifyColors::yellow));
        }
        LayoutLine();
        // Without its widget a line has nowhere to run; still wait a frame, so the ticker never ends
        // inside the call that started it.
        if (!scrollMsgGO) co_await engine::NextFrame();
        // Drops a request made before this line was out.
        stepAside = false;
        bool stood = false;
        if (Motion::Reduced() && scrollMsgGO) {
            stood = true;
            // Standing in the middle, fading in and out, no longer than the crossing would take.
            engine::Transform* t = scrollMsgGO->transform();
            // A path of 1098 units at speed 50 would take 21.96 seconds, so the line stands for
            // the 5 of kStillSeconds instead.
            const float crossing = scrollSpeed > 0 ? glm::length(endPos - startPos) / scrollSpeed : 0.0f;
            const double span = std::min<double>(crossing, kStillSeconds);
            t->SetLocalPosition({0.0f, startPos.y, startPos.z});
            Motion::Fade fade(scrollMsgGO.Get());
            for (double at = 0; at < span && scrollMsgGO && !stepAside; at += engine::Time::deltaTime) {
                fade.Apply(Motion::TurnAlpha(at, span));
                co_await engine::NextFrame();
            }
            fade.Apply(1);
            if (engine::GameObject* go = scrollMsgGO.Get()) go->transform()->SetLocalPosition(startPos);
        }
        // A line that has stood skips the crossing. The object is fetched anew each frame, so its
        // loss ends the loop.
        while (engine::GameObject* go = stood ? nullptr : scrollMsgGO.Get()) {
            engine::Transform* t = go->transform();
            if (stepAside) {
                t->SetLocalPosition(startPos);
                break;
            }
            if (t->localPosition() == endPos) break;
            t->SetLocalPosition(
                MoveTowards(t->localPosition(), endPos, scrollSpeed * static_cast<float>(engine::Time::deltaTime)));
            co_await engine::NextFrame();
        }
        if (stepAside) {
            stepAside = false;
            // Goes in front of lines queued meanwhile, so the order holds. lineDone is not called,
            // and the line must ask for a turn again.
            scrollMsgQueue.push_front(std::move(line));
            continue;
        }
        if (lineDone) lineDone();
    }
}
