#pragma once

namespace engine {

// Keeps a windowed frame loop at the display's rate without spinning: a frame that presented with vsync
// was held by the display already; any other (nothing presented since the picture had not changed, no
// vsync, a minimised window whose present returns at once) waits until one period after the last
// frame began. Time in seconds, from any clock.
class FramePacer {
public:
    explicit FramePacer(double period = 1.0 / 60.0) : period_(period > 0 ? period : 1.0 / 60.0) {}
    void SetPeriod(double period) { period_ = period > 0 ? period : 1.0 / 60.0; }
    double period() const { return period_; }
    // What the frame that ends now did.
    void FrameDone(bool presentedWithVsync) { heldByDisplay_ = presentedWithVsync; }
    // Seconds to wait before the next frame begins at `now` (0: begin at once).
    double WaitBefore(double now) const;
    // The next frame begins at `now`.
    void Begin(double now) { lastBegin_ = now; }

private:
    double period_;
    double lastBegin_ = -1;
    bool heldByDisplay_ = false;
};

}  // namespace engine
