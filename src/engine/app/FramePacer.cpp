#include "engine/app/FramePacer.hpp"

namespace engine {

double FramePacer::WaitBefore(double now) const {
    if (lastBegin_ < 0) return 0;
    // A present with vsync waited for the display; a millisecond of slack keeps the loop from missing a
    // refresh when the present returned at once after all (a hidden window).
    const double deadline = lastBegin_ + period_ - (heldByDisplay_ ? 0.001 : 0.0);
    return now < deadline ? deadline - now : 0.0;
}

}  // namespace engine
