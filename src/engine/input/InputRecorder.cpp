/*
 * Turns fed input into lines of JSON in one file. Start writes the header and sets an observer on
 * Input, and from then on each event arrives in Write, while EndFrame adds frame deltas where the
 * run has no fixed one. Finish removes the observer and adds the end line. The open stream itself
 * is the recording state, so Write, EndFrame and Finish do nothing without it.
 */
#include "engine/input/InputRecorder.hpp"

#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Screen.hpp"

namespace engine {
namespace {
const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "began";
}
}  // namespace

// The observer holds a pointer to this object, so a running recording must end before the object
// goes away.
InputRecorder::~InputRecorder() {
    if (recording()) Finish(Time::frameCount);
}

bool InputRecorder::Start(const std::filesystem::path& file, const InputRecordingHeader& header, std::string& error) {
    // A recording still running gets its end line first; open() on a stream that is already open
    // would fail.
    if (recording()) Finish(Time::frameCount);
    out_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    header_ = header;
    nlohmann::ordered_json h;
    h["input_recording"] = InputRecordingHeader::kVersion;
    h["seed"] = header.seed;
    h["scene"] = header.scene;
    h["screen"] = {header.screenWidth, header.screenHeight};
    if (header.fixedDelta > 0)
        h["dt"] = header.fixedDelta;
    else
        h["dt"] = nullptr;
    // These keys share the top level with the fixed fields above, so they need names of their own.
    for (auto& [k, v] : header.extra.items()) h[k] = v;
    Line(h);
    events_ = 0;
    lastFlush_ = Time::frameCount;
    // Set only after the header is written, so no event can come before the first line.
    Input::SetObserver([this](const InputEvent& e) { Write(e); });
    return true;
}

void InputRecorder::Line(const nlohmann::ordered_json& j) {
    out_ << j.dump() << '\n';
}

void InputRecorder::Write(const InputEvent& e) {
    if (!recording()) return;
    nlohmann::ordered_json j;
    // Events are fed in a frame's input stage, before its time advances.
    j["frame"] = Time::frameCount + 1;
    auto point = [&] {
        // Converts window pixels to the reference screen: with a reference width of 540 and a
        // window 1080 wide, sx is 0.5 and x 300 is stored as 150. A screen size of 0 gives factor
        // 1.
        const float sx = Screen::width > 0 ? static_cast<float>(header_.screenWidth) / static_cast<float>(Screen::width) : 1.0f;
        const float sy = Screen::height > 0 ? static_cast<float>(header_.screenHeight) / static_cast<float>(Screen::height) : 1.0f;
        j["x"] = sx == 1.0f ? e.point.x : e.point.x * sx;
        j["y"] = sy == 1.0f ? e.point.y : e.point.y * sy;
    };
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: j["event"] = "pointer_down"; point(); j["button"] = e.button; break;
        case InputEvent::Kind::PointerUp: j["event"] = "pointer_up"; point(); j["button"] = e.button; break;
        case InputEvent::Kind::PointerMove: j["event"] = "pointer_move"; point(); break;
        case InputEvent::Kind::Touch:
            j["event"] = "touch";
            point();
            j["finger"] = e.finger;
            j["phase"] = PhaseName(e.phase);
            break;
        case InputEvent::Kind::KeyDown: j["event"] = "key_down"; j["key"] = KeyName(e.key); break;
        case InputEvent::Kind::KeyUp: j["event"] = "key_up"; j["key"] = KeyName(e.key); break;
        case InputEvent::Kind::Text: j["event"] = "text"; j["text"] = e.text; break;
        case InputEvent::Kind::ButtonDown: j["event"] = "pad_down"; j["pad"] = PadButtonName(e.pad); break;
        case InputEvent::Kind::ButtonUp: j["event"] = "pad_up"; j["pad"] = PadButtonName(e.pad); break;
    }
    Line(j);
    ++events_;
}

void InputRecorder::EndFrame(int64_t frame, double unscaledDelta) {
    if (!recording()) return;
    if (header_.fixedDelta <= 0) {
        nlohmann::ordered_json j;
        j["frame"] = frame;
        j["dt"] = unscaledDelta;
        Line(j);
    }
    if (frame - lastFlush_ >= 60) {
        out_.flush();
        lastFlush_ = frame;
    }
}

void InputRecorder::Finish(int64_t lastFrame) {
    if (!recording()) return;
    // Removed first, so no event can follow the end line.
    Input::SetObserver(nullptr);
    nlohmann::ordered_json j;
    j["end"] = lastFrame;
    Line(j);
    out_.close();
    // Stream errors stick, so this also reports a write that failed earlier.
    if (out_.fail()) Log::Error("input recording: the file could not be completed");
}

}  // namespace engine
