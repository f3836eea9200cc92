/*
 * Translates SDL events into Input feeds, window upkeep and quit requests. Pump empties SDL's
 * queue through HandleEvent, then adds at most one made-up back key event by the same route. Key
 * and button codes go through the mapping functions, and codes without a counterpart are dropped;
 * positions go through the window's layout into screen coordinates. Fingers are fed as touches
 * under small indices, and one of them at a time also drives the pointer as mouse button 0.
 */
#include "engine/app/SdlEventPump.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Platform.hpp"
#include "engine/app/SdlWindow.hpp"
#include "engine/app/WebPage.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace engine {
namespace {
KeyCode MapKey(SDL_Keycode k) {
    // The three ranges rely on KeyCode listing its letters, digits and function keys in the same
    // unbroken order as SDL: SDLK_c lies 2 past SDLK_a and becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;  // the device's back key
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

// Ctrl+V (Cmd+V on a Mac), Shift+Insert or a keyboard's own Paste key.
bool IsPasteChord(const SDL_Keysym& k) {
    if (k.sym == SDLK_PASTE) return true;
    // Each KMOD mask holds the left and the right key's bit, so either one is enough.
    if (k.sym == SDLK_v && (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0) return true;
    return k.sym == SDLK_INSERT && (k.mod & KMOD_SHIFT) != 0;
}

// Count stands for a button that is not mapped; the caller skips it.
PadButton MapPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return PadButton::Count;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while Input is fed left 0, right 1, middle 2,
// so subtracting one would swap the last two. Other buttons give -1 and are skipped.
int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

SdlEventPump::SdlEventPump(SdlWindow& window) : window_(window) {
    fingers_.reserve(10);
    // An offscreen window starts neither text input nor controllers; controllersStarted_ is then
    // not set here, and the destructor goes by it.
    if (window_.offscreen()) return;
    SDL_StartTextInput();
    // Controllers are optional: without the subsystem the keyboard and the pointer still work.
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) Log::Infof("input: no game controller support: {}", SDL_GetError());
}

SdlEventPump::~SdlEventPump() {
    // The handles are closed while their subsystem is still up.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::Pump(bool& quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, quit);
    // A requested back press takes the path of the device's own back key.
    if (backDown_ || backPresses_ > 0) {
        // One half of the press goes out per call, so the key is seen held for a frame. With two
        // presses requested, four calls send down, up, down, up.
        SDL_Event key{};
        key.type = backDown_ ? SDL_KEYUP : SDL_KEYDOWN;
        key.key.state = backDown_ ? SDL_RELEASED : SDL_PRESSED;
        key.key.keysym.sym = SDLK_AC_BACK;
        key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        // A press is used up when its key goes down, so this must read backDown_ before the flip
        // below.
        if (!backDown_) --backPresses_;
        backDown_ = !backDown_;
        HandleEvent(key, quit);
    }
}

void SdlEventPump::WaitForEvent(double seconds) {
    // Rounded down to whole milliseconds: 1/60 s waits at most 16 ms, and less than 1 ms does not
    // wait at all.
    const int ms = static_cast<int>(seconds * 1000.0);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);  // an event ends the wait and stays queued
}

// Gives the small index that stands for SDL's finger id while the finger is down, or -1 for an
// unknown finger when `create` is false.
int SdlEventPump::FingerIndex(int64_t sdlFinger, bool create) {
    for (auto& f : fingers_)
        if (f.sdlId == sdlFinger) return f.index;
    if (!create) return -1;
    // With fingers 0, 1 and 2 down, lifting 0 leaves the others their numbers, and the next finger
    // to land becomes 0 again.
    int index = 0;  // the lowest free id, as touch screens number fingers
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.index == index; })) ++index;
    fingers_.push_back({sdlFinger, index});
    return index;
}

void SdlEventPump::ReleaseFinger(int64_t sdlFinger) {
    std::erase_if(fingers_, [&](auto& f) { return f.sdlId == sdlFinger; });
}

