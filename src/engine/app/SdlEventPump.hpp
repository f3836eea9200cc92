#pragma once
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlWindow;

// SDL's events into Input: keys, text, the mouse as the pointer, fingers as touches (the first also as the
// pointer), game controllers as pad buttons; window events go to the window (layout, damage, F11's full
// screen) and to Platform::Minimised.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow& window);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Every queued event; sets quit when the user closes the window.
    void Pump(bool& quit);
    // Sleeps up to `seconds`, less when an event comes (it stays queued for Pump).
    void WaitForEvent(double seconds);
    void HandleEvent(const SDL_Event& e, bool& quit);
    // The device's back key: down in the next Pump, up in the one after (one press a frame when
    // several come at once).
    void PressBack() { ++backPresses_; }

private:
    int FingerIndex(int64_t sdlFinger, bool create);
    void ReleaseFinger(int64_t sdlFinger);

    SdlWindow& window_;
    struct Finger {
        int64_t sdlId;
        int index;
    };
    std::vector<Finger> fingers_;
    int64_t pointerFinger_ = -1;  // the first finger also moves the pointer
    bool pointerFingerActive_ = false;
    // Game controllers, opened as they are connected; their buttons become Input's pad buttons.
    std::vector<_SDL_GameController*> controllers_;
    bool controllersStarted_ = false;
    int backPresses_ = 0;
    bool backDown_ = false;
};

}  // namespace engine
