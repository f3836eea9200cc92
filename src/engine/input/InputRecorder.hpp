#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/Input.hpp"

namespace engine {

// The first line of a recording: what a replay must start from to see the same run.
struct InputRecordingHeader {
    static constexpr int kVersion = 1;
    uint64_t seed = 1;
    std::string scene;
    // Points are stored in this reference screen (the run's configured screen): a replay on a screen of
    // another size scales them, so a window of any size replays the same taps.
    int screenWidth = 540;
    int screenHeight = 960;
    double fixedDelta = 0;  // > 0: every frame had this delta; 0: each frame's delta is recorded
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();  // the program's own start options
};

// Writes every input event that is fed (platform, scripts, bots) as JSON lines: a header, one line per
// event with its frame, the frame deltas of a run without a fixed delta, and an end line with the last frame.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens the file (replacing it), writes the header and starts observing Input. False with a message
    // when the file cannot be written.
    bool Start(const std::filesystem::path& file, const InputRecordingHeader& header, std::string& error);
    // After each frame: its delta (variable-delta runs); the file is flushed about once a second.
    void EndFrame(int64_t frame, double unscaledDelta);
    // Writes the end line and closes the file; Input is no longer observed.
    void Finish(int64_t lastFrame);
    bool recording() const { return out_.is_open(); }
    int64_t eventsWritten() const { return events_; }

private:
    void Write(const InputEvent& e);
    void Line(const nlohmann::ordered_json& j);

    std::ofstream out_;
    InputRecordingHeader header_;
    int64_t events_ = 0;
    int64_t lastFlush_ = 0;
};

}  // namespace engine
