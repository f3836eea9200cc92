#pragma once
#include "engine/audio/AudioVoice.hpp"

namespace engine {

// The voice with no device behind it: the same state and clock a device would keep. The position
// advances by the unscaled frame time times the pitch in every frame after the one that started it, so
// a clip plays for length / pitch seconds of real time (exactly, headless).
class SilentVoice final : public AudioVoice {
public:
    bool current() const override;

    void SetClip(AudioClip* clip) override;
    void SetGain(float gain) override { gain_ = gain; }
    void SetPitch(float pitch) override { pitch_ = pitch; }
    void SetLoop(bool loop) override { loop_ = loop; }
    void SetPlacement(const Placement& placement) override { placement_ = placement; }
    void SetPosition(const glm::vec3& position) override { placement_.position = position; }
    void SetLowPass(const std::optional<LowPass>& lowPass) override { lowPass_ = lowPass; }
    void SetReverb(const std::optional<EFXEAXREVERBPROPERTIES>& reverb) override { reverb_ = reverb; }
    const std::optional<LowPass>& lowPass() const override { return lowPass_; }
    const std::optional<EFXEAXREVERBPROPERTIES>& reverb() const override { return reverb_; }

    void Play(double from) override;
    void Stop() override;
    void Pause() override { paused_ = true; }
    void Resume() override;
    void Hold(bool held) override { held_ = held; }
    void Update(double unscaledDelta) override;
    bool active() const override { return playing_; }
    double position() const override { return time_; }
    void Seek(double seconds) override { time_ = seconds; }

private:
    AudioClip* clip_ = nullptr;
    float gain_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    Placement placement_{false, 1.0f, 500.0f, glm::vec3(0.0f)};
    std::optional<LowPass> lowPass_;
    std::optional<EFXEAXREVERBPROPERTIES> reverb_;

    bool playing_ = false;
    bool paused_ = false;
    bool held_ = false;
    double time_ = 0;
    long long startFrame_ = -1;  // the frame that started the sound does not advance it
};

}  // namespace engine
