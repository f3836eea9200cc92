/*
 * Adds single notes, drum hits and sweeps into a buffer the caller owns. Each function turns its
 * times into a sample span clipped to the buffer, computes the sound from time since the span
 * began, and adds to what is already there, so calls may overlap freely. Most tuned instruments
 * are just a table of partials handed to addAdditive; the electric piano, pad, brass, percussion
 * and sweeps run their own loops. Phases and filter states live only within one call. Noise
 * functions draw from the caller's Rng once per rendered sample, so the length of one hit affects
 * the noise of the next.
 */
#include "Instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

// Rounds to the nearest sample and treats negative times as 0: 0.0003 s at 44100 is 13.23, so
// index 13.
std::size_t toIndex(double seconds, int sr) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * sr + 0.5);
}

// Sample span [begin, end) of a sound starting at `start` lasting `seconds`, clipped to the buffer.
struct Span {
    std::size_t begin, end;
};
// A sound starting past the end, or one of negative duration, yields begin == end, so the loops of
// the callers simply do not run.
Span spanOf(const Buffer& buf, int sr, double start, double seconds) {
    const std::size_t b = std::min(buf.size(), toIndex(start, sr));
    const std::size_t e = std::min(buf.size(), toIndex(start + seconds, sr));
    return {b, std::max(b, e)};
}

// Gain of 1 until note-off, then a smooth fall over `release`. A negative length means no
// note-off, and a release of 0 cuts at once without dividing by zero. The callers pass smoothStep
// values outside 0..1, so they depend on it holding still at both ends.
double releaseGain(double t, double length, double release) {
    if (length < 0.0 || t <= length) return 1.0;
    return release > 0.0 ? 1.0 - smoothStep((t - length) / release) : 0.0;
}

}  // namespace

void addAdditive(Buffer& buf, int sr, const Note& n, std::span<const Partial> partials, double attack,
                 double release, double vibratoDepth, double vibratoHz, double tremoloDepth, double tremoloHz) {
    double maxTau = 0.0;
    for (const auto& p : partials) maxTau = std::max(maxTau, p.tau);
    // The slowest partial sets the ring time, and a note length can only shorten it. A bass note
    // with a tau of 1.4 would ring for 12.9 s, but with a length of 0.55 and a release of 0.08 it
    // stops after 0.63 s.
    double seconds = attack + 9.2 * maxTau;  // about -80 dB
    if (n.length >= 0.0) seconds = std::min(seconds, n.length + release);
    const Span s = spanOf(buf, sr, n.start, seconds);
    // Partials above this limit (19845 Hz at 44100) are left silent, as they would otherwise fold
    // back as false lower tones.
    const double nyquistGuard = 0.45 * sr;

    std::vector<double> phase(partials.size(), 0.0);
    for (std::size_t k = 0; k < partials.size(); ++k) phase[k] = 0.61 * double(k);  // spread to avoid a spike
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        // Vibrato fades in after a quarter second so short notes stay in tune.
        const double vib = vibratoDepth > 0.0
            ? vibratoDepth * smoothStep((t - 0.15) / 0.3) * std::sin(kTwoPi * vibratoHz * t) : 0.0;
        // The gain swings between 1 and 1 - tremoloDepth, and starts at 1 so the attack keeps its
        // full level.
        const double trem = 1.0 - tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * tremoloHz * t));
        const double rel = releaseGain(t, n.length, release);
        const double atk = attack > 0.0 ? smoothStep(t / attack) : 1.0;
        double y = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const auto& p = partials[k];
            const double f = n.freq * p.ratio * (1.0 + vib);
            // The decay clock starts when the attack ends, so a slow attack does not eat into the
            // peak.
            if (f < nyquistGuard) y += p.amp * std::exp(-std::max(0.0, t - attack) / p.tau) * std::sin(phase[k]);
            // The phase advances even while a partial is muted, so one that vibrato carries across
            // the limit comes back without a jump. Summing it also keeps the wave continuous while
            // f changes.
            phase[k] += kTwoPi * f / sr;
            // One subtraction is enough for an audible partial, since its step is below 0.9 pi.
            if (phase[k] > kTwoPi) phase[k] -= kTwoPi;
        }
        buf[i] += static_cast<float>(y * atk * rel * trem * n.velocity);
    }
}

