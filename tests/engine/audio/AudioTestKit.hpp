/*
 * Builds what the audio tests run on: PCM WAV bytes computed in memory, a scratch directory for
 * files, and a fixture that starts the audio device, the scene list and a headless app afresh for
 * each test. The byte helpers append little-endian fields, SineWav assembles them into a file
 * image, and the fixture's Clip passes such an image to the clip loader. The device, the listener
 * settings and the scene manager are shared by the whole process, so the fixture sets them before
 * it creates the app and resets them after it has destroyed it.
 */
#pragma once
// Helpers of the audio tests: WAV bytes made in code and a headless app with one empty scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

namespace audiotest {

// The defaults give half a second: 4000 frames at 8000 Hz. Use 8 or 16 for bits, since SineWav
// writes 16-bit samples for anything but 8.
struct WavFormat {
    int channels = 1;
    int bits = 16;
    int rate = 8000;
    int frames = 4000;
    double toneHz = 440.0;
};

// Low byte first, whatever the host's byte order; bits above the sixteenth are dropped.
inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Takes exactly four characters, so t must hold at least that many; the terminating null is not
// written.
inline void PutTag(std::vector<uint8_t>& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// A sine tone as a canonical PCM WAV file; extra is an optional chunk placed before the data.
inline std::vector<uint8_t> SineWav(const WavFormat& s, const std::vector<uint8_t>& extra = {}) {
    std::vector<uint8_t> pcm;
    for (int i = 0; i < s.frames; ++i) {
        // Half of full scale, the same value on every channel.
        const double v = std::sin(2.0 * std::numbers::pi * s.toneHz * i / s.rate) * 0.5;
        for (int c = 0; c < s.channels; ++c) {
            // WAV keeps 8-bit samples unsigned around 128 and 16-bit ones signed around zero, so
            // silence is 128 in one and 0 in the other.
            if (s.bits == 8)
                pcm.push_back(static_cast<uint8_t>(128 + std::lround(v * 127)));
            else
                Put16(pcm, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
        }
    }
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(s.channels));
    Put32(b, static_cast<uint32_t>(s.rate));
    // Bytes per second, then bytes per frame: the defaults give 8000 * 1 * 16 / 8 = 16000 and 2.
    Put32(b, static_cast<uint32_t>(s.rate * s.channels * s.bits / 8));
    Put16(b, static_cast<uint32_t>(s.channels * s.bits / 8));
    Put16(b, static_cast<uint32_t>(s.bits));
    // Copied as it is, so extra must bring its own tag, size and any padding.
    b.insert(b.end(), extra.begin(), extra.end());
    PutTag(b, "data");
    Put32(b, static_cast<uint32_t>(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    // The RIFF size leaves out the tag and the size field itself. It is filled in last because
    // extra can change the length: the defaults make 44 + 8000 bytes, so it holds 8036.
    const auto riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return b;
}

// A temporary directory removed with the object.
class TempDir {
public:
    TempDir() {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // objects within one process apart.
        path_ = std::filesystem::temp_directory_path() /
                ("vornel-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code a failed removal is not thrown as a filesystem error out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        auto p = path_ / name;
        // The temporary stream closes at the end of this statement, so the file is flushed before
        // its path is returned. An earlier file of the same name is replaced.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path path_;
};

// A headless app (fixed 1/60 s frames) with one empty scene, on the backend the test asks for.
class AudioScene : public ::testing::Test {
protected:
    void SetUp() override { Boot(true); }
    void Boot(bool silent) {
        // The old app goes first, while the device and scenes it ran on are still there; this lets
        // a test call Boot again.
        app.reset();
        engine::Log::SetMinimumStderrLevel(engine::LogLevel::Warning);
        engine::AudioDevice::Init(silent);
        engine::AudioListener::volume = 1.0f;
        engine::AudioListener::pause = false;
        engine::SceneManager::Reset();
        engine::SceneManager::SetBuildList({{"t", [this](engine::Scene& s) {
                                                 // build is looked up when the scene is built, not
                                                 // when it is listed. It is still empty during SetUp,
                                                 // so a test that sets it has to load the scene
                                                 // again.
                                                 if (build) build(s);
                                             }}});
        app = std::make_unique<engine::App>(engine::AppOptions{.headless = true});
        engine::SceneManager::LoadNow(0);
        scene = engine::SceneManager::GetActiveScene();
    }
    void TearDown() override {
        app.reset();
        engine::SceneManager::Reset();
        engine::AudioListener::volume = 1.0f;
        engine::AudioListener::pause = false;
        // Leaves the silent backend behind, whichever one the test used.
        engine::AudioDevice::Init(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    // Rounds to whole frames: 0.5 s at 8000 Hz is 4000 frames.
    std::shared_ptr<engine::AudioClip> Clip(double seconds, int rate = 8000) {
        return engine::AudioClip::LoadFromMemory(
            "tone", SineWav({.rate = rate, .frames = static_cast<int>(std::lround(seconds * rate))}));
    }

    std::function<void(engine::Scene&)> build;
    std::unique_ptr<engine::App> app;
    // Not owned; Boot points it at the newly loaded scene.
    engine::Scene* scene = nullptr;
};

}  // namespace audiotest
