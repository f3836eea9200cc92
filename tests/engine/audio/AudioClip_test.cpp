/*
 * Builds small WAV files in memory, spoils some of them and checks what AudioClip makes of each. A
 * clip can come from a file, from memory, from raw samples or through the cache, and a refusal is
 * a null pointer plus a logged error. The tests therefore check both the pointer and a LogCapture,
 * which has to exist before the call it watches. The cache is shared by the whole process, so its
 * test clears it first.
 */
#include <gtest/gtest.h>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;
using namespace audiotest;

namespace {

struct FormatCase {
    WavFormat format;
    const char* what;
};
// GoogleTest prints this text for a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.what; }

class ClipFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ClipFormats, LoadsPcmWithItsLengthAndLayout) {
    const auto& c = GetParam();
    TempDir dir;
    auto path = dir.Write("tone.wav", SineWav(c.format));
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr) << c.what;
    EXPECT_EQ(clip->channels(), c.format.channels);
    EXPECT_EQ(clip->bitsPerSample(), c.format.bits);
    EXPECT_EQ(clip->frequency(), c.format.rate);
    // samples() counts frames, not single values: a stereo clip of 4800 frames reports 4800,
    // though it holds 9600 values.
    EXPECT_EQ(clip->samples(), c.format.frames);
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.format.frames) / c.format.rate);
    // The size is in bytes: 4800 frames * 2 channels * 16 bits / 8 = 19200.
    EXPECT_EQ(clip->data().size(), static_cast<size_t>(c.format.frames * c.format.channels * c.format.bits / 8));
    EXPECT_EQ(clip->name(), path.string());
}

INSTANTIATE_TEST_SUITE_P(Wav, ClipFormats,
                         ::testing::Values(FormatCase{{1, 16, 44100, 22050}, "mono 16-bit 44.1 kHz"},
                                           FormatCase{{2, 16, 48000, 4800}, "stereo 16-bit 48 kHz"},
                                           FormatCase{{1, 8, 11025, 11025}, "mono 8-bit 11 kHz"},
                                           FormatCase{{2, 8, 22050, 333}, "stereo 8-bit 22 kHz"}));

TEST(ClipLoad, SkipsUnknownChunksWithTheirPadding) {
    // An odd-sized LIST chunk is padded to an even size before the data chunk.
    std::vector<uint8_t> extra;
    PutTag(extra, "LIST");
    // The size field says 3 and leaves out the padding byte, as RIFF requires, while four bytes
    // follow. A reader that skips just 3 bytes lands on the padding and misses the next chunk tag.
    Put32(extra, 3);
    extra.insert(extra.end(), {'a', 'b', 'c', 0});
    auto clip = AudioClip::LoadFromMemory("padded", SineWav({.frames = 800}, extra));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 800);
}

struct BrokenCase {
    const char* name;
    // Edits the bytes of a valid file in place, so each case differs from a loadable file only by
    // its own fault.
    std::function<void(std::vector<uint8_t>&)> breakIt;
    const char* reason;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenClips : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenClips, AreRefusedWithOneErrorNamingTheFile) {
    const auto& c = GetParam();
    auto bytes = SineWav({});
    // Some cases change a second field to reach the check they are about. 24 bits on one channel
    // need a block of 3 bytes and three 16-bit channels need 6; with the old block size the file
    // could be refused as inconsistent instead.
    c.breakIt(bytes);
    TempDir dir;
    auto path = dir.Write(std::string(c.name) + ".wav", bytes);
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(path), nullptr);
    // Exactly one error, so a refusal may not be reported again by a later step of the loader.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string())) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

// Offsets in the canonical header: 20 format, 22 channels, 24 rate, 32 block size, 34 bits, 40 data size.
INSTANTIATE_TEST_SUITE_P(
    Wav, BrokenClips,
    ::testing::Values(
        BrokenCase{"short_header", [](auto& b) { b.resize(10); }, "truncated header"},
        BrokenCase{"cut_in_format", [](auto& b) { b.resize(28); }, "truncated format chunk"},
        BrokenCase{"not_riff", [](auto& b) { b[0] = 'X'; }, "not a RIFF WAVE file"},
        BrokenCase{"float_format", [](auto& b) { b[20] = 3; }, "only PCM"},
        BrokenCase{"24_bit", [](auto& b) { b[34] = 24; b[32] = 3; }, "24 bits per sample"},
        BrokenCase{"three_channels", [](auto& b) { b[22] = 3; b[32] = 6; }, "3 channels"},
        BrokenCase{"zero_rate", [](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }, "bad sample rate"},
        BrokenCase{"bad_block", [](auto& b) { b[32] = 4; }, "inconsistent block size"},
        BrokenCase{"cut_in_data", [](auto& b) { b.resize(b.size() - 100); }, "truncated data"},
        BrokenCase{"no_data", [](auto& b) { b.resize(36); }, "no data chunk"},
        BrokenCase{"empty_data", [](auto& b) { b.resize(44); b[40] = b[41] = b[42] = b[43] = 0; }, "no audio data"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ClipLoad, MissingFileIsRefusedWithItsName) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("/nonexistent/dir/boom.wav"), nullptr);
    // Counts only errors that contain the path, so a message without the file name does not
    // satisfy it.
    EXPECT_EQ(log.Count(LogLevel::Error, "/nonexistent/dir/boom.wav"), 1);
}

TEST(ClipCache, LoadsOncePerPathAndReportsAFailureOnce) {
    TempDir dir;
    auto good = dir.Write("good.wav", SineWav({}));
    auto bytes = SineWav({});
    // 30 bytes end inside the format chunk, so the file exists but cannot be loaded.
    bytes.resize(30);
    auto bad = dir.Write("bad.wav", bytes);
    AudioClip::ClearCache();
    LogCapture log;
    auto a = AudioClip::Get(good.string());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(AudioClip::Get(good.string()), a);
    EXPECT_EQ(AudioClip::Get(bad.string()), nullptr);
    EXPECT_EQ(AudioClip::Get(bad.string()), nullptr);
    // Two failed calls leave one error: the cache remembers the failure too, so a sound that is
    // asked for often does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    AudioClip::ClearCache();
    // `a` still holds the old clip, so its memory cannot be reused and a different address proves
    // a real reload.
    auto b = AudioClip::Get(good.string());
    EXPECT_NE(b, a);  // reloaded after clearing
}

TEST(ClipCreate, MakesSixteenBitClipsAndRefusesBadShapes) {
    auto clip = AudioClip::Create("made", std::vector<int16_t>(2000, 100), 2, 1000);
    ASSERT_NE(clip, nullptr);
    // 2000 values on two channels are 1000 frames, which last 1 s at 1000 Hz.
    EXPECT_EQ(clip->samples(), 1000);
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    LogCapture log;
    // Three values cannot be split evenly over two channels. The next two calls have no samples at
    // all and a rate of 0, by which the length could not be computed.
    EXPECT_EQ(AudioClip::Create("odd", std::vector<int16_t>(3, 0), 2, 1000), nullptr);
    EXPECT_EQ(AudioClip::Create("none", {}, 1, 1000), nullptr);
    EXPECT_EQ(AudioClip::Create("rate", std::vector<int16_t>(4, 0), 1, 0), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
