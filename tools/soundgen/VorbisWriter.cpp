/*
 * Encodes a sample buffer in one pass: PCM chunks go into the analysis state, come out as blocks,
 * become packets, and are grouped into Ogg pages that are appended to the output file. Encoder
 * owns the library state for one call, so every early return in write() releases it. The three
 * header packets must enter the stream before any audio packet.
 */
#include "VorbisWriter.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace soundgen {

namespace {
// libvorbis and libogg state, released in reverse order of creation.
struct Encoder {
    vorbis_info vi{};
    vorbis_comment vc{};
    vorbis_dsp_state vd{};
    vorbis_block vb{};
    ogg_stream_state os{};
    // Set only once the matching init calls have run, so the destructor skips state that an early
    // return left uninitialised.
    bool analysis = false, stream = false;
    Encoder() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    ~Encoder() {
        if (stream) ogg_stream_clear(&os);
        if (analysis) {
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
};

// The page only points into memory owned by the ogg stream, so it has to be written before the
// next call on that stream.
bool writePage(std::ofstream& f, const ogg_page& p) {
    f.write(reinterpret_cast<const char*>(p.header), p.header_len);
    f.write(reinterpret_cast<const char*>(p.body), p.body_len);
    return static_cast<bool>(f);
}
}  // namespace

bool VorbisWriter::write(const std::string& path, const Buffer& samples, int sampleRate, float quality,
                         std::uint32_t serial) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.vi, 1, sampleRate, quality) != 0) return false;
    vorbis_comment_add_tag(&e.vc, "ENCODER", "soundgen");
    if (vorbis_analysis_init(&e.vd, &e.vi) != 0) return false;
    vorbis_block_init(&e.vd, &e.vb);
    e.analysis = true;
    // Masking keeps the low 31 bits, so the int is never negative: 0x80000001 becomes 1.
    ogg_stream_init(&e.os, static_cast<int>(serial & 0x7FFFFFFF));
    e.stream = true;

    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.vd, &e.vc, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.os, &id);
    ogg_stream_packetin(&e.os, &comments);
    ogg_stream_packetin(&e.os, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, so audio starts on a fresh page.
    while (ogg_stream_flush(&e.os, &page))
        if (!writePage(f, page)) return false;

    constexpr std::size_t kChunk = 4096;
    std::size_t pos = 0;
    bool done = false;
    while (!done) {
        // 10000 samples give chunks of 4096, 4096 and 1808, then 0, which signals the end. An
        // empty buffer signals it on the first pass.
        const std::size_t n = std::min(kChunk, samples.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&e.vd, 0);  // end of stream
        } else {
            float** in = vorbis_analysis_buffer(&e.vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) in[0][i] = std::clamp(samples[pos + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&e.vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
            vorbis_analysis(&e.vb, nullptr);
            vorbis_bitrate_addblock(&e.vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.vd, &packet)) {
                ogg_stream_packetin(&e.os, &packet);
                // Yields a page only when enough data has gathered; leftover packets wait in the
                // stream for later ones.
                while (ogg_stream_pageout(&e.os, &page)) {
                    if (!writePage(f, page)) return false;
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // Writes whatever is still held back after the end signal and guarantees that the loop
        // terminates.
        if (n == 0 && !done) {
            while (ogg_stream_flush(&e.os, &page))
                if (!writePage(f, page)) return false;
            done = true;
        }
    }
    // Pushes out buffered bytes so that a late write error still shows in the result.
    f.flush();
    return static_cast<bool>(f);
}

}  // namespace soundgen
