#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PCM sound data (8 or 16 bit, mono or stereo, any rate), read from a RIFF WAVE file.
// The samples stay in memory, so the OpenAL buffer can be made whenever a device is live.
class AudioClip {
    struct Key {};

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
    const std::vector<uint8_t>& data() const { return data_; }

    // The OpenAL buffer, made on first use while a device is live; 0 on the silent backend.
    unsigned int buffer();
    bool hasBuffer() const { return buffer_ != 0; }

private:
    friend class AudioDevice;
    void ReleaseBuffer();

    std::string name_;
    std::vector<uint8_t> data_;
    int channels_;
    int bits_;
    int frequency_;
    int frames_;
    double length_;
    unsigned int buffer_ = 0;
};

}  // namespace engine
