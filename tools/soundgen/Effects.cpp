/*
 * Synthesises the game's sound effects as sample buffers, one small recipe function per sound, and
 * publishes them in a table. A recipe starts from silence of a fixed length, mixes tones and noise
 * into it at given start times, may run reverb or saturation over the whole mix, and ends in
 * finish(), which fades the edges. Noise and random choices come from a generator created inside
 * the recipe with a constant seed, so a recipe gives the same samples on each run and does not
 * disturb the others. Nothing is rendered until a caller of effects() runs a row's function.
 */
#include "Effects.hpp"

#include "Instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

constexpr int kSr = kEffectRate;

double hz(double midi) { return midiHz(midi); }

// Noise through a low-pass whose cutoff falls from `fromHz` towards `toHz`: the body of a blast.
void addBlastNoise(Buffer& buf, double start, double fromHz, double toHz, double cutoffTau, double ampTau,
                   double velocity, Rng& rng) {
    const std::size_t b = std::min(buf.size(), static_cast<std::size_t>(start * kSr));
    // Two equal low-passes in a row cut twice as steeply as one, about 24 dB an octave.
    Biquad lp, lp2;
    for (std::size_t i = b; i < buf.size(); ++i) {
        const double t = double(i - b) / kSr;
        // The cutoff moves only every 32 samples, which spares an exponential and two filter
        // set-ups on the others. Counting from b makes the very first sample set the filters;
        // until set, they pass sound unchanged.
        if ((i - b) % 32 == 0) {
            // With 6500 to 350 Hz and a time constant of 0.05 s, the cutoff is 6500 at the start,
            // about 2612 after 0.05 s, and then nears 350.
            const double cut = toHz + (fromHz - toHz) * std::exp(-t / cutoffTau);
            lp.lowpass(cut, 0.7, kSr);
            lp2.lowpass(cut, 0.7, kSr);
        }
        const double env = attackDecay(t, 0.003, ampTau);
        buf[i] += static_cast<float>(lp2.process(lp.process(rng.bipolar())) * env * velocity);
    }
}

// Sparse tiny pings: debris and sparks.
void addCrackle(Buffer& buf, double start, double length, double perSecond, double tau, double velocity,
                double loHz, double hiHz, Rng& rng) {
    const int count = static_cast<int>(perSecond * length);
    for (int c = 0; c < count; ++c) {
        // Denser at the start, thinning out.
        const double u = rng.uniform();
        // Squaring u crowds the pings towards the start: u = 0.5 lands a quarter of the way in, so
        // about half of them fall in the first quarter.
        const double at = start + length * u * u;
        const double f = rng.range(loHz, hiHz);
        const double v = velocity * rng.range(0.3, 1.0) * std::exp(-(at - start) / tau);
        const std::array<Partial, 1> p{{{1.0, 1.0, rng.range(0.002, 0.006)}}};
        addAdditive(buf, kSr, {at, f, v}, p, 0.0006, 0.01);
    }
}

// A tone sliding from f0 to f1, with a quieter octave above it that dies sooner. It runs for seven
// time constants, by when little is left to hear, but at most 1.4 s: tau 0.3 asks for 2.1 s and
// gets 1.4.
void addThump(Buffer& buf, double start, double f0, double f1, double tau, double velocity) {
    const std::array<Partial, 2> p{{{1.0, 1.0, tau}, {2.0, 0.25, tau * 0.4}}};
    addGlide(buf, kSr, start, std::min(1.4, tau * 7.0), f0, f1, velocity, p, 0.002, tau * 2.0);
}

// The last step of the recipes: a 1 ms fade-in and a longer fade-out, so a tail still sounding
// where the buffer ends does not stop with a click. It has to follow the reverb, which would
// otherwise ring on past the fade.
Buffer finish(Buffer b, double fadeOutMs) {
    fadeEdges(b, kSr, 1.0, fadeOutMs);
    return b;
}

// ---- interface ----

