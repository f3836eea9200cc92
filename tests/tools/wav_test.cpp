// Checks the committed sound and music files: effects are well-formed PCM WAV, music is Ogg Vorbis,
// both in the format the audio engine loads, not silent, with headroom, and starting and ending on
// silence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/VorbisStream.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = VORNEL_SOURCE_ASSETS;

// Filled by both parseWav and decodeOgg, so expectGoodClip can judge either kind of file alike.
// The samples are interleaved, so their number equals the number of frames for mono only.
struct Wav {
    int format = 0, channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

// The top byte is widened to unsigned before the shift, because a byte of 0x80 or more would not
// fit a signed int. The bytes 44 AC 00 00 give 0x44 + 0xAC00 = 44100.
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Walks the RIFF chunks; returns nothing when the file is not a complete 16-bit PCM WAV.
std::optional<Wav> parseWav(const std::vector<unsigned char>& d, std::string& why) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
        why = "no RIFF/WAVE header";
        return std::nullopt;
    }
    // The stated size leaves out the tag and the size field itself: a file of 1044 bytes must say
    // 1036.
    if (le32(d.data() + 4) != d.size() - 8) {
        why = "RIFF size does not match the file size";
        return std::nullopt;
    }
    Wav w;
    bool haveFmt = false, haveData = false;
    std::size_t pos = 12;
    while (pos + 8 <= d.size()) {
        const std::uint32_t size = le32(d.data() + pos + 4);
        const unsigned char* body = d.data() + pos + 8;
        // The loop condition guarantees pos + 8 <= d.size(), so this subtraction cannot wrap. Past
        // this check the whole body lies inside the buffer.
        if (size > d.size() - pos - 8) {
            why = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(d.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            w.format = le16(body);
            w.channels = le16(body + 2);
            w.sampleRate = static_cast<int>(le32(body + 4));
            w.bitsPerSample = le16(body + 14);
            // For 16-bit mono at 44100 Hz the block align must be 1 * 16 / 8 = 2 and the byte rate
            // 44100 * 2 = 88200.
            if (le16(body + 12) != w.channels * w.bitsPerSample / 8 ||
                le32(body + 8) != static_cast<std::uint32_t>(w.sampleRate) * le16(body + 12)) {
                why = "inconsistent block align or byte rate";
                return std::nullopt;
            }
            haveFmt = true;
        } else if (std::memcmp(d.data() + pos, "data", 4) == 0) {
            if (!haveFmt || w.format != 1 || w.bitsPerSample != 16) {
                why = "data before a 16-bit PCM format chunk";
                return std::nullopt;
            }
            w.samples.resize(size / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = static_cast<std::int16_t>(le16(body + 2 * i));
            haveData = true;
        }
        // Chunks start at even offsets, so an odd body is followed by a pad byte that its size
        // does not count: a 5-byte body moves pos by 8 + 5 + 1 = 14. Unknown chunks are skipped
        // the same way.
        pos += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData) {
        why = "missing fmt or data chunk";
        return std::nullopt;
    }
    return w;
}

// A file that cannot be opened comes back empty, which parseWav then turns down for its missing
// header.
std::vector<unsigned char> readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The extension includes its dot. A missing folder gives an empty list, which callers have to
// check for; sorting is needed because directory iteration has no defined order.
std::vector<fs::path> filesOf(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> out;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == extension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct Limits {
    int sampleRate;
    double minSec, maxSec;
};

// The music decoded as the game decodes it, in the shape of a WAV.
std::optional<Wav> decodeOgg(const std::vector<unsigned char>& d, std::string& why) {
    auto s = engine::VorbisStream::Open(d, why);
    if (!s) return std::nullopt;
    Wav w;
    // Format and bit depth are set here rather than read, since Read delivers 16-bit samples; only
    // the channels, the rate and the length come from the stream.
    w.format = 1;
    w.channels = s->channels();
    w.sampleRate = s->frequency();
    w.bitsPerSample = 16;
    w.samples.resize(static_cast<std::size_t>(s->frames()) * w.channels);
    const int got = s->Read(w.samples.data(), static_cast<int>(s->frames()), false);
    if (got != s->frames() || s->failed()) {
        why = "the data breaks off before the stated length";
        return std::nullopt;
    }
    return w;
}

// The trace puts the file's name on each failure. A failing ASSERT leaves only this function, so
// the calling loop still goes on to the next file.
void expectGoodClip(const fs::path& path, const Limits& lim) {
    SCOPED_TRACE(path.filename().string());
    std::string why;
    const auto wav = path.extension() == ".ogg" ? decodeOgg(readFile(path), why) : parseWav(readFile(path), why);
    ASSERT_TRUE(wav) << why;
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bitsPerSample, 16);
    EXPECT_EQ(wav->sampleRate, lim.sampleRate);
    const double seconds = double(wav->samples.size()) / wav->sampleRate;
    EXPECT_GE(seconds, lim.minSec);
    EXPECT_LE(seconds, lim.maxSec);

    ASSERT_FALSE(wav->samples.empty());
    int peak = 0;
    double sum = 0;
    for (auto s : wav->samples) {
        // Widened to int before abs, because 32768, the magnitude of the lowest sample, does not
        // fit 16 bits.
        peak = std::max(peak, std::abs(int(s)));
        sum += double(s) * s;
    }
    // Levels are relative to a full scale of 32768, so a peak of 16384 is about -6 dB. The floors
    // of 1 here and 1e-9 below keep log10 away from zero when a clip is all silence.
    const double peakDb = 20 * std::log10(std::max(1, peak) / 32768.0);
    const double rmsDb = 20 * std::log10(std::max(1e-9, std::sqrt(sum / wav->samples.size())) / 32768.0);
    EXPECT_GT(peakDb, -20.0) << "nearly silent";
    EXPECT_GT(rmsDb, -45.0) << "nearly silent";
    EXPECT_LT(peakDb, -1.0) << "no headroom left";
    // A clip that starts or ends away from zero clicks when it starts or is cut.
    if (path.extension() != ".ogg") {
        EXPECT_LT(std::abs(int(wav->samples.front())), 64);
        EXPECT_LT(std::abs(int(wav->samples.back())), 64);
        return;
    }
    // Lossy coding keeps no exact zeros: the edges stay near silence (-36 dBFS), and the loop point,
    // from the last sample back to the first, is a far smaller step than the music itself takes.
    EXPECT_LT(std::abs(int(wav->samples.front())), 512);
    EXPECT_LT(std::abs(int(wav->samples.back())), 512);
    int step = 0;
    // Finds the largest step between neighbouring samples in the first tenth of a second, 2205
    // samples at 22050 Hz, as the measure for the jump at the loop.
    for (std::size_t i = 1; i < std::min<std::size_t>(wav->samples.size(), lim.sampleRate / 10); ++i)
        step = std::max(step, std::abs(int(wav->samples[i]) - int(wav->samples[i - 1])));
    // The jump must stay under a quarter of that step: with a largest step of 400, a jump of 99
    // passes and one of 100 fails.
    EXPECT_LT(4 * std::abs(int(wav->samples.back()) - int(wav->samples.front())), step) << "a click at the loop";
}

}  // namespace

