#pragma once
// One-pole low-pass or high-pass filter.

namespace soundgen {

class OnePole {
public:
    void lowpass(double cutoffHz, double sampleRate);
    void highpass(double cutoffHz, double sampleRate);
    double process(double x);
private:
    double a_ = 1.0, z_ = 0.0;
    bool high_ = false;
};

}  // namespace soundgen
