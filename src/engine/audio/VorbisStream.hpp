#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct stb_vorbis;

namespace engine {

// Decodes an Ogg Vorbis stream held in memory (the bytes must outlive the stream) into 16-bit
// interleaved frames, a block at a time, so a long track never sits decoded in memory.
class VorbisStream {
public:
    // Mono or stereo streams of one logical bitstream; nullptr and the reason otherwise.
    static std::unique_ptr<VorbisStream> Open(std::span<const uint8_t> bytes, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames in the stream.
    int64_t frames() const { return frames_; }
    // The next frame Read gives.
    int64_t position() const { return position_; }
    // Set when the data broke off before the stated length; Read gives nothing more then.
    bool failed() const { return failed_; }

    // Moves to a frame (clamped into the stream); false, and failed(), when the stream cannot seek.
    bool Seek(int64_t frame);
    // Up to maxFrames frames into out (maxFrames * channels() samples). With loop the stream runs on
    // from its start at the end, without a gap; without, fewer frames come only at the end.
    int Read(int16_t* out, int maxFrames, bool loop);

private:
    VorbisStream() = default;
    std::unique_ptr<char[]> arena_;  // all the decoder's memory; outlives it
    ::stb_vorbis* v_ = nullptr;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;
    int64_t position_ = 0;
    bool failed_ = false;
};

}  // namespace engine
