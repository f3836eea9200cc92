/*
 * Reads a recording into memory, checks it line by line and hands its events to an InputScript.
 * Load passes the whole text to Parse, which gives the first line to ParseHeader and the others to
 * ParseLine. Both throw a Fault on bad content, and Parse turns it into an error with the line
 * number. Each line is checked against what the earlier ones left in lastFrame_, deltas_ and end_,
 * so the order of lines matters. After a successful parse, Queue walks events_ forward through
 * next_, and DeltaOf looks up frame times.
 */
#include "engine/input/InputReplay.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/InputScript.hpp"
#include "engine/render/Screen.hpp"

namespace engine {
namespace {
using Json = nlohmann::json;

// Thrown from any depth of the line parsers and caught in Parse, which adds the line number.
struct Fault {
    std::string what;
};

const Json& Field(const Json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) throw Fault{fmt::format("missing \"{}\"", name)};
    return *it;
}

int64_t Integer(const Json& j, const char* name, int64_t min) {
    const Json& v = Field(j, name);
    // A value written as 3.0 is refused too, because the JSON library holds it as a floating-point
    // number.
    if (!v.is_number_integer()) throw Fault{fmt::format("\"{}\" must be a whole number", name)};
    const int64_t n = v.get<int64_t>();
    if (n < min) throw Fault{fmt::format("\"{}\" must be at least {}, got {}", name, min, n)};
    return n;
}

float Coordinate(const Json& j, const char* name) {
    const Json& v = Field(j, name);
    if (!v.is_number() || !std::isfinite(v.get<double>())) throw Fault{fmt::format("\"{}\" must be a number", name)};
    return static_cast<float>(v.get<double>());
}

std::string Text(const Json& j, const char* name) {
    const Json& v = Field(j, name);
    if (!v.is_string()) throw Fault{fmt::format("\"{}\" must be a text", name)};
    return v.get<std::string>();
}

// The names must match those that PhaseName in the recorder writes.
TouchPhase Phase(const std::string& name) {
    if (name == "began") return TouchPhase::Began;
    if (name == "moved") return TouchPhase::Moved;
    if (name == "stationary") return TouchPhase::Stationary;
    if (name == "ended") return TouchPhase::Ended;
    if (name == "canceled") return TouchPhase::Canceled;
    throw Fault{fmt::format("unknown touch phase '{}'", name)};
}
}  // namespace

bool InputReplay::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    return Parse(all.str(), error);
}

// Starts from a fresh object, so nothing of an earlier recording remains, next_ included. After a
// fault the object keeps what was read before it, so use it only when this returned true.
bool InputReplay::Parse(std::string_view text, std::string& error) {
    *this = InputReplay{};
    std::vector<std::string> lines;
    size_t start = 0;
    bool lastCut = false;  // the last line has no newline: the file may end in the middle of it
    // A newline ends a line and does not start another: "a\n" gives one line, while "a\nb" gives
    // two and sets lastCut.
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            lastCut = true;
            break;
        }
        lines.emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    if (lines.empty()) {
        error = "line 1: the file is empty";
        return false;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t number = i + 1;
        // Accepts files whose lines end in CR LF.
        if (!lines[i].empty() && lines[i].back() == '\r') lines[i].pop_back();
        std::string why;
        bool ok = true;
        try {
            // end_ stays -1 until the end line is parsed, so a value of 0 or more means the
            // recording is already complete. Even an empty line after it is a fault.
            if (end_ >= 0) throw Fault{"a line after the end line"};
            if (lines[i].empty()) throw Fault{"empty line"};
            ok = i == 0 ? ParseHeader(lines[i], why) : ParseLine(number, lines[i], why);
        } catch (const Fault& f) {
            why = f.what;
            ok = false;
        }
        if (!ok) {
            // Only a last line without a newline that also fails to parse counts as cut short; a
            // whole end line without a newline is accepted. The test looks for the start of the
            // message that both line parsers throw for bad JSON, so the texts must stay the same.
            if (lastCut && i + 1 == lines.size() && why.rfind("bad JSON", 0) == 0)
                why = "the line is cut short (the file ends in the middle of it)";
            error = fmt::format("line {}: {}", number, why);
            return false;
        }
    }
    // Each line was good, but without an end line the length of the run is unknown.
    if (end_ < 0) {
        error = fmt::format("line {}: no end line follows; the recording was cut short", lines.size());
        return false;
    }
    return true;
}