// The other tests look only at files they find in the folders, so a clip that went missing would
// go unnoticed without this list of names.
TEST(AssetWav, EveryClipOfTheGameExists) {
    const char* const sounds[] = {
        "button_click", "select_letter", "deselect_letter", "backspace", "word_hint", "correct_word",
        "incorrect_word", "error_msg", "coin_picked", "explosion", "explosion_echoing_1", "explosion_echoing_2",
        "explosion_echoing_3", "explosion_sparkle", "bomb_inflate", "bomb_explode", "powerup_fast_time",
        "powerup_slow_time", "powerup_word_hint", "level_up", "game_over", "achievement", "alert", "toast"};
    for (const char* s : sounds) EXPECT_TRUE(fs::is_regular_file(kAssets / "sounds" / (std::string(s) + ".wav"))) << s;
    for (const char* m : {"menu", "game_1", "game_2"})
        EXPECT_TRUE(fs::is_regular_file(kAssets / "music" / (std::string(m) + ".ogg"))) << m;
}

TEST(AssetWav, SoundEffectsAreShortMonoClips) {
    const auto files = filesOf(kAssets / "sounds", ".wav");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) expectGoodClip(f, {44100, 0.05, 1.5});
}

TEST(AssetWav, MusicTracksAreAboutAMinuteAndSmall) {
    EXPECT_TRUE(filesOf(kAssets / "music", ".wav").empty()) << "the music ships as Ogg Vorbis only";
    const auto files = filesOf(kAssets / "music", ".ogg");
    ASSERT_GE(files.size(), 2u);
    std::uintmax_t total = 0;
    for (const auto& f : files) {
        expectGoodClip(f, {22050, 45.0, 90.0});
        total += fs::file_size(f);
    }
    // The limit of 1.5 million bytes is for all tracks together, not for each.
    EXPECT_LT(total, 1500u * 1000);
}

TEST(AssetWav, ParserRejectsBrokenFiles) {
    std::string why;
    const auto good = readFile(kAssets / "sounds" / "button_click.wav");
    ASSERT_TRUE(parseWav(good, why)) << why;

    struct Case {
        const char* name;
        std::size_t offset;
        unsigned char value;
    };
    // Each case spoils one byte of a valid clip. Offset 20 is the format tag when "fmt " is the
    // first chunk (12 bytes of RIFF header plus 8 of chunk header), and offset 4 is the low byte
    // of the RIFF size, so that case needs a clip whose low byte is not already 0.
    const Case cases[] = {
        {"bad magic", 0, 'X'},
        {"not PCM", 20, 3},
        {"RIFF size", 4, 0},
    };
    for (const auto& c : cases) {
        auto bad = good;
        bad[c.offset] = c.value;
        EXPECT_FALSE(parseWav(bad, why)) << c.name;
    }
    auto truncated = good;
    // The header still states the old length, so this copy fails at the RIFF size check, before
    // any chunk is read.
    truncated.resize(good.size() - 10);
    EXPECT_FALSE(parseWav(truncated, why)) << "truncated";
}