void addBell(Buffer& buf, int sr, const Note& n) {
    // Higher notes ring shorter, as real bars do.
    const double k = std::pow(440.0 / n.freq, 0.35);
    // k is 1 at 440 Hz. An octave higher it is 0.5^0.35, about 0.78, so the fundamental's decay
    // drops from 0.55 s to about 0.43 s.
    const std::array<Partial, 4> p{{{1.0, 1.0, 0.55 * k}, {2.0, 0.32, 0.22 * k}, {3.0, 0.12, 0.10 * k},
                                    {4.0, 0.05, 0.06 * k}}};
    addAdditive(buf, sr, n, p, 0.003, 0.08);
}

void addChime(Buffer& buf, int sr, const Note& n) {
    const double k = std::pow(660.0 / n.freq, 0.3);
    // The ratios drift away from whole numbers as they rise, and this gives the shimmer. The decay
    // scaling works as in addBell but is centred on 660 Hz.
    const std::array<Partial, 5> p{{{1.0, 1.0, 0.7 * k}, {2.003, 0.42, 0.35 * k}, {3.01, 0.2, 0.18 * k},
                                    {4.2, 0.09, 0.09 * k}, {5.43, 0.05, 0.05 * k}}};
    addAdditive(buf, sr, n, p, 0.002, 0.1);
}

void addMarimba(Buffer& buf, int sr, const Note& n) {
    const double k = std::pow(440.0 / n.freq, 0.4);
    const std::array<Partial, 3> p{{{1.0, 1.0, 0.32 * k}, {3.93, 0.28, 0.05 * k}, {9.7, 0.06, 0.012 * k}}};
    addAdditive(buf, sr, n, p, 0.002, 0.05);
}

void addVibes(Buffer& buf, int sr, const Note& n) {
    const double k = std::pow(440.0 / n.freq, 0.3);
    const std::array<Partial, 3> p{{{1.0, 1.0, 1.1 * k}, {4.0, 0.22, 0.25 * k}, {10.0, 0.04, 0.05 * k}}};
    // The two zeros switch vibrato off. The tremolo dips to a gain of 0.65, 4.8 times a second.
    addAdditive(buf, sr, n, p, 0.004, 0.25, 0.0, 0.0, 0.35, 4.8);
}

void addPluck(Buffer& buf, int sr, const Note& n) {
    // Harmonics weighted by a pick position near the bridge; upper ones die first.
    std::array<Partial, 10> p{};
    const double pick = 0.22;
    const double base = 0.9 * std::pow(220.0 / n.freq, 0.3);
    for (int h = 1; h <= 10; ++h) {
        // A string plucked at a fraction of its length lacks harmonics with a node there. At 0.22
        // the ninth is nearly gone, since 9 * 0.22 = 1.98 is close to a whole number.
        const double amp = std::fabs(std::sin(kPi * h * pick)) / std::pow(h, 1.3);
        // The decay shortens with the square of the harmonic's distance from the first: the second
        // lasts base / 1.45, the tenth only base / 37.45.
        p[h - 1] = {double(h), amp, base / (1.0 + 0.45 * (h - 1) * (h - 1))};
    }
    addAdditive(buf, sr, n, p, 0.002, 0.08);
}

void addEPiano(Buffer& buf, int sr, const Note& n) {
    const double tau = 1.5 * std::pow(262.0 / n.freq, 0.35);
    const double release = 0.12;
    double seconds = 0.004 + 8.0 * tau;
    if (n.length >= 0.0) seconds = std::min(seconds, n.length + release);
    const Span s = spanOf(buf, sr, n.start, seconds);
    // The tine sits at seven times the note, so at 44100 it is dropped for notes from 2835 Hz
    // upwards.
    const bool tine = n.freq * 7.0 < 0.45 * sr;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        const double env = attackDecay(t, 0.004, tau) * releaseGain(t, n.length, release);
        // The modulation index sets the brightness. At velocity 0.5 it starts at 1.15 and settles
        // at 0.25, so harder notes begin brighter and all of them mellow as they ring.
        const double index = (0.35 + 1.1 * n.velocity) * std::exp(-t / 0.45) + 0.25;
        const double w = kTwoPi * n.freq * t;
        // Carrier and modulator share one frequency, so the sidebands fall on harmonics of the
        // note.
        double y = std::sin(w + index * std::sin(w));
        if (tine) y += 0.12 * n.velocity * std::exp(-t / 0.025) * std::sin(7.0 * w);
        buf[i] += static_cast<float>(y * env * n.velocity);
    }
}

