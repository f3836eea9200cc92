#pragma once
// RBJ cookbook biquad in transposed direct form II.

namespace soundgen {

class Biquad {
public:
    void lowpass(double hz, double q, double sampleRate);
    void highpass(double hz, double q, double sampleRate);
    void bandpass(double hz, double q, double sampleRate);
    double process(double x);
private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

}  // namespace soundgen
