#include "engine/audio/VorbisStream.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/Compat.hpp"

// Debian's libstb-dev ships the whole decoder as this header; its implementation is compiled here
// once (the game needs no libstb at run time, and a browser build compiles the same file).
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wunknown-warning-option"
#endif
#endif
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
// The header's single-letter helper macros would leak into the rest of this file.
#undef L
#undef C
#undef R

namespace engine {
namespace {
// Music at 22 to 48 kHz needs some 100 to 300 KB; a file that asks more than the last is refused.
constexpr size_t kFirstArena = 256u << 10;
constexpr size_t kLastArena = 16u << 20;

const char* Reason(int e) {
    switch (e) {
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_feature_not_supported: return "uses a Vorbis feature this decoder lacks (floor 0)";
        case VORBIS_too_many_channels: return "too many channels";
        case VORBIS_unexpected_eof: return "truncated";
        case VORBIS_invalid_setup: return "bad Vorbis setup header";
        case VORBIS_invalid_stream: return "bad Vorbis stream";
        case VORBIS_missing_capture_pattern: return "not an Ogg stream";
        case VORBIS_invalid_first_page: return "bad first Ogg page";
        case VORBIS_bad_packet_type: return "not a Vorbis stream";
        case VORBIS_cant_find_last_page: return "no last Ogg page";
        default: return "damaged Ogg Vorbis data";
    }
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// The decoder trusts the comment header's lengths: a count it finds no room for makes it walk a list it
// does not have, and a length past the data makes it write outside its strings. So the comment packet
// must lie whole in the second page (as every encoder writes it unless the comments run to tens of
// kilobytes), and every length it states must stay inside it.
bool CommentHeaderFits(std::span<const uint8_t> b) {
    size_t pos = 0;
    size_t packetEnd = 0;
    for (int page = 0; page < 2; ++page) {
        if (pos + 27 > b.size() || std::memcmp(b.data() + pos, "OggS", 4) != 0) return page == 0;
        const size_t segments = b[pos + 26];
        if (pos + 27 + segments > b.size()) return false;
        const uint8_t* lacing = b.data() + pos + 27;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += lacing[i];
        if (page == 1) {
            size_t len = 0, i = 0;
            while (i < segments && lacing[i] == 255) len += lacing[i++];
            if (i == segments) return false;  // the packet goes on into another page
            len += lacing[i];
            pos += 27 + segments;
            packetEnd = pos + len;
            if (packetEnd > b.size()) return false;
            break;
        }
        pos += 27 + segments + body;
    }
    if (pos + 7 > packetEnd || std::memcmp(b.data() + pos, "\x03vorbis", 7) != 0) return true;  // the decoder judges
    uint64_t at = pos + 7;
    auto take = [&](uint64_t& field) {
        if (at + 4 > packetEnd) return false;
        field = U32(b.data() + at);
        at += 4;
        return true;
    };
    uint64_t vendor = 0, count = 0;
    if (!take(vendor) || vendor > packetEnd - at) return false;
    at += vendor;
    if (!take(count) || count > (packetEnd - at) / 4) return false;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t len = 0;
        if (!take(len) || len > packetEnd - at) return false;
        at += len;
    }
    return true;
}
}  // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return nullptr;
    }
    if (!CommentHeaderFits(bytes)) {
        error = "bad comment header";
        return nullptr;
    }
    // The decoder works in memory of ours rather than the heap: some of its error paths forget what
    // they took from the heap, and an arena is freed whole. Too small an arena is met with a larger one.
    std::unique_ptr<VorbisStream> s(new VorbisStream());
    int e = VORBIS_outofmem;
    stb_vorbis* v = nullptr;
    for (size_t arena = kFirstArena; !v && e == VORBIS_outofmem && arena <= kLastArena; arena *= 4) {
        s->arena_ = compat::make_unique_for_overwrite<char[]>(arena);
        const stb_vorbis_alloc alloc{s->arena_.get(), static_cast<int>(arena)};
        v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &e, &alloc);
    }
    if (!v) {
        error = Reason(e);
        return nullptr;
    }
    s->v_ = v;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    s->channels_ = info.channels;
    s->frequency_ = static_cast<int>(info.sample_rate);
    if (s->channels_ != 1 && s->channels_ != 2) {
        error = fmt::format("unsupported {} channels (mono or stereo)", s->channels_);
        return nullptr;
    }
    if (s->frequency_ <= 0 || s->frequency_ > 384000) {
        error = fmt::format("bad sample rate {}", s->frequency_);
        return nullptr;
    }
    const unsigned int frames = stb_vorbis_stream_length_in_samples(v);
    if (frames == 0 || frames > static_cast<unsigned int>(INT_MAX)) {
        error = frames == 0 ? "no audio data" : "length out of range";
        return nullptr;
    }
    s->frames_ = frames;
    // Finding the length moved the reader; back to the first frame.
    if (!s->Seek(0)) {
        error = "cannot rewind";
        return nullptr;
    }
    return s;
}

VorbisStream::~VorbisStream() {
    if (v_) stb_vorbis_close(v_);
}

bool VorbisStream::Seek(int64_t frame) {
    if (frame < 0) frame = 0;
    if (frame >= frames_) frame = 0;
    const int ok = frame == 0 ? stb_vorbis_seek_start(v_) : stb_vorbis_seek(v_, static_cast<unsigned int>(frame));
    if (!ok) {
        failed_ = true;
        return false;
    }
    failed_ = false;
    position_ = frame;
    return true;
}

int VorbisStream::Read(int16_t* out, int maxFrames, bool loop) {
    int done = 0;
    bool wrapped = false;
    while (done < maxFrames && !failed_) {
        const int64_t left = frames_ - position_;
        if (left <= 0) {
            // A stream of nothing but a broken loop would spin: one wrap per call is plenty for a block.
            if (!loop || wrapped || !Seek(0)) break;
            wrapped = true;
            continue;
        }
        const int want = static_cast<int>(std::min<int64_t>(maxFrames - done, left));
        const int got = stb_vorbis_get_samples_short_interleaved(v_, channels_, out + static_cast<size_t>(done) * channels_,
                                                                 want * channels_);
        if (got <= 0) {
            failed_ = true;  // the data ends before the length its last page states
            break;
        }
        done += got;
        position_ += got;
        wrapped = false;
    }
    return done;
}

}  // namespace engine
