#pragma once
// Synthesised instruments. Each adds one note into a buffer at a start time
// (seconds); nothing is normalised here, the caller mixes and levels.

#include "Dsp.hpp"

#include <span>

namespace soundgen {

struct Partial {
    double ratio;   // frequency relative to the note
    double amp;
    double tau;     // exponential decay time constant in seconds
};

struct Note {
    double start;        // seconds
    double freq;         // Hz
    double velocity;     // 0..1
    double length = -1;  // note-off after this many seconds; < 0 lets it ring out
};

// Additive tone: a sum of decaying partials with a smooth attack and release.
void addAdditive(Buffer& buf, int sr, const Note& n, std::span<const Partial> partials, double attack,
                 double release, double vibratoDepth = 0.0, double vibratoHz = 0.0,
                 double tremoloDepth = 0.0, double tremoloHz = 0.0);

// Tuned instruments.
void addBell(Buffer& buf, int sr, const Note& n);       // glockenspiel-like, harmonic partials
void addChime(Buffer& buf, int sr, const Note& n);      // bright bell with a slightly inharmonic shimmer
void addMarimba(Buffer& buf, int sr, const Note& n);    // wooden bar
void addVibes(Buffer& buf, int sr, const Note& n);      // metal bar with tremolo
void addPluck(Buffer& buf, int sr, const Note& n);      // plucked string
void addEPiano(Buffer& buf, int sr, const Note& n);     // two-operator FM electric piano
void addPad(Buffer& buf, int sr, const Note& n, double attack, double release, double brightness);
void addLead(Buffer& buf, int sr, const Note& n);       // soft flute-like lead with delayed vibrato
void addBass(Buffer& buf, int sr, const Note& n);       // round sine bass
void addBrass(Buffer& buf, int sr, const Note& n);      // soft brass swell for fanfares

// Percussion; the random generator feeds the noise so hits vary but stay reproducible.
void addKick(Buffer& buf, int sr, double start, double velocity);
void addSnare(Buffer& buf, int sr, double start, double velocity, Rng& rng);
void addHat(Buffer& buf, int sr, double start, double velocity, double decay, Rng& rng);
void addShaker(Buffer& buf, int sr, double start, double velocity, Rng& rng);
void addRim(Buffer& buf, int sr, double start, double velocity, Rng& rng);

// A tone whose pitch glides exponentially from f0 to f1 over its length.
void addGlide(Buffer& buf, int sr, double start, double length, double f0, double f1, double velocity,
              std::span<const Partial> partials, double attack, double release);

// Filtered noise with a gliding band-pass centre; the envelope is attack, hold, exponential fall.
void addNoiseSweep(Buffer& buf, int sr, double start, double length, double fromHz, double toHz, double q,
                   double velocity, double attack, double tau, Rng& rng);

}  // namespace soundgen
