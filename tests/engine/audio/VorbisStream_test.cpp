// Ogg Vorbis clips: the decoder against tones of known shape, the streamed clip, broken files, and
// playback from the stream queue on both backends.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "AudioTestKit.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/OpenAlVoice.hpp"
#include "engine/audio/VorbisStream.hpp"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;
using engine::VorbisStream;
using namespace audiotest;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VORNEL_SOURCE_DIR) / "tests/engine/audio/fixtures";

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// hz has room for two channels; a mono tone leaves the second at 0, and it is not read.
struct Tone {
    const char* file;
    int channels;
    int rate;
    double hz[2];  // per channel
};
// Made by fixtures/make_tones.sh: 11025 frames of half-scale sines.
const Tone kTones[] = {{"tone_mono.ogg", 1, 22050, {440, 0}}, {"tone_stereo.ogg", 2, 44100, {440, 660}}};
// Half a second at 22050 Hz, a quarter at 44100 Hz.
constexpr int kToneFrames = 11025;

// Reads up to frames frames in pieces of at most chunk, and stops early when a read returns 0.
// Counts are in frames while the buffer holds interleaved samples, hence the factors of
// channels(). The result is cut to what was read, so its size tells the caller about a short
// stream.
std::vector<int16_t> DecodeAll(VorbisStream& s, int chunk, int frames, bool loop) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * s.channels());
    int done = 0;
    while (done < frames) {
        const int got = s.Read(out.data() + static_cast<size_t>(done) * s.channels(), std::min(chunk, frames - done), loop);
        if (got == 0) break;
        done += got;
    }
    out.resize(static_cast<size_t>(done) * s.channels());
    return out;
}

TEST(VorbisStream, DecodesTheLengthFormatAndSamplesOfKnownTones) {
    for (const auto& t : kTones) {
        SCOPED_TRACE(t.file);
        const auto bytes = ReadBytes(kFixtures / t.file);
        std::string err;
        auto s = VorbisStream::Open(bytes, err);
        ASSERT_NE(s, nullptr) << err;
        EXPECT_EQ(s->channels(), t.channels);
        EXPECT_EQ(s->frequency(), t.rate);
        EXPECT_EQ(s->frames(), kToneFrames);
        // Asks for 500 frames more than there are, so a stream that ran on past its end would show
        // in the size.
        const auto pcm = DecodeAll(*s, 1000, kToneFrames + 500, false);
        ASSERT_EQ(pcm.size(), static_cast<size_t>(kToneFrames) * t.channels) << "nothing past the end";
        EXPECT_FALSE(s->failed());
        // Lossy, so close rather than equal: the error is far below the tone on every channel.
        for (int c = 0; c < t.channels; ++c) {
            // Sums the energy of the error and of the ideal tone; their ratio below -30 dB means
            // the error has less than a thousandth of the tone's energy.
            double err2 = 0, sig2 = 0;
            for (int i = 0; i < kToneFrames; ++i) {
                const double want = 0.5 * 32767 * std::sin(2 * std::numbers::pi * t.hz[c] * i / t.rate);
                // Samples are interleaved: in stereo, channel 1 of frame 2 is at index 5.
                const double got = pcm[static_cast<size_t>(i) * t.channels + c];
                err2 += (got - want) * (got - want);
                sig2 += want * want;
            }
            EXPECT_LT(10 * std::log10(err2 / sig2), -30.0) << "channel " << c;
        }
    }
}

TEST(VorbisStream, LoopingRunsOnFromTheStartAndSeekingLandsOnTheFrame) {
    const auto bytes = ReadBytes(kFixtures / "tone_mono.ogg");
    std::string err;
    auto s = VorbisStream::Open(bytes, err);
    ASSERT_NE(s, nullptr) << err;
    // The reference for the rest of the test: looped and sought reads must match it sample for
    // sample.
    const auto once = DecodeAll(*s, 4096, kToneFrames, false);
    ASSERT_EQ(once.size(), static_cast<size_t>(kToneFrames));

    ASSERT_TRUE(s->Seek(0));
    // Two full passes and 300 frames, 22350 in all, so the loop point is crossed twice and the
    // position ends at 300.
    const auto looped = DecodeAll(*s, 4096, 2 * kToneFrames + 300, true);
    ASSERT_EQ(looped.size(), static_cast<size_t>(2 * kToneFrames + 300)) << "no short read at the loop";
    for (int i = 0; i < 2 * kToneFrames + 300; ++i)
        ASSERT_EQ(looped[static_cast<size_t>(i)], once[static_cast<size_t>(i % kToneFrames)]) << "frame " << i;
    EXPECT_EQ(s->position(), 300);

    // From the second frame to the last place where ten frames still fit, 11015. The stream stands
    // elsewhere before each seek, so a seek that lands even one frame off shows in the samples.
    for (int at : {1, 4000, 6001, kToneFrames - 10}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(s->Seek(at));
        EXPECT_EQ(s->position(), at);
        const auto part = DecodeAll(*s, 64, 10, false);
        ASSERT_EQ(part.size(), 10u);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(part[static_cast<size_t>(i)], once[static_cast<size_t>(at + i)]);
    }
}

