/*
 * Maps an icon name to a colour and a glyph from a fixed table, and paints them on an image and
 * the label under it.
 */
#include "notify/AlertIcon.hpp"

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "notify/UserAlertMsg.hpp"

namespace {
// The default icon's name must stay in this table, or Apply has nothing to fall back on.
constexpr std::array<AlertIcon::Look, 7> kLooks{{
    {"msg-alert", {1.00f, 0.70f, 0.20f, 1}, "!"},
    {"msg-info", {0.30f, 0.62f, 1.00f, 1}, "i"},
    {"msg-question", {0.55f, 0.45f, 0.95f, 1}, "?"},
    {"msg-success", {0.27f, 0.78f, 0.45f, 1}, "\u2713"},
    {"msg-error", {0.93f, 0.30f, 0.30f, 1}, "\u00d7"},
    {"msg-save", {0.30f, 0.75f, 0.85f, 1}, "\u2193"},
    {"btn_accelerator", {0.25f, 0.80f, 0.35f, 1}, "\u25b6"},
}};
}  // namespace

const AlertIcon::Look* AlertIcon::Find(std::string_view name) {
    // The table is static, so the returned pointer stays valid for the whole run.
    for (const Look& look : kLooks)
        if (look.name == name) return &look;
    return nullptr;
}

void AlertIcon::Apply(engine::Image* icon, std::string_view name) {
    const Look* look = name.empty() ? nullptr : Find(name);
    if (!look) {
        if (!name.empty())
            engine::Log::Warningf("Alert icon '{}' is unknown; showing '{}'", name, UserAlertMsg::kDefaultIcon);
        look = Find(UserAlertMsg::kDefaultIcon);
    }
    if (!icon || !look) return;
    // Keeps the icon's own alpha: at 0.3 in a fade it stays at 0.3, although the table says 1.
    icon->SetColor(look->color.WithAlpha(icon->color().a));
    if (auto* glyph = icon->gameObject()->GetComponentInChildren<engine::Label>(true)) glyph->SetText(std::string(look->glyph));
}
