/*
 * Turns fed pointer, touch, key, text and pad events into state that game code polls during a
 * frame. BeginFrame must run before the frame's Feed calls, because it clears the last frame's
 * presses, releases and text while held buttons stay held. Each Feed call first asks Accept, which
 * drops live events while input is blocked, then updates the single InputState behind S() and
 * reports to the observer if one is set. The Get functions only read that state.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace engine {
namespace {
// The held arrays last from press to release, across frames; the down and up arrays mark edges and
// last until the next BeginFrame.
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
    // The fingers list is the source; touches is a plain copy for readers, so a change to a finger
    // shows only after Rebuild.
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld{}, padDown{}, padUp{};
    // The time given to BeginFrame. Touch events are stamped with it, not with the moment they
    // arrive.
    double now = 0;
};
InputState& S() {
    static InputState s;
    return s;
}
// Outside the frame state: Reset keeps them.
std::function<void(const InputEvent&)>& Observer() {
    static std::function<void(const InputEvent&)> o;
    return o;
}
bool g_blockLive = false;
// A count and not a flag, so that scripted scopes can nest: leaving the inner one keeps the outer
// one in force.
int g_scripted = 0;

// False for a live feed while live input is blocked.
bool Accept() { return !g_blockLive || g_scripted > 0; }
void Notify(const InputEvent& e) {
    if (auto& o = Observer()) o(e);
}
void Notify(InputEvent::Kind kind, glm::vec2 p, int button = 0) {
    // Skips building an event that nobody would receive.
    if (!Observer()) return;
    InputEvent e;
    e.kind = kind;
    e.point = p;
    e.button = button;
    Notify(e);
}
void KeyDown(KeyCode k);
void KeyUp(KeyCode k);
// A value out of range becomes Count, which equals the size of the pad arrays; callers must
// compare with that size before they index.
size_t PadIndex(PadButton b) {
    auto i = static_cast<size_t>(b);
    return i < static_cast<size_t>(PadButton::Count) ? i : static_cast<size_t>(PadButton::Count);
}
// A value out of range shares slot 0. KeyDown and KeyUp skip that slot, so reading it gives false.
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

// Letters use their own character codes, while digits and function keys count from the first of
// their run: two past F1 is 2 + 1, "F3". A key without a name gives an empty string.
std::string KeyName(KeyCode k) {
    const int i = static_cast<int>(k);
    if (i >= 'A' && i <= 'Z') return std::string(1, static_cast<char>(i));
    if (i >= static_cast<int>(KeyCode::Alpha0) && i <= static_cast<int>(KeyCode::Alpha9))
        return std::string("Alpha").append(std::to_string(i - static_cast<int>(KeyCode::Alpha0)));
    if (i >= static_cast<int>(KeyCode::F1) && i <= static_cast<int>(KeyCode::F12))
        return std::string("F").append(std::to_string(i - static_cast<int>(KeyCode::F1) + 1));
    // Indexed by distance from KeyCode::Return, so the order must follow the enum; a key inserted
    // there shifts the names after it.
    static constexpr const char* kNamed[] = {"Return",    "Backspace",  "Escape",  "Space",    "Tab",
                                             "Delete",    "LeftArrow",  "RightArrow", "UpArrow", "DownArrow",
                                             "Paste"};
    const int n = i - static_cast<int>(KeyCode::Return);
    if (n >= 0 && n < static_cast<int>(std::size(kNamed))) return kNamed[n];
    return "";
}

KeyCode KeyFromName(std::string_view name) {
    // Built from KeyName on the first call, so the two directions cannot drift apart. Keys without
    // a name are left out, and the match is case-sensitive.
    static const std::vector<std::pair<std::string, KeyCode>> table = [] {
        std::vector<std::pair<std::string, KeyCode>> t;
        for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
            if (std::string n = KeyName(static_cast<KeyCode>(i)); !n.empty()) t.emplace_back(n, static_cast<KeyCode>(i));
        return t;
    }();
    for (auto& [n, k] : table)
        if (n == name) return k;
    return KeyCode::None;
}

std::string PadButtonName(PadButton b) {
    static constexpr const char* kNames[] = {"A",     "B",      "X",        "Y",         "Back",
                                             "Start", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
    const auto i = static_cast<size_t>(b);
    return i < std::size(kNames) ? kNames[i] : "";
}

PadButton PadButtonFromName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
        if (PadButtonName(static_cast<PadButton>(i)) == name) return static_cast<PadButton>(i);
    // Count stands for "no such button": the Get functions answer false for it and the Feed
    // functions ignore it.
    return PadButton::Count;
}

KeyCode KeyForLetter(char c) {
    // Letter codes are the upper-case characters, so 'q' and 'Q' both give the key of 'Q'; a digit
    // gives None.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(c);
    return KeyCode::None;
}

glm::vec2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[static_cast<size_t>(b)]; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index outside the list gives a default Touch, so a stale index is no error.
Touch Input::GetTouch(int i) {
    auto& t = S().touches;
    return (i >= 0 && i < static_cast<int>(t.size())) ? t[static_cast<size_t>(i)] : Touch{};
}
// The reference is to the live list, which the next touch event or BeginFrame rewrites; copy it to
// keep it longer.
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[KeyIndex(k)]; }
bool Input::GetKey(KeyCode k) { return S().keyHeld[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[KeyIndex(k)]; }
bool Input::anyKeyDown() { return S().anyDown; }
const std::string& Input::inputString() { return S().text; }
bool Input::GetButtonDown(PadButton b) { return PadIndex(b) < S().padDown.size() && S().padDown[PadIndex(b)]; }
bool Input::GetButton(PadButton b) { return PadIndex(b) < S().padHeld.size() && S().padHeld[PadIndex(b)]; }
bool Input::GetButtonUp(PadButton b) { return PadIndex(b) < S().padUp.size() && S().padUp[PadIndex(b)]; }

// Reads press edges, so holding a direction answers true only in the frame of the press. Keyboard
// and pad count alike.
bool Input::GetNavDown(NavAction a) {
    switch (a) {
        case NavAction::Up: return GetKeyDown(KeyCode::UpArrow) || GetButtonDown(PadButton::DpadUp);
        case NavAction::Down: return GetKeyDown(KeyCode::DownArrow) || GetButtonDown(PadButton::DpadDown);
        case NavAction::Left: return GetKeyDown(KeyCode::LeftArrow) || GetButtonDown(PadButton::DpadLeft);
        case NavAction::Right: return GetKeyDown(KeyCode::RightArrow) || GetButtonDown(PadButton::DpadRight);
        case NavAction::Submit:
            return GetKeyDown(KeyCode::Return) || GetKeyDown(KeyCode::Space) || GetButtonDown(PadButton::A);
    }
    return false;
}

bool Input::anyNavDown() {
    for (NavAction a : {NavAction::Up, NavAction::Down, NavAction::Left, NavAction::Right, NavAction::Submit})
        if (GetNavDown(a)) return true;
    return false;
}

void Input::BeginFrame(double now) {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.anyDown = false;
    s.text.clear();
    s.padDown.fill(false);
    s.padUp.fill(false);
    // Ended touches go; the rest become stationary until they move.
    std::erase_if(s.fingers, [](auto& f) {
        return f.t.phase == TouchPhase::Ended || f.t.phase == TouchPhase::Canceled;
    });
    // Movement is counted per frame, so it starts again from zero; a finger that began last frame
    // stops reporting Began here.
    for (auto& f : s.fingers) {
        f.t.phase = TouchPhase::Stationary;
        f.t.deltaPosition = glm::vec2(0);
        f.changed = false;
    }
    s.now = now;
    Rebuild();
}

void Input::FeedPointerMove(glm::vec2 pos) {
    if (!Accept()) return;
    S().mouse = pos;
    Notify(InputEvent::Kind::PointerMove, pos);
}

void Input::FeedPointerDown(glm::vec2 pos, int b) {
    if (!Accept()) return;
    // Reported before the range check and the state change: an observer also sees buttons past the
    // first three, and while it runs the Get functions still show the old state.
    Notify(InputEvent::Kind::PointerDown, pos, b);
    auto& s = S();
    s.mouse = pos;
    if (b < 0 || b >= 3) return;
    s.down[static_cast<size_t>(b)] = true;
    s.held[static_cast<size_t>(b)] = true;
    s.anyDown = true;
}

void Input::FeedPointerUp(glm::vec2 pos, int b) {
    if (!Accept()) return;
    Notify(InputEvent::Kind::PointerUp, pos, b);
    auto& s = S();
    s.mouse = pos;
    if (b < 0 || b >= 3) return;
    // The down edge is left alone, so a press and release within one frame show both edges
    // although held is already false.
    s.up[static_cast<size_t>(b)] = true;
    s.held[static_cast<size_t>(b)] = false;
}

void Input::FeedTouch(int fingerId, TouchPhase phase, glm::vec2 pos) {
    if (!Accept()) return;
    if (Observer()) {
        InputEvent e;
        e.kind = InputEvent::Kind::Touch;
        e.point = pos;
        e.finger = fingerId;
        e.phase = phase;
        Notify(e);
    }
    auto& s = S();
    auto it = std::find_if(s.fingers.begin(), s.fingers.end(), [&](auto& f) { return f.t.fingerId == fingerId; });
    if (phase == TouchPhase::Began || it == s.fingers.end()) {
        // A Began for a finger that is already listed restarts its entry instead of adding a
        // second one.
        if (it == s.fingers.end()) {
            s.fingers.push_back({});
            it = s.fingers.end() - 1;
        }
        it->t = Touch{fingerId, pos, glm::vec2(0), 0, TouchPhase::Began, 1};
        it->lastTime = s.now;
    } else {
        // Moves within a frame add up: from x = 10 to 13 and then to 17 gives a delta of 3 + 4 =
        // 7.
        it->t.deltaPosition += pos - it->t.position;
        it->t.position = pos;
        it->t.deltaTime = s.now - it->lastTime;
        it->lastTime = s.now;
        // A move in the frame of the touch-down must not hide Began from readers, so only an end
        // or a cancel replaces it.
        if (it->t.phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            it->t.phase = phase;
    }
    Rebuild();
}

namespace {
void KeyDown(KeyCode k) {
    auto& s = S();
    size_t i = KeyIndex(k);
    if (!i) return;
    // A repeated press of a held key gives no second down edge.
    if (!s.keyHeld[i]) s.keyDown[i] = true;
    s.keyHeld[i] = true;
    s.anyDown = true;
}

void KeyUp(KeyCode k) {
    auto& s = S();
    size_t i = KeyIndex(k);
    if (!i) return;
    s.keyHeld[i] = false;
    s.keyUp[i] = true;
}
}  // namespace

void Input::FeedKeyDown(KeyCode k) {
    // A key without a slot of its own is dropped before the observer hears of it.
    if (!Accept() || !KeyIndex(k)) return;
    if (Observer()) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = k;
        Notify(e);
    }
    KeyDown(k);
}

void Input::FeedKeyUp(KeyCode k) {
    if (!Accept() || !KeyIndex(k)) return;
    if (Observer()) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyUp;
        e.key = k;
        Notify(e);
    }
    KeyUp(k);
}

void Input::FeedText(const std::string& text) {
    if (!Accept()) return;
    if (Observer()) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.text = text;
        Notify(e);
    }
    // Appended, since several texts may arrive in a frame: "a" and then "b" read as "ab".
    S().text += text;
}

void Input::FeedButtonDown(PadButton b) {
    const size_t i = PadIndex(b);
    if (!Accept() || i >= S().padHeld.size()) return;
    if (Observer()) {
        InputEvent e;
        e.kind = InputEvent::Kind::ButtonDown;
        e.pad = b;
        Notify(e);
    }
    auto& s = S();
    if (!s.padHeld[i]) s.padDown[i] = true;
    s.padHeld[i] = true;
    s.anyDown = true;
    // B doubles as the back key. Calling KeyDown and not FeedKeyDown means the observer gets one
    // event for the press, not two.
    if (b == PadButton::B) KeyDown(kBackKey);
}

void Input::FeedButtonUp(PadButton b) {
    const size_t i = PadIndex(b);
    if (!Accept() || i >= S().padHeld.size()) return;
    if (Observer()) {
        InputEvent e;
        e.kind = InputEvent::Kind::ButtonUp;
        e.pad = b;
        Notify(e);
    }
    auto& s = S();
    s.padHeld[i] = false;
    s.padUp[i] = true;
    // Mirrors the press. Without it the back key would stay held, and the next B press would give
    // no down edge for it.
    if (b == PadButton::B) KeyUp(kBackKey);
}

// The stored time falls back to 0 as well, until the next BeginFrame sets it.
void Input::Reset() { S() = InputState{}; }

// An empty function removes the observer.
void Input::SetObserver(std::function<void(const InputEvent&)> observer) { Observer() = std::move(observer); }
// Only the feeds are affected; what is already held stays as it is when the block begins.
void Input::BlockLiveInput(bool on) { g_blockLive = on; }
bool Input::liveInputBlocked() { return g_blockLive; }
// The count is global, so while a scope lives Accept lets any feed through, whoever calls it.
Input::ScriptedScope::ScriptedScope() { ++g_scripted; }
Input::ScriptedScope::~ScriptedScope() { --g_scripted; }

}  // namespace engine
