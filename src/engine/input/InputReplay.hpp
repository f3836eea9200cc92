#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/input/InputRecorder.hpp"

namespace engine {

class InputScript;

// A recording read back (see InputRecorder): its header, its events by frame, its frame deltas and its
// last frame. A file with any fault is refused whole, with the line and what is wrong.
class InputReplay {
public:
    // False with "line N: what" (or "cannot be read: why") on a fault.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Parse(std::string_view text, std::string& error);

    const InputRecordingHeader& header() const { return header_; }
    int64_t endFrame() const { return end_; }
    size_t eventCount() const { return events_.size(); }
    // Queues the events of `frame` on the script, points scaled to the current screen. Call it before the
    // frame's input stage, frame by frame.
    void Queue(InputScript& script, int64_t frame);
    // The recorded delta of a frame (recordings without a fixed delta); the last one past the end.
    double DeltaOf(int64_t frame) const;

private:
    bool ParseHeader(const std::string& line, std::string& error);
    bool ParseLine(size_t number, const std::string& line, std::string& error);

    InputRecordingHeader header_;
    std::vector<std::pair<int64_t, InputEvent>> events_;
    std::vector<double> deltas_;  // deltas_[i]: frame i + 1
    int64_t end_ = -1;
    int64_t lastFrame_ = 0;
    size_t next_ = 0;
};

}  // namespace engine
