#include "engine/audio/VorbisStream.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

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
}  // namespace

std::unique_ptr<VorbisStream> VorbisStream::Open(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return nullptr;
    }
    int e = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &e, nullptr);
    if (!v) {
        error = Reason(e);
        return nullptr;
    }
    std::unique_ptr<VorbisStream> s(new VorbisStream());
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