void addPad(Buffer& buf, int sr, const Note& n, double attack, double release, double brightness) {
    // A pad does not decay by itself, so a negative length cannot mean ringing out; it counts as 0
    // and leaves only the release. `attack` must be above 0 because it divides below.
    const double seconds = std::max(0.0, n.length) + release;
    const Span s = spanOf(buf, sr, n.start, seconds);
    static const double kDetune[] = {-0.0045, 0.0, 0.0052};  // about +-8 cents
    const int harmonics = 7;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        const double env = smoothStep(t / attack) * releaseGain(t, std::max(0.0, n.length), release);
        const double swell = 1.0 + 0.08 * std::sin(kTwoPi * 0.23 * t);
        double y = 0.0;
        for (int v = 0; v < 3; ++v) {
            const double f = n.freq * (1.0 + kDetune[v]);
            for (int h = 1; h <= harmonics; ++h) {
                // Harmonics rise in order, so once one is too high the rest are too and the loop
                // can stop.
                if (f * h >= 0.45 * sr) break;
                // At a brightness of 0.42 the first three harmonics weigh 1, 0.21 and 0.059.
                const double amp = std::pow(brightness, h - 1) / h;
                // The fixed offsets give voices and harmonics different starting phases, so their
                // peaks do not all line up at the start.
                y += amp * std::sin(kTwoPi * f * h * t + 1.3 * v + 0.7 * h);
            }
        }
        buf[i] += static_cast<float>(y * env * swell * n.velocity / 3.0);
    }
}

void addLead(Buffer& buf, int sr, const Note& n) {
    const std::array<Partial, 3> p{{{1.0, 1.0, 30.0}, {2.0, 0.14, 30.0}, {3.0, 0.05, 30.0}}};
    Note held = n;
    // With a tau of 30 a note without length would run for about 276 s, so it gets half a second
    // instead.
    if (held.length < 0.0) held.length = 0.5;
    // The vibrato is 0.4 percent, about 7 cents each way. In addAdditive it starts at 0.15 s and
    // is full at 0.45 s, so quick notes stay plain.
    addAdditive(buf, sr, held, p, 0.035, 0.15, 0.004, 5.2);
}

void addBass(Buffer& buf, int sr, const Note& n) {
    const std::array<Partial, 3> p{{{1.0, 1.0, 1.4}, {2.0, 0.32, 0.5}, {3.0, 0.1, 0.25}}};
    addAdditive(buf, sr, n, p, 0.012, 0.08);
}

void addBrass(Buffer& buf, int sr, const Note& n) {
    // Brightness opens with the attack, like a player leaning into the note.
    const double release = 0.18;
    // Very short notes, and those without a length, are held for 0.05 s so the attack can finish.
    // The envelope below must use the same minimum.
    const double seconds = std::max(0.05, n.length) + release;
    const Span s = spanOf(buf, sr, n.start, seconds);
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        const double env = smoothStep(t / 0.03) * releaseGain(t, std::max(0.05, n.length), release);
        // Brightness doubles from 0.35 to 0.70 in 80 ms. The fourth harmonic carries its cube, so
        // it grows eightfold while the fundamental is unchanged.
        const double bright = 0.35 + 0.35 * smoothStep(t / 0.08);
        double y = 0.0;
        for (int h = 1; h <= 8; ++h) {
            if (n.freq * h >= 0.45 * sr) break;
            y += std::pow(bright, h - 1) / h * std::sin(kTwoPi * n.freq * h * t + 0.4 * h);
        }
        buf[i] += static_cast<float>(y * env * n.velocity);
    }
}

void addKick(Buffer& buf, int sr, double start, double velocity) {
    const Span s = spanOf(buf, sr, start, 0.45);
    double phase = 0.0;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        // The pitch drops from 123 Hz towards 48 Hz and is near 76 Hz after 35 ms. Since it moves,
        // the phase is summed rather than computed from t.
        const double f = 48.0 + 75.0 * std::exp(-t / 0.035);
        phase += kTwoPi * f / sr;
        // The second factor reaches zero at 0.45 s, exactly where the span ends, so the hit does
        // not stop with a click.
        const double env = attackDecay(t, 0.002, 0.16) * (1.0 - smoothStep((t - 0.35) / 0.1));
        buf[i] += static_cast<float>(std::sin(phase) * env * velocity);
    }
}

void addSnare(Buffer& buf, int sr, double start, double velocity, Rng& rng) {
    const Span s = spanOf(buf, sr, start, 0.3);
    Biquad band;
    band.bandpass(1800.0, 0.8, sr);
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        const double noise = band.process(rng.bipolar()) * attackDecay(t, 0.001, 0.055);
        const double body = std::sin(kTwoPi * 190.0 * t) * attackDecay(t, 0.001, 0.03);
        const double tail = 1.0 - smoothStep((t - 0.22) / 0.08);
        buf[i] += static_cast<float>((1.3 * noise + 0.5 * body) * tail * velocity);
    }
}

