/*
 * Builds sound clips from WAV files, Ogg Vorbis files or samples made in code. WAV and created
 * clips hold PCM bytes, which buffer() uploads to OpenAL on first use; Ogg clips keep their
 * encoded bytes, and OpenStream decodes them through a VorbisStream. Clips register with the
 * AudioDevice while they live. Loading errors are logged and give a null pointer, and Get
 * remembers its result by path, null included.
 */
#include "engine/audio/AudioClip.hpp"

#include <cstring>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/VorbisStream.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;  // far beyond any sound the game ships
constexpr int kMaxFrequency = 384000;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, since a high top byte shifted as int would reach the sign
// bit. The bytes 44 AC 00 00 give 44100.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// What ParseWav found. The format fields stay 0 until a format chunk passes its checks, and data
// is filled only on success.
struct Parsed {
    int channels = 0;
    int bits = 0;
    int frequency = 0;
    std::vector<uint8_t> data;
};

// Returns the reason on failure.
std::optional<std::string> ParseWav(std::span<const uint8_t> b, Parsed& out) {
    // The size stored in the RIFF header is not used; bounds come from the bytes really present.
    if (b.size() < 12) return "truncated header";
    if (std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF WAVE file";
    bool haveFmt = false;
    size_t pos = 12;
    // Walks the chunks, each with a 4-byte name and a 4-byte size. The condition guarantees a
    // whole chunk header, so avail below cannot go under zero; a tail shorter than 8 bytes ends
    // the walk.
    while (pos + 8 <= b.size()) {
        const uint8_t* h = b.data() + pos;
        const uint32_t size = U32(h + 4);
        const size_t body = pos + 8;
        const size_t avail = b.size() - body;
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return "truncated format chunk";
            const uint8_t* f = b.data() + body;
            uint16_t format = U16(f);
            const int channels = U16(f + 2);
            const uint32_t rate = U32(f + 4);
            const int blockAlign = U16(f + 12);
            const int bits = U16(f + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format.
            if (format == 0xFFFE) {
                // The sub-format starts at byte 24 of the chunk, past the 16 bytes checked so far.
                if (size < 40 || avail < 40) return "truncated format chunk";
                format = U16(f + 24);
            }
            if (format != 1) return fmt::format("unsupported encoding {} (only PCM)", format);
            if (bits != 8 && bits != 16) return fmt::format("unsupported {} bits per sample (8 or 16)", bits);
            if (channels != 1 && channels != 2) return fmt::format("unsupported {} channels (mono or stereo)", channels);
            if (rate == 0 || rate > kMaxFrequency) return fmt::format("bad sample rate {}", rate);
            // A block is one sample for every channel: 16-bit stereo must say 4. The data chunk is
            // cut by this size below.
            if (blockAlign != channels * bits / 8) return "inconsistent block size";
            out.channels = channels;
            out.bits = bits;
            out.frequency = static_cast<int>(rate);
            haveFmt = true;
        } else if (std::memcmp(h, "data", 4) == 0) {
            // The frame size comes from the format chunk; without one the division below would be
            // by zero.
            if (!haveFmt) return "data before the format chunk";
            if (size > avail) return "truncated data";
            const size_t block = static_cast<size_t>(out.channels * out.bits / 8);
            // With 4-byte frames, 10 bytes of data keep 8.
            const size_t usable = size - size % block;  // a partial last frame is dropped
            if (usable == 0) return "no audio data";
            out.data.assign(b.data() + body, b.data() + body + usable);
            // The first data chunk ends the parse; chunks after it are not read.
            return std::nullopt;
        }
        // This bound keeps pos at most one past the end of the input, so the sum below cannot
        // wrap.
        if (size > avail) return "truncated chunk";
        // A chunk at 12 with size 5 has its body at 20, and the next one starts at 26.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return haveFmt ? "no data chunk" : "no format chunk";
}

// Created at first use. It shares ownership, so a cached clip lives on after its users let go,
// until ClearCache.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}
}  // namespace

AudioClip::AudioClip(Key, std::string name, std::vector<uint8_t> data, int channels, int bitsPerSample,
                     int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), bits_(bitsPerSample),
      frequency_(frequency) {
    // Channels, bits and frequency must be non-zero, which ParseWav and Create check. For 16-bit
    // stereo a frame is 4 bytes, so 176400 bytes are 44100 frames, or one second at 44100 Hz.
    frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_ * bits_ / 8));
    length_ = static_cast<double>(frames_) / frequency_;
    AudioDevice::Peek().Register(this);
}

// Frame count and length come from the caller, because the encoded size says nothing about them.
AudioClip::AudioClip(Streamed, std::string name, std::vector<uint8_t> encoded, int channels, int frequency, int frames)
    : name_(std::move(name)), encoded_(std::move(encoded)), channels_(channels), bits_(16), frequency_(frequency),
      frames_(frames), length_(static_cast<double>(frames) / frequency), streamed_(true) {
    AudioDevice::Peek().Register(this);
}