bool InputReplay::ParseHeader(const std::string& line, std::string& error) {
    // With exceptions turned off, bad text gives a discarded value, which becomes a Fault here
    // like the other errors.
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded()) throw Fault{"bad JSON"};
    if (!j.is_object() || !j.contains("input_recording"))
        throw Fault{"not an input recording (the first line has no \"input_recording\")"};
    if (!j["input_recording"].is_number_integer() || j["input_recording"].get<int64_t>() != InputRecordingHeader::kVersion)
        throw Fault{fmt::format("input recording version {} is not supported (this program reads version {})",
                                j["input_recording"].dump(), InputRecordingHeader::kVersion)};
    const Json& seed = Field(j, "seed");
    // Takes the full unsigned 64-bit range, so large seeds survive; -1 and 1.5 are refused.
    if (!seed.is_number_unsigned()) throw Fault{"\"seed\" must be a whole number of 0 or more"};
    header_.seed = seed.get<uint64_t>();
    header_.scene = Text(j, "scene");
    if (header_.scene.empty()) throw Fault{"\"scene\" is empty"};
    const Json& screen = Field(j, "screen");
    // The range is checked in 64 bits before the sizes are narrowed to int. Both must be above 0
    // because Queue divides by them.
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number_integer() || !screen[1].is_number_integer() ||
        screen[0].get<int64_t>() <= 0 || screen[1].get<int64_t>() <= 0 || screen[0].get<int64_t>() > 100000 ||
        screen[1].get<int64_t>() > 100000)
        throw Fault{"\"screen\" must be [width, height] in pixels"};
    header_.screenWidth = static_cast<int>(screen[0].get<int64_t>());
    header_.screenHeight = static_cast<int>(screen[1].get<int64_t>());
    const Json& dt = Field(j, "dt");
    // Null becomes 0, which ParseLine reads as a demand for one delta line per frame.
    if (dt.is_null()) {
        header_.fixedDelta = 0;
    } else if (dt.is_number() && dt.get<double>() > 0 && dt.get<double>() <= 1) {
        header_.fixedDelta = dt.get<double>();
    } else {
        throw Fault{"\"dt\" must be a frame delta in seconds (above 0, at most 1) or null"};
    }
    header_.extra = nlohmann::ordered_json::object();
    // Whatever is not a fixed field belongs to the program and is kept as it stands, the
    // counterpart of the recorder's loop over extra.
    for (auto& [k, v] : j.items())
        if (k != "input_recording" && k != "seed" && k != "scene" && k != "screen" && k != "dt") header_.extra[k] = v;
    (void)error;
    return true;
}

