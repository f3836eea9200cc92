#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioVoice.hpp"
#include "engine/audio/SilentVoice.hpp"
#include "engine/audio/VorbisStream.hpp"

namespace engine {

// A voice on one OpenAL source, with its EFX low-pass filter and a reverb in an auxiliary effect slot.
// A sound the device refuses (its clip has no buffer, the play call fails) keeps time on a silent clock.
// A streamed clip plays from a queue of kStreamBuffers buffers of kStreamBufferSeconds each, decoded
// by the voice's own stream and refilled in Update (the frame's audio update; no thread), looping in
// the decoder so the loop point has no gap.
class OpenAlVoice final : public AudioVoice {
public:
    static constexpr int kStreamBuffers = 4;
    static constexpr double kStreamBufferSeconds = 0.25;

    // Null when OpenAL has no source left to give.
    static std::unique_ptr<OpenAlVoice> Create();
    ~OpenAlVoice() override;
    OpenAlVoice(const OpenAlVoice&) = delete;
    OpenAlVoice& operator=(const OpenAlVoice&) = delete;

    // Made for the live device; a closing device hands its sources new voices first.
    bool current() const override { return true; }
    unsigned int handle() const override { return source_; }

    void SetClip(AudioClip* clip) override;
    void SetGain(float gain) override;
    void SetPitch(float pitch) override;
    void SetLoop(bool loop) override;
    void SetPlacement(const Placement& placement) override;
    void SetPosition(const glm::vec3& position) override;
    void SetLowPass(const std::optional<LowPass>& lowPass) override;
    void SetReverb(const std::optional<EFXEAXREVERBPROPERTIES>& reverb) override;
    const std::optional<LowPass>& lowPass() const override { return lowPass_; }
    const std::optional<EFXEAXREVERBPROPERTIES>& reverb() const override { return reverb_; }

    void Play(double from) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    void Hold(bool held) override;
    void Update(double unscaledDelta) override;
    bool active() const override;
    double position() const override;
    void Seek(double seconds) override;

private:
    explicit OpenAlVoice(unsigned int source) : source_(source) {}
    void AttachClip();
    int SourceState() const;
    // Pauses or resumes the source to match the pause and the listener's hold.
    void ApplyRunState();

    // Streaming: (re)starts the queue at a frame of the clip; false when nothing can be queued.
    bool StartStream(int64_t frame);
    // Takes back the played buffers and queues what the stream decodes next.
    void Refill();
    // Decodes into a buffer and queues it; false at the end of the data.
    bool QueueNext(unsigned int buffer);
    // Detaches every buffer and lets go of the decoder.
    void DropStream();

    unsigned int source_ = 0;
    unsigned int filter_ = 0;  // EFX low-pass
    unsigned int effect_ = 0;  // EFX reverb
    unsigned int slot_ = 0;    // auxiliary effect slot holding effect_
    AudioClip* clip_ = nullptr;
    const AudioClip* attached_ = nullptr;  // the clip whose buffer the source holds
    bool onDevice_ = false;                // the current sound runs on the source, not on fallback_
    bool paused_ = false;
    bool held_ = false;
    float appliedGain_ = -1.0f;
    bool spatial_ = false;
    glm::vec3 appliedPosition_{0.0f};
    std::optional<LowPass> lowPass_;
    std::optional<EFXEAXREVERBPROPERTIES> reverb_;
    SilentVoice fallback_;

    std::unique_ptr<VorbisStream> stream_;
    unsigned int streamBuffers_[kStreamBuffers] = {};
    std::vector<int64_t> queuedStarts_;  // the clip frame each queued buffer starts at, oldest first
    std::vector<int> queuedFrames_;      // and how many frames it holds
    std::vector<int16_t> scratch_;       // one buffer's samples, decoded before alBufferData
    bool streaming_ = false;             // the current sound plays from the queue
    bool streamLoop_ = false;
    bool streamReported_ = false;        // a broken stream is logged once per play
};

}  // namespace engine
