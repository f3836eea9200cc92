#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

enum class KeyCode {
    None = 0,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0 = 200, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Return = 300, Backspace, Escape, Space, Tab, Delete, LeftArrow, RightArrow, UpArrow, DownArrow,
    F1 = 400, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count = 500
};

// The device's back key is Escape.
constexpr KeyCode kBackKey = KeyCode::Escape;
KeyCode KeyForLetter(char c);  // 'a' or 'A' -> KeyCode::A; None for others

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};       // screen pixels, origin bottom left
    glm::vec2 deltaPosition{0};
    double deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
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

    // Feeding, by the platform and by scripts. Positions in screen pixels, origin bottom left.
    static void BeginFrame(double now);
    static void FeedPointerMove(glm::vec2 pos);
    static void FeedPointerDown(glm::vec2 pos, int button = 0);
    static void FeedPointerUp(glm::vec2 pos, int button = 0);
    static void FeedTouch(int fingerId, TouchPhase phase, glm::vec2 pos);
    static void FeedKeyDown(KeyCode k);
    static void FeedKeyUp(KeyCode k);
    static void FeedText(const std::string& text);
    static void Reset();
};

}  // namespace engine
