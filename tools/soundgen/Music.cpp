/*
 * Composes three looping music tracks from code and short note strings. A track function sets
 * tempo and bar count, writes chords, bass and drums bar by bar straight into separate layers,
 * then adds melody phrases parsed from text. Mixing comes last: it sums the layers, adds reverb,
 * wraps the overhang onto the start and levels the result. Harmony repeats every four bars, and
 * that cycle number decides which parts play. Positions are counted in beats or bars and turned
 * into seconds just before a note is added.
 */
#include "Music.hpp"

#include "Instruments.hpp"

#include <cctype>
#include <cstdio>
#include <utility>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

namespace {

constexpr int kSr = kMusicRate;
constexpr double kTailSec = 4.0;  // rendered past the end, then folded onto the start

// "C4" -> 60, "F#3" -> 54, "Bb2" -> 46.
int parsePitch(std::string_view s) {
    // Indexed from 'A' but counted from C, because the octave number changes at C; that is why A
    // and B hold the largest values.
    static const int kPc[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') throw std::invalid_argument("bad note: " + std::string(s));
    int pc = kPc[s[0] - 'A'];
    std::size_t i = 1;
    // The accidental may push the value to -1 or 12, and no wrap is needed: "Cb4" gives 60 - 1 =
    // 59, the same pitch as B3.
    if (i < s.size() && s[i] == '#') { ++pc; ++i; }
    else if (i < s.size() && s[i] == 'b') { --pc; ++i; }
    if (i >= s.size()) throw std::invalid_argument("note without octave: " + std::string(s));
    const int octave = std::stoi(std::string(s.substr(i)));
    // MIDI numbering puts C4 at 60, hence the extra octave: "F#3" is 12 * 4 + 6 = 54.
    return 12 * (octave + 1) + pc;
}

// Splits at whitespace without copying. The returned views point into the caller's text, so that
// text must outlive them.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        // Trailing whitespace leaves i equal to j at the end of the text; the test keeps that
        // empty word out.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

constexpr double kPhraseBeats = 16.0;  // every phrase fills one four-bar cycle

// One sounding note in straight, unswung beats. Rests leave no entry, only a gap between
// positions.
struct MelodyNote {
    double beat;     // from the start of the phrase
    double beats;    // length
    int midi;
};

// "E5:1 G5:.5 r:2" -> notes with their beat positions; "r" is a rest.
std::vector<MelodyNote> parseMelody(std::string_view text) {
    std::vector<MelodyNote> out;
    double beat = 0.0;
    for (auto w : words(text)) {
        const auto colon = w.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("note without length: " + std::string(w));
        const double len = std::stod(std::string(w.substr(colon + 1)));
        const auto name = w.substr(0, colon);
        if (name != "r") out.push_back({beat, len, parsePitch(name)});
        // Rests advance the position too, so the next note lands after the silence.
        beat += len;
    }
    // A miscounted phrase would drift against the chords, so it stops the render instead. The
    // tolerance absorbs rounding from adding fractional lengths.
    if (std::fabs(beat - kPhraseBeats) > 1e-9)
        throw std::invalid_argument("phrase of " + std::to_string(beat) + " beats: " + std::string(text));
    return out;
}

// Keeps the written order, which the arpeggios rely on: they index the notes from low to high and
// expect a fixed chord size.
std::vector<int> parseChord(std::string_view text) {
    std::vector<int> out;
    for (auto w : words(text)) out.push_back(parsePitch(w));
    return out;
}

// Timing and layers of one track. Each layer is its own buffer so levels can be set when mixing.
class Arrangement {
public:
    // `swing` is the share of a beat the first eighth takes (0.5 plays straight).
    Arrangement(double bpm, int bars, double swing = 0.5) : bpm_(bpm), bars_(bars), swing_(swing) {
        // All layers get the same length, loop plus tail. The menu track has 64 beats at 64 bpm,
        // so 60 s + 4 s at 22050 Hz makes 1,411,200 samples.
        const std::size_t n = static_cast<std::size_t>((loopSeconds() + kTailSec) * kSr);
        for (auto* l : {&pad, &keys, &melody, &bass, &drums}) l->assign(n, 0.0f);
    }
    double sec(double beat) const { return beat * 60.0 / bpm_; }
    // Seconds of a beat position with the swing applied, so off-beats of every part line up.
    double swung(double beat) const {
        // Stretches the first half of the beat to the swing share and squeezes the second half
        // into the rest. With 0.56, beat 2.5 moves to 2.56 and beat 2.25 to 2.28, while whole
        // beats stay put.
        const double whole = std::floor(beat), f = beat - whole;
        const double g = f < 0.5 ? f * swing_ / 0.5 : swing_ + (f - 0.5) * (1.0 - swing_) / 0.5;
        return sec(whole + g);
    }
    // Bars count from 0 and hold four beats. They start on whole beats, so swing never moves them.
    double bar(int b) const { return sec(4.0 * b); }
    double loopSeconds() const { return bar(bars_); }
    int bars() const { return bars_; }

    // A phrase of melody starting at bar `atBar`, played by `play`.
    template <class Play>
    void phrase(Buffer& layer, int atBar, std::string_view text, double velocity, Play play) {
        const double first = 4.0 * atBar;
        for (const auto& n : parseMelody(text)) {
            // Both ends are swung, so the length follows the feel: at 0.56 an eighth on the beat
            // lasts 0.56 of a beat and one off the beat 0.44. Neighbouring notes still meet
            // exactly.
            const double on = swung(first + n.beat), off = swung(first + n.beat + n.beats);
            play(layer, Note{on, midiHz(n.midi), velocity, off - on});
        }
    }

    // Mix the layers, add the room, fold the tail onto the start so the end runs into the
    // beginning without a seam, and level the result.
    Buffer mixdown(double padGain, double keysGain, double melodyGain, double bassGain, double drumsGain,
                   double reverbWet) {
        // The reverb gets its own send, so each layer's share of the room can differ from its
        // share of the dry mix.
        Buffer wetSend(pad.size(), 0.0f), out(pad.size(), 0.0f);
        const std::pair<const char*, std::pair<const Buffer*, double>> layers[] = {
            {"pad", {&pad, padGain}}, {"keys", {&keys, keysGain}}, {"melody", {&melody, melodyGain}},
            {"bass", {&bass, bassGain}}, {"drums", {&drums, drumsGain}}};
        std::string report = "    layers (rms before levelling):";
        for (const auto& [name, layer] : layers) {
            const Levels l = measure(*layer.first, kSr);
            // Adding the gain in decibels to the measured level shows how loud the layer sits in
            // the mix, not how loud it was rendered.
            report += " " + std::string(name) + " " + std::to_string(static_cast<int>(std::lround(l.rmsDb + gainToDb(layer.second))));
        }
        std::puts(report.c_str());
        mixInto(out, pad, 0, padGain);
        mixInto(out, keys, 0, keysGain);
        mixInto(out, melody, 0, melodyGain);
        mixInto(out, bass, 0, bassGain);
        mixInto(out, drums, 0, drumsGain);
        mixInto(wetSend, pad, 0, padGain);
        mixInto(wetSend, keys, 0, keysGain);
        mixInto(wetSend, melody, 0, melodyGain);
        // Drums reach the room at 30 percent of their dry gain, and the bass is not sent at all,
        // which keeps the low end dry.
        mixInto(wetSend, drums, 0, drumsGain * 0.3);
        Reverb room(kSr, 0.82, 0.45);
        // The loop covers the tail as well, so reverb ringing past the last bar is there to be
        // folded. The filter carries state, so samples must go through in order.
        for (std::size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(reverbWet * room.process(wetSend[i]));

        const std::size_t n = static_cast<std::size_t>(loopSeconds() * kSr);
        // Sample n + k is added to sample k: in the menu track n is 1,323,000, so sample 1,323,100
        // lands on sample 100. This needs a loop at least as long as the tail, which the 60 s
        // tracks easily satisfy.
        for (std::size_t i = n; i < out.size(); ++i) out[i - n] += out[i];
        out.resize(n);
        // Levelling comes after the fold, which can raise the peak. The first pass gives the soft
        // clip a known input level whatever the mix, and the second sets the final peak.
        normalizePeak(out, -1.0);
        softClip(out, 1.4);
        normalizePeak(out, -3.0);
        // Only a hair of fade: enough to start and end on silence, too short to hear as a dip.
        fadeEdges(out, kSr, 4.0, 4.0);
        return out;
    }

    // Public because the track functions write notes into them directly. All writing must be
    // finished before mixdown, which reads them once.
    Buffer pad, keys, melody, bass, drums;

private:
    double bpm_;
    int bars_;
    double swing_;
};

// These wrappers fix the sample rate so that an instrument fits the two-argument call made by
// phrase().
void playVibes(Buffer& b, const Note& n) { addVibes(b, kSr, n); }
void playLead(Buffer& b, const Note& n) { addLead(b, kSr, n); }
void playBell(Buffer& b, const Note& n) { addBell(b, kSr, n); }
void playMarimba(Buffer& b, const Note& n) {
    addMarimba(b, kSr, n);
    // A quiet bell an octave up gives the wood a little shine.
    addBell(b, kSr, {n.start, n.freq * 2.0, n.velocity * 0.18, n.length});
}

// ---------------------------------------------------------------- menu: F major, 64 bpm

Buffer menuTrack() {
    // 16 bars at 64 bpm last 60 s and form four cycles: keys and pad alone, then bass and melody
    // join, then drums from the third.
    Arrangement a(64.0, 16);
    // One generator serves the whole track, so adding or removing a draw shifts the random values
    // of everything after it.
    Rng rng(0x4D454E55);
    const std::vector<int> chords[] = {parseChord("F3 A3 C4 E4"), parseChord("G3 A3 C4 E4"),
                                       parseChord("F3 A3 Bb3 D4"), parseChord("G3 Bb3 C4 E4")};
    const int roots[] = {parsePitch("F2"), parsePitch("A2"), parsePitch("Bb2"), parsePitch("C3")};
    const int arp[] = {0, 1, 2, 3, 4, 3, 2, 1};  // into the chord and its octave

    for (int b = 0; b < a.bars(); ++b) {
        const auto& ch = chords[b % 4];
        const int cycle = b / 4;
        // The pad is held for the full bar and then released over 1.6 s, so it overlaps the next
        // chord's slow attack. In the last bar that release falls in the tail and wraps under the
        // first chord.
        for (int note : ch) addPad(a.pad, kSr, {a.bar(b), midiHz(note), 0.25, a.sec(4.0)}, 1.2, 1.6, 0.42);
        for (int e = 0; e < 8; ++e) {
            const int idx = arp[e];
            // Indices 0 to 3 pick chord notes and 4 starts again an octave up: over F3 A3 C4 E4,
            // index 4 gives 53 + 12 = 65, F4.
            const int m = idx < 4 ? ch[idx] : ch[idx - 4] + 12;
            const double vel = (e == 0 ? 0.5 : 0.36) * rng.range(0.9, 1.05);
            addEPiano(a.keys, kSr, {a.bar(b) + a.sec(0.5 * e), midiHz(m), vel, a.sec(1.0)});
        }
        if (cycle >= 1) {
            addBass(a.bass, kSr, {a.bar(b), midiHz(roots[b % 4]), 0.8, a.sec(1.8)});
            // The fourth bar moves up a fifth here, from C3 (48) to G3 (55); the other bars repeat
            // their root.
            addBass(a.bass, kSr, {a.bar(b) + a.sec(2.0), midiHz(roots[b % 4] + (b % 4 == 3 ? 7 : 0)), 0.65, a.sec(1.8)});
        }
        if (cycle >= 2) {
            addKick(a.drums, kSr, a.bar(b), 0.55);
            addKick(a.drums, kSr, a.bar(b) + a.sec(2.5), 0.3);
            // Off-beats are louder than beats. The random offset only delays a hit, by up to 8 ms,
            // so the first one cannot start before time zero.
            for (int e = 0; e < 8; ++e)
                addShaker(a.drums, kSr, a.bar(b) + a.sec(0.5 * e) + rng.range(0.0, 0.008),
                          (e % 2 ? 0.5 : 0.28) * rng.range(0.85, 1.1), rng);
            addRim(a.drums, kSr, a.bar(b) + a.sec(3.0), 0.28, rng);
        }
    }
    // Double spaces mark bar lines for the reader; the parser treats them like single ones.
    const char* phraseA = "C5:1.5 A4:.5 E5:2  E5:1 D5:.5 C5:.5 A4:2  D5:1.5 F5:.5 A5:1 G5:1  E5:1 D5:1 C5:2";
    const char* phraseB = "A5:1.5 G5:.5 F5:1 E5:1  E5:1.5 G5:.5 C6:2  D6:1 C6:.5 A5:.5 F5:1 G5:1  G5:2 r:1 E5:.5 G5:.5";
    const char* phraseC = "C5:1.5 A4:.5 E5:2  E5:1 D5:.5 C5:.5 A4:2  D5:1 F5:1 A5:1 G5:.5 F5:.5  E5:3 r:1";
    a.phrase(a.melody, 4, phraseA, 0.55, playVibes);
    a.phrase(a.melody, 8, phraseB, 0.6, playVibes);
    a.phrase(a.melody, 12, phraseC, 0.55, playVibes);
    // The gains are positional: pad, keys, melody, bass, drums, then reverb. Swapped values would
    // still compile.
    return a.mixdown(0.42, 0.45, 0.9, 0.5, 0.5, 0.6);
}

// ---------------------------------------------------------------- game 1: C major, 96 bpm

Buffer gameTrack1() {
    Arrangement a(96.0, 24);
    Rng rng(0x47414D31);
    const std::vector<int> chords[] = {parseChord("C4 E4 G4"), parseChord("B3 D4 G4"), parseChord("C4 E4 A4"),
                                       parseChord("C4 F4 A4")};
    const int roots[] = {parsePitch("C3"), parsePitch("G2"), parsePitch("A2"), parsePitch("F2")};
    const int arp[] = {0, 1, 2, 3, 4, 3, 2, 1};

    for (int b = 0; b < a.bars(); ++b) {
        const auto& ch = chords[b % 4];
        const int cycle = b / 4;
        // Bars 12 to 15 thin out: louder pad, no plucks, one held bass note, shaker in place of
        // hat, no kick or snare.
        const bool breakdown = cycle == 3;
        for (int note : ch) addPad(a.pad, kSr, {a.bar(b), midiHz(note), breakdown ? 0.32 : 0.22, a.sec(4.0)}, 0.5, 1.0, 0.4);
        addPad(a.pad, kSr, {a.bar(b), midiHz(roots[b % 4] + 12), 0.15, a.sec(4.0)}, 0.5, 1.0, 0.3);
        if (!breakdown) {
            for (int e = 0; e < 8; ++e) {
                const int idx = arp[e];
                // Triads here, so the octave starts at index 3: over C4 E4 G4, indices 3 and 4
                // give C5 and E5.
                const int m = idx < 3 ? ch[idx] : ch[idx - 3] + 12;
                // No length is given, so the default of -1 lets each string ring out.
                addPluck(a.keys, kSr, {a.bar(b) + a.sec(0.5 * e), midiHz(m), (e % 2 ? 0.4 : 0.5) * rng.range(0.9, 1.05)});
            }
        }
        // Bass: root on the beat, a push on the "and" of two, the octave leading on.
        const double r = midiHz(roots[b % 4]);
        if (breakdown) {
            addBass(a.bass, kSr, {a.bar(b), r, 0.7, a.sec(3.8)});
        } else if (cycle >= 1) {
            addBass(a.bass, kSr, {a.bar(b), r, 0.85, a.sec(1.4)});
            addBass(a.bass, kSr, {a.bar(b) + a.sec(1.5), r, 0.6, a.sec(0.9)});
            addBass(a.bass, kSr, {a.bar(b) + a.sec(2.5), r, 0.7, a.sec(1.0)});
            // r is already a frequency, so doubling it gives the octave; on a MIDI number that
            // would be + 12.
            addBass(a.bass, kSr, {a.bar(b) + a.sec(3.5), r * 2.0, 0.5, a.sec(0.45)});
        }
        // Outside the breakdown, the last hat of the bar gets a longer decay, 0.06 against 0.022,
        // leading into the next bar.
        for (int e = 0; e < 8; ++e) {
            const double t = a.bar(b) + a.sec(0.5 * e) + rng.range(0.0, 0.006);
            if (breakdown) addShaker(a.drums, kSr, t, (e % 2 ? 0.35 : 0.2) * rng.range(0.85, 1.1), rng);
            else addHat(a.drums, kSr, t, (e % 2 ? 0.32 : 0.2) * rng.range(0.85, 1.1), e == 7 ? 0.06 : 0.022, rng);
        }
        if (cycle >= 1 && !breakdown) {
            addKick(a.drums, kSr, a.bar(b), 0.8);
            addKick(a.drums, kSr, a.bar(b) + a.sec(2.0), 0.7);
            if (b % 2 == 1) addKick(a.drums, kSr, a.bar(b) + a.sec(3.5), 0.45);
            addSnare(a.drums, kSr, a.bar(b) + a.sec(1.0), 0.32, rng);
            addSnare(a.drums, kSr, a.bar(b) + a.sec(3.0), 0.36, rng);
        }
    }
    const char* phraseA = "E5:1 G5:.5 E5:.5 D5:1 C5:1  D5:.5 E5:.5 D5:.5 B4:.5 G4:2  C5:1 E5:.5 A5:.5 G5:1 E5:1  F5:.5 E5:.5 D5:.5 C5:.5 D5:2";
    const char* phraseA2 = "E5:1 G5:.5 E5:.5 D5:1 C5:1  D5:.5 E5:.5 G5:1 B4:2  A4:1 C5:.5 E5:.5 A5:1 G5:1  F5:1 E5:.5 D5:.5 C5:2";
    const char* phraseB = "G5:1.5 E5:.5 C6:1 G5:1  B5:1 A5:.5 G5:.5 D5:2  E5:.5 A5:.5 C6:.5 B5:.5 A5:1 E5:1  F5:1 A5:1 G5:2";
    const char* counter = "G5:2 E5:2  D5:4  E5:2 C5:2  A4:4";
    a.phrase(a.melody, 4, phraseA, 0.5, playLead);
    a.phrase(a.melody, 8, phraseA2, 0.5, playLead);
    // The slow bell line falls on the breakdown, bars 12 to 15, where the lead rests.
    a.phrase(a.melody, 12, counter, 0.55, playBell);
    a.phrase(a.melody, 16, phraseB, 0.5, playLead);
    a.phrase(a.melody, 20, phraseA2, 0.5, playLead);
    return a.mixdown(0.45, 0.5, 0.7, 0.5, 0.5, 0.45);
}

// ---------------------------------------------------------------- game 2: ii-V-I-vi in C, 80 bpm

Buffer gameTrack2() {
    Arrangement a(80.0, 20, 0.56);
    Rng rng(0x47414D32);
    // The first and third chords leave out their root, which the bass supplies: D under F A C E
    // makes a D minor ninth.
    const std::vector<int> chords[] = {parseChord("F3 A3 C4 E4"), parseChord("F3 G3 B3 D4"),
                                       parseChord("E3 G3 B3 D4"), parseChord("E3 G3 A3 C4")};
    const int roots[] = {parsePitch("D2"), parsePitch("G2"), parsePitch("C3"), parsePitch("A2")};
    // Eighths count from 0 within the bar. Parts that can fall off the beat go through here to
    // share the melody's swing; whole beats can use bar() and sec() directly.
    auto eighth = [&](int barIndex, int e) { return a.swung(4.0 * barIndex + 0.5 * e); };

    for (int b = 0; b < a.bars(); ++b) {
        const auto& ch = chords[b % 4];
        const int cycle = b / 4;
        // Bars 4 to 15 have the full kit. The opening has hats alone, and the last four bars swap
        // them for a shaker.
        const bool drumsIn = cycle >= 1 && cycle <= 3;
        for (int note : ch) addPad(a.pad, kSr, {a.bar(b), midiHz(note + 12), 0.12, a.sec(4.0)}, 0.9, 1.2, 0.35);
        // Keys comp: a long chord on one, a short push on the "and" of two, a touch on four.
        for (int note : ch) {
            addEPiano(a.keys, kSr, {a.bar(b), midiHz(note), 0.42 * rng.range(0.92, 1.05), a.sec(1.4)});
            // Eighth 5 is beat position 2.5, swung to 2.56, so it sounds 1.92 s into the 3 s bar.
            addEPiano(a.keys, kSr, {eighth(b, 5), midiHz(note), 0.3 * rng.range(0.92, 1.05), a.sec(0.4)});
            if (b % 2 == 1) addEPiano(a.keys, kSr, {a.bar(b) + a.sec(3.0), midiHz(note), 0.24, a.sec(0.8)});
        }
        const int root = roots[b % 4];
        addBass(a.bass, kSr, {a.bar(b), midiHz(root), 0.85, a.sec(1.4)});
        addBass(a.bass, kSr, {eighth(b, 3), midiHz(root + 7), 0.55, a.sec(0.4)});
        // Odd bars take the minor seventh, such as G2 (43) to F3 (53), and even bars the octave.
        addBass(a.bass, kSr, {a.bar(b) + a.sec(2.0), midiHz(root + (b % 2 ? 10 : 12)), 0.65, a.sec(0.9)});
        addBass(a.bass, kSr, {a.bar(b) + a.sec(3.0), midiHz(root + 7), 0.6, a.sec(0.9)});

        for (int e = 0; e < 8; ++e) {
            const double t = eighth(b, e) + rng.range(0.0, 0.007);
            if (drumsIn || cycle == 0) addHat(a.drums, kSr, t, (e % 2 ? 0.28 : 0.18) * rng.range(0.85, 1.1), 0.025, rng);
            else addShaker(a.drums, kSr, t, (e % 2 ? 0.32 : 0.2) * rng.range(0.85, 1.1), rng);
        }
        if (drumsIn) {
            addKick(a.drums, kSr, a.bar(b), 0.75);
            addKick(a.drums, kSr, eighth(b, 5), 0.55);
            addRim(a.drums, kSr, a.bar(b) + a.sec(1.0), 0.4, rng);
            addSnare(a.drums, kSr, a.bar(b) + a.sec(3.0), 0.34, rng);
        }
    }
    const char* phraseA = "F5:.5 A5:.5 C6:1 A5:.5 F5:.5 E5:1  D5:1 F5:.5 B4:.5 D5:2  E5:1.5 G5:.5 B5:1 G5:1  A5:1 G5:.5 E5:.5 C5:2";
    const char* phraseA2 = "F5:.5 A5:.5 C6:1 D6:1 A5:1  B5:1 G5:.5 F5:.5 D5:2  E5:1 G5:1 C6:1 B5:1  A5:3 r:1";
    const char* phraseB = "r:.5 D5:.5 F5:.5 A5:.5 C6:1.5 A5:.5  B5:.5 A5:.5 G5:.5 F5:.5 D5:1 B4:1  C5:.5 E5:.5 G5:.5 B5:.5 D6:1 B5:1  C6:1 A5:1 E5:1 G5:1";
    // The closing rest must be written out, since the phrase has to total 16 beats.
    const char* outro = "A5:2 F5:2  G5:2 D5:2  E5:4  r:4";
    a.phrase(a.melody, 4, phraseA, 0.6, playMarimba);
    a.phrase(a.melody, 8, phraseA2, 0.6, playMarimba);
    a.phrase(a.melody, 12, phraseB, 0.6, playMarimba);
    a.phrase(a.melody, 16, outro, 0.45, playMarimba);
    return a.mixdown(0.45, 0.4, 1.1, 0.45, 0.6, 0.45);
}

// The entries hold function pointers, so nothing is rendered until a caller runs make.
const TrackRecipe kTracks[] = {
    {"menu.ogg", "main-menu music (calm, F major)", menuTrack},
    {"game_1.ogg", "in-game music (light, C major)", gameTrack1},
    {"game_2.ogg", "in-game music (relaxed, swung)", gameTrack2},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const TrackRecipe> tracks() { return kTracks; }

}  // namespace soundgen
