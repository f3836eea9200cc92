#pragma once
#include <glm/glm.hpp>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode {
    None = 0,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0 = 200, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Return = 300, Backspace, Escape, Space, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    // The platform's paste chord (Ctrl+V, Cmd+V, Shift+Insert or a Paste key): text fields paste on it.
    Paste,
    F1 = 400, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count = 500
};

// The device's back key is Escape.
constexpr KeyCode kBackKey = KeyCode::Escape;
KeyCode KeyForLetter(char c);  // 'a' or 'A' -> KeyCode::A; None for others
// Stable names of the keys ("A", "Alpha0", "Return", "LeftArrow", "F11"), for files; "" and None for others.
std::string KeyName(KeyCode k);
KeyCode KeyFromName(std::string_view name);

// The buttons of a game controller (SDL's game-controller layout: A is the lower face button).
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
std::string PadButtonName(PadButton b);
PadButton PadButtonFromName(std::string_view name);  // Count for an unknown name

// Menu navigation, from the keyboard or a controller: the arrow keys or the pad move, Enter, Space or A
// submit. The controller's B is the back key (kBackKey) itself.
enum class NavAction { Up, Down, Left, Right, Submit };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};       // screen pixels, origin bottom left
    glm::vec2 deltaPosition{0};
    double deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// One fed input event, as a recorder sees it. Points in screen pixels, origin bottom left.
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Touch, KeyDown, KeyUp, Text, ButtonDown, ButtonUp };
    Kind kind = Kind::PointerMove;
    glm::vec2 point{0};
    int button = 0;  // mouse button
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    KeyCode key = KeyCode::None;
    PadButton pad = PadButton::Count;
    std::string text;
};

// This frame's pointer, touches and keys. Screen coordinates have their origin at the bottom left.
class Input {
public:
    static glm::vec2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKeyDown(KeyCode k);
    static bool GetKey(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool anyKeyDown();
    // Text typed this frame.
    static const std::string& inputString();
    static bool GetButtonDown(PadButton b);
    static bool GetButton(PadButton b);
    static bool GetButtonUp(PadButton b);
    // A navigation key or controller button went down this frame.
    static bool GetNavDown(NavAction a);
    static bool anyNavDown();

    // Feeding, by the platform and by scripts. Positions in screen pixels, origin bottom left.
    static void BeginFrame(double now);
    static void FeedPointerMove(glm::vec2 pos);
    static void FeedPointerDown(glm::vec2 pos, int button = 0);
    static void FeedPointerUp(glm::vec2 pos, int button = 0);
    static void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 pos);
    static void FeedKeyDown(KeyCode k);
    static void FeedKeyUp(KeyCode k);
    static void FeedText(const std::string& text);
    // A controller button; B also feeds the back key.
    static void FeedButtonDown(PadButton b);
    static void FeedButtonUp(PadButton b);
    // Clears the frame state; the observer and the live-input block stay.
    static void Reset();

    // Sees every event that is fed (after blocking), in order: the recorder's hook. Empty: none.
    static void SetObserver(std::function<void(const InputEvent&)> observer);
    // While blocked, only scripted feeds count: a replay ignores the window's mouse and keys.
    static void BlockLiveInput(bool on);
    static bool liveInputBlocked();
    // Marks the feeds between construction and destruction as scripted.
    struct ScriptedScope {
        ScriptedScope();
        ~ScriptedScope();
        ScriptedScope(const ScriptedScope&) = delete;
        ScriptedScope& operator=(const ScriptedScope&) = delete;
    };
};

}  // namespace engine