void addHat(Buffer& buf, int sr, double start, double velocity, double decay, Rng& rng) {
    // A decay of 0.022 gives a hit of 0.176 s and one of 0.06 gives 0.48 s. The last fifth is
    // faded out below.
    const double seconds = std::min(0.6, decay * 8.0);
    const Span s = spanOf(buf, sr, start, seconds);
    Biquad hp;
    // The cutoff is tied to the sample rate so it stays well below half of it; the cap takes
    // effect only under 21875 Hz.
    hp.highpass(std::min(7000.0, 0.32 * sr), 0.7, sr);
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        const double tail = 1.0 - smoothStep((t - seconds * 0.8) / (seconds * 0.2));
        buf[i] += static_cast<float>(hp.process(rng.bipolar()) * attackDecay(t, 0.001, decay) * tail * velocity);
    }
}

void addShaker(Buffer& buf, int sr, double start, double velocity, Rng& rng) {
    const Span s = spanOf(buf, sr, start, 0.12);
    Biquad band;
    band.bandpass(std::min(5500.0, 0.3 * sr), 1.2, sr);
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        // The 12 ms rise is much slower than that of the other percussion, which makes a swish
        // instead of a tick.
        const double env = smoothStep(t / 0.012) * std::exp(-std::max(0.0, t - 0.012) / 0.03) *
                           (1.0 - smoothStep((t - 0.09) / 0.03));
        buf[i] += static_cast<float>(band.process(rng.bipolar()) * env * velocity);
    }
}

void addRim(Buffer& buf, int sr, double start, double velocity, Rng& rng) {
    const Span s = spanOf(buf, sr, start, 0.12);
    Biquad band;
    band.bandpass(std::min(2600.0, 0.3 * sr), 2.0, sr);
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        // A pitched knock at 820 Hz under a shorter noise click; the click is gone first and
        // leaves the tone.
        const double tone = std::sin(kTwoPi * 820.0 * t) * attackDecay(t, 0.0008, 0.018);
        const double click = band.process(rng.bipolar()) * attackDecay(t, 0.0005, 0.008);
        const double tail = 1.0 - smoothStep((t - 0.09) / 0.03);
        buf[i] += static_cast<float>((0.8 * tone + 0.6 * click) * tail * velocity);
    }
}

void addGlide(Buffer& buf, int sr, double start, double length, double f0, double f1, double velocity,
              std::span<const Partial> partials, double attack, double release) {
    const Span s = spanOf(buf, sr, start, length);
    std::vector<double> phase(partials.size(), 0.0);
    // f0 and f1 must be positive, since the glide works on their ratio.
    const double ratio = f1 / f0;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        const double x = std::clamp(t / length, 0.0, 1.0);
        // Equal times give equal musical intervals: halfway from 520 to 1050 Hz the pitch is 739
        // Hz, not the arithmetic middle of 785.
        const double f = f0 * std::pow(ratio, x);
        // The release lies inside the length here, whereas addAdditive puts it after the note's
        // length. Attack and release must both be above 0.
        const double env = smoothStep(t / attack) * (1.0 - smoothStep((t - (length - release)) / release));
        double y = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const auto& p = partials[k];
            const double fk = f * p.ratio;
            if (fk < 0.45 * sr) y += p.amp * std::exp(-t / p.tau) * std::sin(phase[k]);
            phase[k] += kTwoPi * fk / sr;
            if (phase[k] > kTwoPi) phase[k] -= kTwoPi;
        }
        buf[i] += static_cast<float>(y * env * velocity);
    }
}

void addNoiseSweep(Buffer& buf, int sr, double start, double length, double fromHz, double toHz, double q,
                   double velocity, double attack, double tau, Rng& rng) {
    const Span s = spanOf(buf, sr, start, length);
    Biquad band;
    const double ratio = toHz / fromHz;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const double t = double(i - s.begin) / sr;
        // Retuning every 32 samples is smooth enough and keeps this cheap.
        if ((i - s.begin) % 32 == 0) band.bandpass(fromHz * std::pow(ratio, t / length), q, sr);
        // The last 15 percent of the length is faded to zero, whatever tau has left by then.
        const double env = attackDecay(t, attack, tau) * (1.0 - smoothStep((t - 0.85 * length) / (0.15 * length)));
        buf[i] += static_cast<float>(band.process(rng.bipolar()) * env * velocity);
    }
}

}  // namespace soundgen