Buffer buttonClick() {
    Buffer b = silence(0.06, kSr);
    const std::array<Partial, 2> p{{{1.0, 1.0, 0.010}, {2.71, 0.35, 0.005}}};
    addAdditive(b, kSr, {0.0, 1500.0, 1.0}, p, 0.0008, 0.01);
    Rng rng(101);
    addNoiseSweep(b, kSr, 0.0, 0.03, 4500.0, 3000.0, 1.4, 0.6, 0.0005, 0.004, rng);
    return finish(b, 8.0);
}

Buffer selectLetter() {
    Buffer b = silence(0.16, kSr);
    const std::array<Partial, 1> pop{{{1.0, 1.0, 0.02}}};
    // The pop slides up to 1050 Hz, close to the C6 (about 1047 Hz) that starts 4 ms in, so the
    // two blend into one sound.
    addGlide(b, kSr, 0.0, 0.05, 520.0, 1050.0, 0.35, pop, 0.001, 0.02);
    const std::array<Partial, 3> wood{{{1.0, 1.0, 0.045}, {3.93, 0.3, 0.012}, {9.7, 0.05, 0.004}}};
    addAdditive(b, kSr, {0.004, hz(84), 1.0}, wood, 0.002, 0.02);  // C6
    return finish(b, 20.0);
}

// The counterpart of selectLetter(): the pop falls an octave instead of rising, and the note is a
// fourth lower. The partials are the same, so a change to one function's tone needs the same
// change in the other to keep them a pair.
Buffer deselectLetter() {
    Buffer b = silence(0.16, kSr);
    const std::array<Partial, 1> pop{{{1.0, 1.0, 0.02}}};
    addGlide(b, kSr, 0.0, 0.05, 900.0, 450.0, 0.35, pop, 0.001, 0.02);
    const std::array<Partial, 3> wood{{{1.0, 1.0, 0.045}, {3.93, 0.3, 0.012}, {9.7, 0.05, 0.004}}};
    addAdditive(b, kSr, {0.004, hz(79), 0.9}, wood, 0.002, 0.02);  // G5
    return finish(b, 20.0);
}

Buffer backspace() {
    Buffer b = silence(0.13, kSr);
    const std::array<Partial, 2> p{{{1.0, 1.0, 0.03}, {2.0, 0.2, 0.015}}};
    addGlide(b, kSr, 0.0, 0.11, 720.0, 330.0, 1.0, p, 0.002, 0.03);
    Rng rng(202);
    addNoiseSweep(b, kSr, 0.0, 0.09, 3200.0, 1400.0, 1.0, 0.25, 0.004, 0.025, rng);
    return finish(b, 15.0);
}

Buffer alert() {
    Buffer b = silence(0.75, kSr);
    addChime(b, kSr, {0.0, hz(76), 0.8});    // E5
    addChime(b, kSr, {0.13, hz(81), 0.9});   // A5
    applyReverb(b, kSr, 0.5, 0.5, 0.25);
    return finish(b, 120.0);
}

Buffer toast() {
    Buffer b = silence(0.35, kSr);
    const std::array<Partial, 1> pop{{{1.0, 1.0, 0.015}}};
    addGlide(b, kSr, 0.0, 0.04, 380.0, 760.0, 0.4, pop, 0.001, 0.015);
    addBell(b, kSr, {0.02, hz(91), 0.6});  // G6
    return finish(b, 60.0);
}

// ---- words and letters ----

Buffer wordHint() {
    // One clean tone: the game raises its pitch letter by letter, so it must not clash with itself.
    Buffer b = silence(0.5, kSr);
    const std::array<Partial, 4> p{{{1.0, 1.0, 0.20}, {2.0, 0.28, 0.09}, {3.0, 0.08, 0.05}, {4.0, 0.03, 0.03}}};
    addAdditive(b, kSr, {0.0, hz(76), 1.0}, p, 0.004, 0.05);  // E5
    applyReverb(b, kSr, 0.35, 0.6, 0.12);
    return finish(b, 60.0);
}

