#pragma once

namespace engine {
class Scene;
}
class UINotificationMgr;
class UINotificationManager;

struct NotificationUI {
    UINotificationMgr* mgr = nullptr;          // floating lines, ticker, alerts (and its own toast)
    UINotificationManager* manager = nullptr;  // toasts (and the mirrored operations)
};

// Where a toast rests while it shows: this far below the screen's centre.
constexpr float kToastRestY = -340;

// Builds both notification presenters with their widgets, on two canvases above every other one:
// the ticker as a band near the top, floating lines in the middle of the field, toasts near the bottom,
// alerts as a centred card over a dimmed screen. Call it inside the scene's build scope, before the
// objects that message the player, so that the presenters start first. The scene brings its own
// EventSystem (the alert's buttons need one).
NotificationUI BuildNotificationUI(engine::Scene& scene);