AudioClip::~AudioClip() {
    ReleaseBuffer();
    AudioDevice::Peek().Unregister(this);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string name, std::span<const uint8_t> bytes) {
    // The content picks the decoder, not the file's extension. Whatever lacks the Ogg mark goes to
    // the WAV parser, which rejects anything else.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        std::string err;
        // This stream only proves that the data opens and supplies the clip's properties; playing
        // opens another through OpenStream.
        auto stream = VorbisStream::Open(bytes, err);
        if (!stream) {
            Log::Errorf("audio: cannot load clip '{}': {}", name, err);
            return nullptr;
        }
        return std::make_shared<AudioClip>(Streamed{}, std::move(name), std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                           stream->channels(), stream->frequency(),
                                           static_cast<int>(stream->frames()));
    }
    Parsed p;
    if (auto err = ParseWav(bytes, p)) {
        Log::Errorf("audio: cannot load clip '{}': {}", name, *err);
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(p.data), p.channels, p.bits, p.frequency);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Errorf("audio: cannot load clip '{}': {}", name, ec.message());
        return nullptr;
    }
    // Checked before the allocation below, so a huge file costs no memory. A file of exactly the
    // limit is accepted.
    if (size > kMaxFileBytes) {
        Log::Errorf("audio: cannot load clip '{}': file too large ({} bytes)", name, size);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that shrank since its size was read fails here. An empty one passes and is refused by
    // the WAV parser as a truncated header.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Errorf("audio: cannot load clip '{}': read failed", name);
        return nullptr;
    }
    return LoadFromMemory(name, bytes);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> interleaved, int channels,
                                             int frequency) {
    // The samples must fill whole frames: 3 samples in stereo are refused.
    if ((channels != 1 && channels != 2) || frequency <= 0 || frequency > kMaxFrequency || interleaved.empty() ||
        interleaved.size() % static_cast<size_t>(channels) != 0) {
        Log::Errorf("audio: cannot create clip '{}': {} samples, {} channels, {} Hz", name, interleaved.size(),
                    channels, frequency);
        return nullptr;
    }
    std::vector<uint8_t> data(interleaved.size() * 2);
    for (size_t i = 0; i < interleaved.size(); ++i) {
        // Stores samples low byte first, the order WAV data has, so buffer() treats both alike.
        // Going through unsigned keeps the bit pattern: -2 becomes FE FF.
        const auto v = static_cast<uint16_t>(interleaved[i]);
        data[2 * i] = static_cast<uint8_t>(v & 0xFF);
        data[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(data), channels, 16, frequency);
}

std::shared_ptr<AudioClip> AudioClip::Get(const std::string& path) {
    auto& c = Cache();
    // The key is the path's exact text, so two spellings of one file give two clips.
    if (auto it = c.find(path); it != c.end()) return it->second;
    auto clip = Load(path);
    // A null from a failed load is stored too: the error is logged once, and the file is not tried
    // again until ClearCache.
    c.emplace(path, clip);
    return clip;
}

// Clips still held elsewhere stay valid, but a later Get loads a separate copy.
void AudioClip::ClearCache() { Cache().clear(); }

std::unique_ptr<VorbisStream> AudioClip::OpenStream() const {
    // Null is the normal answer for PCM clips, which play from buffer(); for a streamed clip it
    // means a logged failure.
    if (!streamed_) return nullptr;
    std::string err;
    auto stream = VorbisStream::Open(encoded_, err);
    if (!stream) Log::Errorf("audio: cannot stream clip '{}': {}", name_, err);
    return stream;
}

unsigned int AudioClip::buffer() {
    // A streamed clip has no single buffer and gives 0 here. So do a silent device and a failed
    // upload below, but those leave buffer_ at 0, so the next call tries again.
    if (buffer_ || streamed_) return buffer_;
    auto& dev = AudioDevice::Get();
    if (dev.silent()) return 0;
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (!dev.Check("alGenBuffers")) return 0;
    ALenum format = channels_ == 1 ? (bits_ == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                   : (bits_ == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
    // WAV stores 16-bit samples little-endian, as OpenAL expects on the little-endian hosts we build for.
    alBufferData(b, format, data_.data(), static_cast<ALsizei>(data_.size()), frequency_);
    // buffer_ is set only after this check, so a buffer without its data is never handed out.
    if (!dev.Check("alBufferData")) {
        alDeleteBuffers(1, &b);
        dev.Check("alDeleteBuffers");
        return 0;
    }
    buffer_ = b;
    return buffer_;
}

void AudioClip::ReleaseBuffer() {
    if (!buffer_) return;
    ALuint b = buffer_;
    // Cleared before the device is asked, so a second call does nothing and buffer() can upload
    // again later.
    buffer_ = 0;
    auto& dev = AudioDevice::Peek();
    if (dev.silent()) return;
    alDeleteBuffers(1, &b);
    dev.Check("alDeleteBuffers");
}

}  // namespace engine
