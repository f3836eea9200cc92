#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class VorbisStream;

// Sound data, mono or stereo at any rate. A RIFF WAVE file (8 or 16-bit PCM) is kept as samples, so
// the OpenAL buffer can be made whenever a device is live. An Ogg Vorbis file (music) stays encoded:
// each voice that plays it decodes its own stream a block at a time (see OpenAlVoice), and the
// silent backend needs only its length.
class AudioClip {
    struct Key {};
    struct Streamed {};

public:
    // A broken or missing file gives nullptr and one error line naming the file.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    // The same from bytes already read; name appears in messages.
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string name, std::span<const uint8_t> bytes);
    // 16-bit interleaved samples made in code; nullptr (with an error line) on bad arguments.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<int16_t> interleaved, int channels,
                                             int frequency);
    // Loads once per path; a file that failed stays failed (and is reported once) until ClearCache.
    static std::shared_ptr<AudioClip> Get(const std::string& path);
    static void ClearCache();

    AudioClip(Key, std::string name, std::vector<uint8_t> data, int channels, int bitsPerSample, int frequency);
    // A streamed clip: the encoded bytes and what their stream holds.
    AudioClip(Streamed, std::string name, std::vector<uint8_t> encoded, int channels, int frequency, int frames);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    double length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int bitsPerSample() const { return bits_; }
    // Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    // The PCM bytes; empty for a streamed clip.
    const std::vector<uint8_t>& data() const { return data_; }

    // Decoded a block at a time while it plays, not held as samples (Ogg Vorbis).
    bool streamed() const { return streamed_; }
    // A new decoder at the start of a streamed clip; nullptr (with one error line) when it will not open.
    std::unique_ptr<VorbisStream> OpenStream() const;

    // The OpenAL buffer, made on first use while a device is live; 0 on the silent backend and for a
    // streamed clip.
    unsigned int buffer();
    bool hasBuffer() const { return buffer_ != 0; }

private:
    friend class AudioDevice;
    void ReleaseBuffer();

    std::string name_;
    std::vector<uint8_t> data_;
    std::vector<uint8_t> encoded_;  // a streamed clip's file; each of its streams reads it in place
    int channels_;
    int bits_;
    int frequency_;
    int frames_;
    double length_;
    bool streamed_ = false;
    unsigned int buffer_ = 0;
};

}  // namespace engine