void SdlEventPump::HandleEvent(const SDL_Event& e, bool& quit) {
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
            // A resize by the user can raise both events, so the layout may be applied twice for
            // one change.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) window_.ApplyLayout();
            // Shown again or resized: what the window showed is gone.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                window_.NoteDamage();
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Platform::Minimised().Invoke(true);
            // Leaving the maximised state also counts as restored, so listeners can get false
            // without a true before it.
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) Platform::Minimised().Invoke(false);
            // A page whose tab is hidden (another tab, another app on a phone) is what a minimised
            // window is on the desktop.
            // SDL also hides and shows the canvas window while it sets it up: only a hidden page counts.
            if (web::kInBrowser && e.window.event == SDL_WINDOWEVENT_HIDDEN && web::PageHidden())
                Platform::Minimised().Invoke(true);
            if (web::kInBrowser && e.window.event == SDL_WINDOWEVENT_SHOWN) Platform::Minimised().Invoke(false);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers speak for themselves
            Input::FeedPointerMove(window_.layout().WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can turn a touch into mouse clicks as well; without this a tap would press the
            // pointer twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MouseButton(e.button.button);
            if (b < 0) break;
            glm::vec2 p = window_.layout().WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::FeedPointerDown(p, b);
            else
                Input::FeedPointerUp(p, b);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers that SDL makes up from the mouse (when asked to): the mouse speaks for itself.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const int64_t id = e.tfinger.fingerId;
            // Finger positions come as fractions of the window, 0 to 1, not in window units like
            // the mouse's, hence the other conversion.
            const glm::vec2 p = window_.layout().NormalisedToScreen({e.tfinger.x, e.tfinger.y});
            // Only a finger going down gets a new index. A move or lift of a finger that was not
            // seen landing yields -1 and is dropped.
            const int index = FingerIndex(id, e.type == SDL_FINGERDOWN);
            if (index < 0) break;
            const bool pointer = pointerFingerActive_ && pointerFinger_ == id;
            if (e.type == SDL_FINGERDOWN) {
                Input::FeedTouch(index, TouchPhase::Began, p);
                // The first finger to land takes the pointer, and later ones are touches only.
                // When it lifts, a finger still down does not inherit the pointer; the next one to
                // land does.
                if (!pointerFingerActive_) {
                    pointerFingerActive_ = true;
                    pointerFinger_ = id;
                    Input::FeedPointerDown(p, 0);
                }
            } else if (e.type == SDL_FINGERMOTION) {
                Input::FeedTouch(index, TouchPhase::Moved, p);
                if (pointer) Input::FeedPointerMove(p);
            } else {
                Input::FeedTouch(index, TouchPhase::Ended, p);
                // The index was looked up above, so Ended still reaches the right touch; from here
                // on the number is free for another finger.
                ReleaseFinger(id);
                if (pointer) {
                    pointerFingerActive_ = false;
                    Input::FeedPointerUp(p, 0);
                }
            }
            break;
        }
        case SDL_KEYDOWN: {
            // Autorepeat is dropped, so a held key goes down once.
            if (e.key.repeat) break;
            // The toggle does not use the key up: F11 is still fed to Input below.
            if (e.key.keysym.sym == SDLK_F11) window_.ToggleFullscreen();
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::FeedKeyDown(k);
            // Paste comes on top of the plain key, so Ctrl+V feeds both V and Paste.
            if (IsPasteChord(e.key.keysym)) Input::FeedKeyDown(KeyCode::Paste);
            break;
        }
        case SDL_KEYUP: {
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::FeedKeyUp(k);
            if (IsPasteChord(e.key.keysym)) Input::FeedKeyUp(KeyCode::Paste);
            break;
        }
        // Text arrives as UTF-8 apart from the key events: Shift with the A key feeds KeyCode::A
        // there and a capital letter here.
        case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, good for opening the controller; in the removal
            // event it is an instance id. Button events come only from opened controllers.
            if (SDL_IsGameController(e.cdevice.which)) {
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    controllers_.push_back(c);
                    Log::Infof("input: game controller '{}' connected", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                // The open handles are searched by instance id, since a device index no longer
                // means anything once the device is gone. The match is closed and leaves the list
                // in one go, so the destructor does not close it again.
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
                SDL_GameControllerClose(c);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The controller's id is not passed on: buttons of all open controllers feed the same
            // Input state.
            PadButton b = MapPadButton(e.cbutton.button);
            if (b == PadButton::Count) break;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                Input::FeedButtonDown(b);
            else
                Input::FeedButtonUp(b);
            break;
        }
        default: break;
    }
}

}  // namespace engine