Buffer correctWord() {
    Buffer b = silence(1.0, kSr);
    const double notes[] = {72, 76, 79, 84};  // C major, rising
    for (int i = 0; i < 4; ++i) addChime(b, kSr, {0.07 * i, hz(notes[i]), 0.65 + 0.08 * i});
    addBell(b, kSr, {0.30, hz(88), 0.35});   // E6 sparkle
    addBell(b, kSr, {0.34, hz(91), 0.25});   // G6
    addPluck(b, kSr, {0.0, hz(60), 0.5});    // C4 body
    applyReverb(b, kSr, 0.6, 0.4, 0.3);
    return finish(b, 150.0);
}

Buffer incorrectWord() {
    // "Uh-oh": a falling pair of soft reedy tones.
    Buffer b = silence(0.7, kSr);
    // A 5 s decay hardly moves within notes of 0.19 and 0.42 s, so the tone stays level until its
    // release.
    const std::array<Partial, 3> reed{{{1.0, 1.0, 5.0}, {3.0, 0.22, 5.0}, {5.0, 0.07, 5.0}}};
    addGlide(b, kSr, 0.0, 0.19, hz(67), hz(67) * 0.99, 0.9, reed, 0.012, 0.05);        // G4
    addGlide(b, kSr, 0.22, 0.42, hz(63), hz(63) * 0.94, 1.0, reed, 0.015, 0.16);       // E-flat 4, sagging
    // The filter runs over a copy, in sample order because it carries state from one sample to the
    // next; the copy is what gets the reverb and is returned.
    Buffer warm = b;
    OnePole lp;
    lp.lowpass(2400.0, kSr);
    for (auto& s : warm) s = static_cast<float>(lp.process(s));
    applyReverb(warm, kSr, 0.4, 0.5, 0.15);
    return finish(warm, 60.0);
}

Buffer errorMsg() {
    // A short low "nope": two soft muted blips of the same pitch.
    Buffer b = silence(0.32, kSr);
    const std::array<Partial, 3> tri{{{1.0, 1.0, 0.08}, {3.0, 0.11, 0.04}, {5.0, 0.04, 0.02}}};
    addAdditive(b, kSr, {0.0, hz(57), 1.0, 0.08}, tri, 0.004, 0.025);   // A3
    addAdditive(b, kSr, {0.13, hz(57), 0.9, 0.1}, tri, 0.004, 0.04);
    // A3 (220 Hz) and the note above it (about 233 Hz) beat some 13 times a second, which is heard
    // as roughness.
    const std::array<Partial, 1> rough{{{1.0, 1.0, 0.06}}};
    addAdditive(b, kSr, {0.0, hz(58), 0.25, 0.08}, rough, 0.004, 0.025);  // a semitone of grit
    addAdditive(b, kSr, {0.13, hz(58), 0.22, 0.1}, rough, 0.004, 0.04);
    return finish(b, 30.0);
}

Buffer coinPicked() {
    Buffer b = silence(0.42, kSr);
    const std::array<Partial, 3> p1{{{1.0, 1.0, 1.0}, {2.0, 0.25, 1.0}, {3.0, 0.18, 1.0}}};
    // Held 0.065 s, so it lets go just before the second note, a fourth higher, comes in at 0.07
    // s.
    addAdditive(b, kSr, {0.0, hz(83), 0.8, 0.065}, p1, 0.002, 0.008);   // B5
    const std::array<Partial, 3> p2{{{1.0, 1.0, 0.13}, {2.0, 0.25, 0.07}, {3.0, 0.15, 0.05}}};
    addAdditive(b, kSr, {0.07, hz(88), 1.0}, p2, 0.002, 0.05);          // E6
    applyReverb(b, kSr, 0.3, 0.5, 0.12);
    return finish(b, 50.0);
}

// ---- explosions ----