TEST(VorbisStream, AnOggFileLoadsAsAStreamedClip) {
    for (const auto& t : kTones) {
        SCOPED_TRACE(t.file);
        // Get may otherwise return a clip kept from an earlier test instead of opening the file.
        AudioClip::ClearCache();
        auto clip = AudioClip::Get((kFixtures / t.file).string());
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->streamed());
        EXPECT_EQ(clip->samples(), kToneFrames);
        EXPECT_EQ(clip->channels(), t.channels);
        EXPECT_EQ(clip->frequency(), t.rate);
        // 11025 frames last 0.5 s for the mono tone and 0.25 s for the stereo one.
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(kToneFrames) / t.rate);
        EXPECT_TRUE(clip->data().empty()) << "not decoded whole";
        EXPECT_EQ(clip->buffer(), 0u);
        EXPECT_NE(clip->OpenStream(), nullptr);
    }
    AudioClip::ClearCache();
}

// A missing or broken file: one error line naming it, no clip, no crash; the sound is silence.
TEST(VorbisStream, BrokenOggFilesGiveOneErrorLineAndNoClip) {
    const auto good = ReadBytes(kFixtures / "tone_mono.ogg");
    ASSERT_GT(good.size(), 400u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // False leaves the file unwritten, and the test loads a path that does not exist.
        bool write = true;
    };
    // A copy of the good file with count bytes from from on set to value; a range that passes the
    // end is clipped.
    auto with = [&](size_t from, size_t count, uint8_t value) {
        auto b = good;
        for (size_t i = from; i < from + count && i < b.size(); ++i) b[i] = value;
        return b;
    };
    // The offsets follow the Ogg layout. The first page has a 27-byte header and a one-entry
    // segment table, so the 30-byte identification packet starts at byte 28; byte 4 of a page is
    // its structure version.
    std::vector<Case> cases{
        {"missing", {}, false},
        {"only the magic", {'O', 'g', 'g', 'S'}},
        {"cut inside the headers", std::vector<uint8_t>(good.begin(), good.begin() + 120)},
        {"identification header zeroed", with(28, 30, 0)},
        {"page structure broken", with(4, 1, 7)},
        {"setup header overwritten", with(good.size() / 4, 600, 0xA5)},
        // The fixture's audio is its last page, from byte 3707 on.
        {"audio packets overwritten", with(3800, 400, 0xA5)},
        {"audio page cut short", std::vector<uint8_t>(good.begin(), good.begin() + 4300)},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = c.write ? dir.Write("bad.ogg", c.bytes) : dir.path() / "absent.ogg";
        // A new capture for each case, so the count of one covers this load alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
    }
    // Lengths in the comment header (from byte 100) that the file cannot hold; the decoder would write
    // outside its strings or walk a list it never got.
    auto with32 = [&](size_t at, uint32_t v) {
        // Writes v low byte first over four bytes; if they do not fit, the copy comes back
        // unchanged.
        auto b = good;
        if (at + 4 > b.size()) return b;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    // The comment packet opens with a type byte and "vorbis", seven bytes, so the vendor length is
    // at 107 and its text at 111. The number of comments follows the text, at 111 + vendor.
    const uint32_t vendor = static_cast<uint32_t>(good[107] | good[108] << 8 | good[109] << 16 | good[110] << 24);
    // First a vendor length of 4294967295, then a count of 1073741824 comments.
    for (const auto& bytes : {with32(107, 0xFFFFFFFFu), with32(111 + vendor, 0x40000000u)}) {
        const auto path = dir.Write("comments.ogg", bytes);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        // Matches the message rather than the path, so a load that failed for some other reason
        // would not pass.
        EXPECT_EQ(log.Count(LogLevel::Error, "bad comment header"), 1);
    }
}

// The fixture with its last page claiming twice the frames it holds (the page's checksum made anew):
// the data breaks off half way, which only playing finds out.
std::vector<uint8_t> ClaimsTwiceItsLength() {
    auto b = ReadBytes(kFixtures / "tone_mono.ogg");
    constexpr size_t kLastPage = 3707;
    // The granule position of the last page states the stream's total frames; it is 8 bytes, low
    // byte first, at offset 6 of the page. Here it becomes 22050 instead of 11025.
    const uint64_t granule = 2 * kToneFrames;
    for (int i = 0; i < 8; ++i) b[kLastPage + 6 + i] = static_cast<uint8_t>(granule >> (8 * i));
    // Ogg computes the checksum with its own field, at offset 22, set to zero, so this must come
    // before the loop below.
    for (int i = 0; i < 4; ++i) b[kLastPage + 22 + i] = 0;
    uint32_t crc = 0;
    // Ogg's CRC-32 takes the top bit first, starts at zero and has no final inversion, unlike the
    // common zlib one. It covers one page, and as this is the last page it runs to the end of the
    // file.
    for (size_t i = kLastPage; i < b.size(); ++i) {
        crc ^= static_cast<uint32_t>(b[i]) << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) b[kLastPage + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return b;
}

TEST(VorbisStream, DataThatBreaksOffEndsTheReadsAndIsMarked) {
    const auto bytes = ClaimsTwiceItsLength();
    std::string err;
    auto s = VorbisStream::Open(bytes, err);
    ASSERT_NE(s, nullptr) << err;
    // Opening goes by the length the file states, so the damage does not show yet.
    EXPECT_EQ(s->frames(), 2 * kToneFrames);
    // Looping is on to show that a break in the data is not taken for the end and wrapped to the
    // start.
    const auto pcm = DecodeAll(*s, 4096, 2 * kToneFrames, true);
    EXPECT_TRUE(s->failed());
    EXPECT_LT(pcm.size(), static_cast<size_t>(2 * kToneFrames));
    // Nearly all the real audio must still come out; the bound allows 2048 frames to be lost at
    // the break, so at least 8977 are read.
    EXPECT_GE(pcm.size(), static_cast<size_t>(kToneFrames) - 2048);
    std::vector<int16_t> more(4096);
    EXPECT_EQ(s->Read(more.data(), 4096, true), 0) << "no second try at the broken data";
}

// Playback from the stream on either backend, at the same clocks.
class Streams : public AudioScene, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The parameter is true for the silent backend. Boot is called here in place of the base
        // SetUp, which would always choose the silent one.
        Boot(GetParam());
        // Init can end up silent though OpenAL was asked for; the test is then skipped, since it
        // would only repeat the silent run. TearDown still runs, with clip empty.
        if (!GetParam() && AudioDevice::Get().silent()) GTEST_SKIP() << "OpenAL opened no device";
        AudioClip::ClearCache();
        clip = AudioClip::Get((kFixtures / "tone_mono.ogg").string());
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override {
        // The clip and the cache's reference are let go before the base class sets up the device
        // again.
        clip.reset();
        AudioClip::ClearCache();
        AudioScene::TearDown();
    }
    // A frame, and on the device the real time it takes, so the device keeps up with the clock.
    void Step() {
        Frames(1);
        if (!GetParam()) usleep(1000000 / 60);
    }
    std::shared_ptr<AudioClip> clip;
};

// Names the runs by backend; gtest accepts only letters, digits and underscores here.
std::string StreamBackend(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Silent" : "OpenAl"; }

TEST_P(Streams, AStreamThatDoesNotLoopEndsAfterItsLength) {
    auto* s = scene->CreateGameObject("music")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->Play();
    // Only the OpenAL backend has a source to ask about its buffers.
    if (!GetParam()) {
        ALint type = 0;
        alGetSourcei(s->voice(), AL_SOURCE_TYPE, &type);
        EXPECT_EQ(type, AL_STREAMING) << "queued buffers, not one buffer of the whole clip";
        ALint queued = 0;
        alGetSourcei(s->voice(), AL_BUFFERS_QUEUED, &queued);
        EXPECT_GE(queued, 1);
        EXPECT_LE(queued, engine::OpenAlVoice::kStreamBuffers);
    }
    int frames = 0;
    double last = 0;
    // The cap turns a stream that never ends into a failed check instead of a hang.
    while (s->isPlaying() && frames < 200) {
        Step();
        ++frames;
        // Asked again after the step, because the time goes back to 0 once the clip has ended and
        // would look like a step backwards.
        if (s->isPlaying()) {
            EXPECT_GE(s->time() + 1e-9, last) << "frame " << frames;
            last = s->time();
        }
    }
    EXPECT_FALSE(s->isPlaying());
    // 0.5 s is 30 frames of 1/60 s: exactly on the silent clock, roughly on the device's own thread.
    EXPECT_GE(frames, GetParam() ? 30 : 20);
    EXPECT_LE(frames, GetParam() ? 30 : 60);
    // The time must really have advanced well into the 0.5 s clip, not stayed near zero until the
    // end.
    EXPECT_GT(last, 0.3);
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
}

TEST_P(Streams, ALoopingStreamPlaysOnPastItsEndAndItsTimeWraps) {
    auto* s = scene->CreateGameObject("music")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetLoop(true);
    s->Play();
    int wraps = 0;
    double last = 0;
    for (int i = 0; i < 75; ++i) {  // 1.25 s: two and a half times through the clip
        Step();
        ASSERT_TRUE(s->isPlaying()) << "frame " << i;
        const double t = s->time();
        EXPECT_GE(t, 0.0);
        EXPECT_LT(t, clip->length());
        // A drop of more than 0.1 s counts as a wrap, as from 0.48 to 0.01; a smaller step back
        // does not.
        if (t + 0.1 < last) ++wraps;
        last = t;
    }
    // 1.25 s over a 0.5 s clip should wrap twice; one either way is allowed for the device's own
    // timing.
    EXPECT_GE(wraps, 1);
    EXPECT_LE(wraps, 3);
    // Looping off while it plays: it plays to the end and stops there.
    s->SetLoop(false);
    int frames = 0;
    while (s->isPlaying() && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(s->isPlaying());
    // At most one pass of 30 frames is left when looping is turned off; the rest is slack for the
    // device.
    EXPECT_LE(frames, 60);
}

TEST_P(Streams, PauseAndSetTimeKeepThePlaceInTheStream) {
    auto* s = scene->CreateGameObject("music")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->Play();
    // Set while playing, so the stream has to move to the new place and go on from there. The
    // tolerance of 0.02 s is a little over one frame.
    s->SetTime(0.3);
    EXPECT_NEAR(s->time(), 0.3, 0.02);
    s->Pause();
    const double at = s->time();
    // Twenty frames are a third of a second, longer than the 0.2 s left in the clip, so a stream
    // that ran on while paused would have reached its end.
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), at, 0.02) << "a paused stream keeps its place";
    s->UnPause();
    int frames = 0;
    while (s->isPlaying() && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(s->isPlaying());
    // 0.2 s is 12 frames; the bound leaves room for the device to lag.
    EXPECT_LE(frames, 30) << "about 0.2 s were left";
}

TEST_P(Streams, AStreamWhoseDataBreaksOffLogsOnceAndFallsSilent) {
    TempDir dir;
    const auto path = dir.Write("short.ogg", ClaimsTwiceItsLength());
    auto broken = AudioClip::Load(path);
    // The clip loads, since its headers are sound and only decoding meets the break.
    ASSERT_NE(broken, nullptr);
    auto* s = scene->CreateGameObject("music")->AddComponent<AudioSource>();
    s->SetClip(broken);
    // With looping on, the stream can only end because of the damage.
    s->SetLoop(true);
    LogCapture log;
    s->Play();
    int frames = 0;
    while (s->isPlaying() && frames < 150) {
        Step();
        ++frames;
    }
    if (GetParam()) {
        // The silent clock never decodes: it keeps the time the file states.
        EXPECT_TRUE(s->isPlaying());
        return;
    }
    EXPECT_FALSE(s->isPlaying()) << "the broken loop ends instead of repeating its start";
    // The file states 1 s but holds about half of it, so the sound should end after some 30
    // frames.
    EXPECT_LE(frames, 60);
    // One warning for the whole playback, not one for each further attempt to fill a buffer.
    EXPECT_EQ(log.Count(LogLevel::Warning, "is damaged"), 1);
}

// True runs each test on the silent clock, false on OpenAL.
INSTANTIATE_TEST_SUITE_P(Backends, Streams, ::testing::Values(true, false), StreamBackend);

}  // namespace
