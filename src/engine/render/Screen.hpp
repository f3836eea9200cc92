#pragma once

namespace engine {

// The game's screen in pixels (the play field's view), and its density.
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 160.0f;  // 160 when the platform does not know
    static inline bool fullScreen = false;
    static void Set(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
};

}  // namespace engine