void explosionCore(Buffer& b, double thumpHz, double noiseHz, double size, Rng& rng) {
    // The thump gives weight on good speakers; the noise carries the blast on small ones.
    addThump(b, 0.0, thumpHz, thumpHz * 0.42, 0.10 * size, 0.5);
    // size stretches times only, not pitch or level. The noise draws from rng up to the end of the
    // buffer, so a change of buffer length also changes the crackle that follows.
    addBlastNoise(b, 0.0, noiseHz, 350.0, 0.05 * size, 0.11 * size, 3.2, rng);
    addCrackle(b, 0.01, 0.35 * size, 90.0, 0.15 * size, 0.22, 1800.0, 5200.0, rng);
}

Buffer explosion() {
    Buffer b = silence(0.6, kSr);
    Rng rng(303);
    explosionCore(b, 115.0, 6500.0, 1.0, rng);
    applyReverb(b, kSr, 0.5, 0.5, 0.15);
    softClip(b, 1.2);
    return finish(b, 90.0);
}

Buffer explosionEchoing(std::uint64_t seed, double thumpHz, double noiseHz, double delay, double feedback,
                        double loopHz) {
    Buffer b = silence(1.5, kSr);
    Rng rng(seed);
    explosionCore(b, thumpHz, noiseHz, 1.4, rng);
    Echo echo(kSr, delay, feedback, loopHz);
    // process() returns the echoes alone, so they are added to the dry sample, at 0.8. The reverb
    // comes afterwards and blurs the repeats as well.
    for (auto& s : b) s = static_cast<float>(s + 0.8 * echo.process(s));
    applyReverb(b, kSr, 0.85, 0.4, 0.3);
    softClip(b, 1.2);
    return finish(b, 150.0);
}

Buffer explosionEchoing1() { return explosionEchoing(401, 100.0, 7000.0, 0.21, 0.45, 2600.0); }
Buffer explosionEchoing2() { return explosionEchoing(402, 86.0, 5600.0, 0.17, 0.50, 3400.0); }
Buffer explosionEchoing3() { return explosionEchoing(403, 124.0, 8000.0, 0.26, 0.40, 2000.0); }

Buffer explosionSparkle() {
    // The particle burst's own fizz, layered under the blast, so it stays light and high.
    Buffer b = silence(0.8, kSr);
    Rng rng(505);
    addNoiseSweep(b, kSr, 0.0, 0.5, 6000.0, 2500.0, 0.9, 0.18, 0.004, 0.12, rng);
    addCrackle(b, 0.0, 0.7, 160.0, 0.25, 0.5, 2500.0, 7500.0, rng);
    applyReverb(b, kSr, 0.4, 0.6, 0.15);
    return finish(b, 80.0);
}

// ---- powerups ----

Buffer bombInflate() {
    // A swelling, rising tone that leaves off just as the blast comes.
    Buffer b = silence(0.45, kSr);
    const std::array<Partial, 4> saw{{{1.0, 1.0, 9.0}, {2.0, 0.45, 9.0}, {3.0, 0.25, 9.0}, {4.0, 0.12, 9.0}}};
    // The 0.36 s attack fills most of the 0.45 s, and the partials' 9 s decay is barely felt, so
    // the loudness climbs nearly to the end.
    addGlide(b, kSr, 0.0, 0.45, 110.0, 480.0, 0.8, saw, 0.36, 0.06);
    Rng rng(606);
    addNoiseSweep(b, kSr, 0.0, 0.45, 500.0, 3500.0, 1.5, 0.9, 0.38, 10.0, rng);
    // Wobble, faster as it swells.
    double phase = 0.0;
    // The phase is summed sample by sample because the rate changes, from 7 Hz at first to 20.5 Hz
    // at 0.45 s. Taking the sine of rate times time instead would make it speed up twice as fast.
    // The gain moves between 0.6 and 1.0.
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSr;
        phase += kTwoPi * (7.0 + 30.0 * t) / kSr;
        b[i] *= static_cast<float>(0.8 + 0.2 * std::sin(phase));
    }
    return finish(b, 25.0);
}

