#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>

namespace engine {
namespace {
struct InputState {
    glm::vec2 mouse{0};
    std::array<bool, 3> held{}, down{}, up{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    bool anyDown = false;
    std::string text;
    struct Finger {
        Touch t;
        double lastTime = 0;
        bool changed = false;
    };
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    double now = 0;
};
InputState& S() {
    static InputState s;
    return s;
}
size_t KeyIndex(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < static_cast<size_t>(KeyCode::Count) ? i : 0;
}
void Rebuild() {
    auto& s = S();
    s.touches.clear();
    for (auto& f : s.fingers) s.touches.push_back(f.t);
}
}  // namespace

KeyCode KeyForLetter(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(c);
    return KeyCode::None;
}

glm::vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[static_cast<size_t>(b)]; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return (i >= 0 && i < static_cast<int>(t.size())) ? t[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[KeyIndex(k)]; }
bool Input::GetKey(KeyCode k) { return S().keyHeld[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[KeyIndex(k)]; }
bool Input::anyKeyDown() { return S().anyDown; }
const std::string& Input::inputString() { return S().text; }

void Input::BeginFrame(double now) {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.anyDown = false;
    s.text.clear();
    // Ended touches go; the rest become stationary until they move.
    std::erase_if(s.fingers, [](auto& f) {
        return f.t.phase == TouchPhase::Ended || f.t.phase == TouchPhase::Canceled;
    });
    for (auto& f : s.fingers) {
        f.t.phase = TouchPhase::Stationary;
        f.t.deltaPosition = glm::vec2(0);
        f.changed = false;
    }
    s.now = now;
    Rebuild();
}

void Input::FeedPointerMove(glm::vec2 pos) { S().mouse = pos; }

void Input::FeedPointerDown(glm::vec2 pos, int b) {
    auto& s = S();
    s.mouse = pos;
    if (b < 0 || b >= 3) return;
    s.down[static_cast<size_t>(b)] = true;
    s.held[static_cast<size_t>(b)] = true;
    s.anyDown = true;
}

void Input::FeedPointerUp(glm::vec2 pos, int b) {
    auto& s = S();
    s.mouse = pos;
    if (b < 0 || b >= 3) return;
    s.up[static_cast<size_t>(b)] = true;
    s.held[static_cast<size_t>(b)] = false;
}

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 pos) {
    auto& s = S();
    auto it = std::find_if(s.fingers.begin(), s.fingers.end(), [&](auto& f) { return f.t.fingerId == fingerId; });
    if (phase == TouchPhase::Began || it == s.fingers.end()) {
        if (it == s.fingers.end()) {
            s.fingers.push_back({});
            it = s.fingers.end() - 1;
        }
        it->t = Touch{fingerId, pos, glm::vec2(0), 0, TouchPhase::Began, 1};
        it->lastTime = s.now;
    } else {
        it->t.deltaPosition += pos - it->t.position;
        it->t.position = pos;
        it->t.deltaTime = s.now - it->lastTime;
        it->lastTime = s.now;
        if (it->t.phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            it->t.phase = phase;
    }
    Rebuild();
}

void Input::FeedKeyDown(KeyCode k) {
    auto& s = S();
    size_t i = KeyIndex(k);
    if (!i) return;
    if (!s.keyHeld[i]) s.keyDown[i] = true;
    s.keyHeld[i] = true;
    s.anyDown = true;
}

void Input::FeedKeyUp(KeyCode k) {
    auto& s = S();
    size_t i = KeyIndex(k);
    if (!i) return;
    s.keyHeld[i] = false;
    s.keyUp[i] = true;
}

void Input::FeedText(const std::string& text) { S().text += text; }

void Input::Reset() { S() = InputState{}; }

}  // namespace engine
