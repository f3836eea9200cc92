/*
 * Strokes a ring round the focused widget, margin pixels outside its rectangle, or nothing while
 * the EventSystem beside it has no focus.
 */
#include "engine/ui/FocusRing.hpp"

#include "engine/ui/EventSystem.hpp"

namespace engine {

void FocusRing::Draw(RenderContext& ctx, const Camera&) {
    auto* es = GetComponent<EventSystem>();
    ScreenRect r;
    if (!es || !es->focusRect(r)) return;
    ctx.StrokeRect({r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin}, color_, width, cornerRadius);
}

}  // namespace engine