Buffer bombExplode() {
    Buffer b = silence(1.5, kSr);
    Rng rng(707);
    addThump(b, 0.0, 95.0, 30.0, 0.3, 0.7);
    addBlastNoise(b, 0.0, 7500.0, 220.0, 0.12, 0.32, 3.8, rng);
    addCrackle(b, 0.02, 1.0, 120.0, 0.35, 0.3, 900.0, 4500.0, rng);
    applyReverb(b, kSr, 0.85, 0.45, 0.35);
    softClip(b, 1.6);
    return finish(b, 200.0);
}

Buffer fastTime() {
    Buffer b = silence(0.85, kSr);
    const double notes[] = {72, 76, 79, 84, 88, 91};
    // The gaps shrink: 90, 70, 60, 50 and 40 ms.
    const double at[] = {0.0, 0.09, 0.16, 0.22, 0.27, 0.31};  // accelerating
    for (int i = 0; i < 6; ++i) addPluck(b, kSr, {at[i], hz(notes[i]), 0.55 + 0.06 * i});
    Rng rng(808);
    addNoiseSweep(b, kSr, 0.0, 0.45, 500.0, 7000.0, 1.2, 0.35, 0.25, 0.2, rng);
    applyReverb(b, kSr, 0.5, 0.4, 0.22);
    return finish(b, 120.0);
}

Buffer slowTime() {
    Buffer b = silence(1.05, kSr);
    const std::array<Partial, 3> p{{{1.0, 1.0, 1.2}, {2.0, 0.3, 0.6}, {3.0, 0.1, 0.3}}};
    // Each voice ends at half its starting frequency, so the chord keeps its intervals as it
    // sinks.
    for (double m : {72.0, 76.0, 79.0})  // a C major chord sinking an octave, like a record slowing
        addGlide(b, kSr, 0.0, 0.95, hz(m), hz(m) * 0.5, 0.45, p, 0.02, 0.3);
    Rng rng(909);
    addNoiseSweep(b, kSr, 0.0, 0.8, 3500.0, 300.0, 1.0, 0.3, 0.05, 0.3, rng);
    applyReverb(b, kSr, 0.6, 0.5, 0.25);
    return finish(b, 100.0);
}

Buffer hintPowerup() {
    Buffer b = silence(1.0, kSr);
    const double scale[] = {84, 86, 88, 91, 93, 96};  // C major pentatonic, high
    Rng rng(1001);
    for (int i = 0; i < 10; ++i) {
        // The argument has to match the length of scale, which the result indexes.
        const double m = scale[rng.below(6)];
        // Each chime is softer than the one before: 0.7 for the first, about 0.23 for the tenth.
        addChime(b, kSr, {0.045 * i, hz(m), 0.7 * std::exp(-i / 8.0)});
    }
    applyReverb(b, kSr, 0.75, 0.3, 0.4);
    return finish(b, 150.0);
}

// ---- game flow ----

Buffer levelUp() {
    Buffer b = silence(1.35, kSr);
    addBrass(b, kSr, {0.00, hz(67), 0.7, 0.10});  // G4
    addBrass(b, kSr, {0.13, hz(72), 0.75, 0.10}); // C5
    addBrass(b, kSr, {0.26, hz(76), 0.8, 0.10});  // E5
    // The chord enters together at 0.39 s, with this top note at 0.9 and the two below it at 0.5,
    // so the melody stays in front.
    addBrass(b, kSr, {0.39, hz(79), 0.9, 0.55});  // G5 held
    addBrass(b, kSr, {0.39, hz(72), 0.5, 0.55});
    addBrass(b, kSr, {0.39, hz(76), 0.5, 0.55});
    addChime(b, kSr, {0.40, hz(91), 0.3});
    addBass(b, kSr, {0.39, hz(48), 0.6, 0.55});
    applyReverb(b, kSr, 0.65, 0.4, 0.28);
    return finish(b, 150.0);
}

