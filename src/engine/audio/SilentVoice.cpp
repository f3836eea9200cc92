/*
 * Keeps a play position from frame times alone, so a sound without a device still ends or loops on
 * schedule.
 */
#include "engine/audio/SilentVoice.hpp"

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Time.hpp"

namespace engine {

// Before the backend has been chosen a source is not yet on it: its first Play opens the device.
bool SilentVoice::current() const { return AudioDevice::initialized() && AudioDevice::Peek().silent(); }

void SilentVoice::SetClip(AudioClip* clip) {
    Stop();
    clip_ = clip;
}

void SilentVoice::Play(double from) {
    playing_ = true;
    paused_ = false;
    time_ = from;
    startFrame_ = Time::frameCount;
}

void SilentVoice::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
}

void SilentVoice::Resume() {
    paused_ = false;
    startFrame_ = Time::frameCount;
}

void SilentVoice::Update(double unscaledDelta) {
    if (!playing_ || paused_ || held_ || startFrame_ == Time::frameCount) return;
    const double len = clip_ ? clip_->length() : 0.0;
    // Pitch 2 and a delta of 0.1 add 0.2 seconds. With no clip the length is 0, so the first
    // counted frame stops the sound.
    time_ += unscaledDelta * pitch_;
    if (time_ < len - kEndEpsilon) return;
    if (loop_ && len > 0) {
        // Carries the overshoot into the next round: 1.05 in a 1-second clip becomes 0.05.
        time_ = std::fmod(time_, len);
        if (time_ > len - kEndEpsilon) time_ = 0;
    } else {
        Stop();
    }
}

}  // namespace engine