// Tells three kinds of line apart by their keys: "end" first, then "dt", and otherwise an event.
// The last two share the check of the frame number.
bool InputReplay::ParseLine(size_t, const std::string& line, std::string& error) {
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded()) throw Fault{"bad JSON"};
    if (!j.is_object()) throw Fault{"not a JSON object"};
    if (j.contains("end")) {
        const int64_t end = Integer(j, "end", 0);
        if (end < lastFrame_) throw Fault{fmt::format("the end frame {} comes before frame {}", end, lastFrame_)};
        // Without a fixed delta, frames 1 to the end must each have one: an end line of 300 needs
        // exactly 300 deltas.
        if (header_.fixedDelta <= 0 && static_cast<int64_t>(deltas_.size()) != end)
            throw Fault{fmt::format("the end line says frame {}, but the frame deltas stop at frame {}", end,
                                    deltas_.size())};
        end_ = end;
        return true;
    }
    const int64_t frame = Integer(j, "frame", 1);
    // Equal numbers are allowed, since several events and the delta of a frame carry the same one.
    if (frame < lastFrame_)
        throw Fault{fmt::format("frame {} comes after frame {} (frames must not go backwards)", frame, lastFrame_)};
    lastFrame_ = frame;
    if (j.contains("dt")) {
        if (header_.fixedDelta > 0) throw Fault{"a frame delta in a recording with a fixed delta"};
        const Json& dt = j["dt"];
        if (!dt.is_number() || dt.get<double>() < 0 || dt.get<double>() > 1)
            throw Fault{"\"dt\" must be a frame delta in seconds (0 to 1)"};
        // Keeps deltas_ free of gaps and duplicates: with 4 deltas stored, only frame 5 is
        // accepted. DeltaOf relies on this to use the frame number as an index.
        if (frame != static_cast<int64_t>(deltas_.size()) + 1)
            throw Fault{fmt::format("the delta of frame {} where frame {} was due", frame, deltas_.size() + 1)};
        deltas_.push_back(dt.get<double>());
        return true;
    }
    const std::string kind = Text(j, "event");
    InputEvent e;
    auto mouseButton = [&] {
        if (!j.contains("button")) return 0;
        // Larger numbers are cut to 2, so 7 becomes 2. The limit is applied in 64 bits, before the
        // cast to int could change the value.
        return static_cast<int>(std::min<int64_t>(Integer(j, "button", 0), 2));
    };
    if (kind == "pointer_down" || kind == "pointer_up" || kind == "pointer_move") {
        e.kind = kind == "pointer_down" ? InputEvent::Kind::PointerDown
                 : kind == "pointer_up" ? InputEvent::Kind::PointerUp
                                        : InputEvent::Kind::PointerMove;
        e.point = {Coordinate(j, "x"), Coordinate(j, "y")};
        // The recorder writes no button for a move, so the lambda gives 0 there.
        e.button = mouseButton();
    } else if (kind == "touch") {
        e.kind = InputEvent::Kind::Touch;
        e.point = {Coordinate(j, "x"), Coordinate(j, "y")};
        e.finger = static_cast<int>(std::min<int64_t>(Integer(j, "finger", 0), 1000));
        e.phase = Phase(Text(j, "phase"));
    } else if (kind == "key_down" || kind == "key_up") {
        e.kind = kind == "key_down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        const std::string name = Text(j, "key");
        e.key = KeyFromName(name);
        // KeyFromName answers None for a name it does not know, so such a key stops the load here
        // and not in the middle of a replay.
        if (e.key == KeyCode::None) throw Fault{fmt::format("unknown key '{}'", name)};
    } else if (kind == "text") {
        e.kind = InputEvent::Kind::Text;
        e.text = Text(j, "text");
    } else if (kind == "pad_down" || kind == "pad_up") {
        e.kind = kind == "pad_down" ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
        const std::string name = Text(j, "pad");
        e.pad = PadButtonFromName(name);
        if (e.pad == PadButton::Count) throw Fault{fmt::format("unknown controller button '{}'", name)};
    } else {
        throw Fault{fmt::format("unknown event '{}'", kind)};
    }
    // The list is sorted by frame because a line that goes backwards was refused above; Queue
    // depends on that order.
    events_.emplace_back(frame, std::move(e));
    (void)error;
    return true;
}

void InputReplay::Queue(InputScript& script, int64_t frame) {
    // The reverse of the recorder's scaling: a reference width of 540 on a screen 1080 wide gives
    // sx 2, so a stored x of 150 becomes 300. It is worked out on each call, so a resized window
    // is followed.
    const float sx = static_cast<float>(Screen::width) / static_cast<float>(header_.screenWidth);
    const float sy = static_cast<float>(Screen::height) / static_cast<float>(header_.screenHeight);
    // Takes events of earlier frames as well, so a skipped frame loses none of them. next_ only
    // moves forward, so an event is queued once.
    while (next_ < events_.size() && events_[next_].first <= frame) {
        // The step gets the frame asked for, not the recorded one, so an event that was left
        // behind is due now.
        InputScript::Step s = InputScript::FromEvent(events_[next_].second, frame);
        if (sx != 1.0f) s.point.x *= sx;
        if (sy != 1.0f) s.point.y *= sy;
        script.Add(std::move(s));
        ++next_;
    }
}

double InputReplay::DeltaOf(int64_t frame) const {
    // The fixed delta serves every frame. One sixtieth of a second is used when there is neither a
    // fixed delta nor a recorded one.
    if (deltas_.empty()) return header_.fixedDelta > 0 ? header_.fixedDelta : 1.0 / 60.0;
    if (frame < 1) frame = 1;
    // Frames count from 1 and the list from 0: with 3 deltas, frame 1 reads index 0 and frame 9
    // reads index 2, the last.
    const size_t i = std::min(static_cast<size_t>(frame - 1), deltas_.size() - 1);
    return deltas_[i];
}

}  // namespace engine