Buffer gameOver() {
    Buffer b = silence(1.5, kSr);
    const double notes[] = {72, 67, 63, 60};  // C minor, falling
    // The fourth note starts at 0.6 s and is held 0.9 s, right to the end of the buffer; the pads
    // enter with it.
    for (int i = 0; i < 4; ++i) addVibes(b, kSr, {0.2 * i, hz(notes[i]), 0.8, i == 3 ? 0.9 : 0.25});
    for (double m : {48.0, 55.0, 63.0}) addPad(b, kSr, {0.6, hz(m), 0.35, 0.5}, 0.15, 0.45, 0.45);
    applyReverb(b, kSr, 0.7, 0.5, 0.3);
    return finish(b, 200.0);
}

Buffer achievement() {
    Buffer b = silence(1.25, kSr);
    const double notes[] = {72, 76, 79, 83, 86};  // C major seventh and ninth
    for (int i = 0; i < 5; ++i) addChime(b, kSr, {0.1 * i, hz(notes[i]), 0.55 + 0.05 * i});
    // The pads leave out the ninth (86), which only the chime plays.
    for (double m : {72.0, 76.0, 79.0, 83.0}) addPad(b, kSr, {0.1, hz(m), 0.22, 0.5}, 0.25, 0.4, 0.5);
    Rng rng(1111);
    addCrackle(b, 0.45, 0.5, 40.0, 0.4, 0.15, 5000.0, 9000.0, rng);
    applyReverb(b, kSr, 0.7, 0.4, 0.3);
    return finish(b, 150.0);
}

// A row gives the file name, the moment the sound is played, a level and the recipe. The recipes
// do not apply that level themselves, so it matters only to the code that reads the table.
const EffectRecipe kEffects[] = {
    {"button_click.wav", "a button is clicked", -8.0, buttonClick},
    {"select_letter.wav", "a letter cube is selected", -6.0, selectLetter},
    {"deselect_letter.wav", "a letter cube is deselected", -7.0, deselectLetter},
    {"backspace.wav", "the last letter is taken back", -8.0, backspace},
    {"word_hint.wav", "each letter of a word hint; the game raises its pitch", -4.0, wordHint},
    {"correct_word.wav", "a word is accepted", -3.0, correctWord},
    {"incorrect_word.wav", "a word is rejected; no word hint available", -9.0, incorrectWord},
    {"error_msg.wav", "Enter or a tap that cannot be used", -5.0, errorMsg},
    {"coin_picked.wav", "a coin is collected; counting tick", -6.0, coinPicked},
    {"explosion.wav", "a letter cube of a word is destroyed", -3.0, explosion},
    {"explosion_echoing_1.wav", "the last letter cube of a word is destroyed", -2.0, explosionEchoing1},
    {"explosion_echoing_2.wav", "the last letter cube of a word is destroyed", -2.0, explosionEchoing2},
    {"explosion_echoing_3.wav", "the last letter cube of a word is destroyed", -2.0, explosionEchoing3},
    {"explosion_sparkle.wav", "the explosion effect's own fizz", -8.0, explosionSparkle},
    {"bomb_inflate.wav", "the bomb powerup swells", -4.0, bombInflate},
    {"bomb_explode.wav", "the bomb powerup explodes", -2.0, bombExplode},
    {"powerup_fast_time.wav", "the fast-time powerup starts", -4.0, fastTime},
    {"powerup_slow_time.wav", "the slow-time powerup starts", -4.0, slowTime},
    {"powerup_word_hint.wav", "the word-hint powerup is tapped", -5.0, hintPowerup},
    {"level_up.wav", "a new level is announced", -3.0, levelUp},
    {"game_over.wav", "the game is lost", -3.0, gameOver},
    {"achievement.wav", "an achievement is unlocked", -3.0, achievement},
    {"alert.wav", "an alert box opens", -4.0, alert},
    {"toast.wav", "a toast is shown (game saved)", -7.0, toast},
};

}  // namespace

// A view of the static table, valid for the whole run; its length comes from the array, so a new
// row is picked up without further change.
std::span<const EffectRecipe> effects() { return kEffects; }

}  // namespace soundgen
