/*
 * Renders the opening tune as one clip from the same score the MIDI files use. The melody is laid
 * down first by adding up note lengths, then bass and drums bar by bar, with start times worked
 * out from beat. Lead and bass line up only while the melody's beats add up to the bars.
 */
#include "tools/Instruments.h"
#include "tools/OpeningScore.h"
#include "tools/Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace zarvok::assets {

namespace {

using std::numbers::pi;

// The tune is long, so it uses a lower rate than the short clips.
constexpr int rate = 8000;
constexpr double beat = 0.43; // seconds

double frequency(std::string_view name)
{
    // Twelve semitones double the frequency: "A2" is 24 below A4 and gives 110.
    return 440.0 * std::pow(2.0, semitonesFromA4(name) / 12.0);
}

// A square lead with a touch of vibrato on held notes.
void lead(Track& track, double at, double length, double f)
{
    Oscillator reed;
    track.add(at, length, [=](double t) mutable {
        const double vibrato = 1.0 + (t > 0.15 ? 0.006 * std::sin(2.0 * pi * 5.0 * t) : 0.0);
        // Rises in 0.01 s and reaches zero exactly at length, which avoids a click, while the
        // level sinks from 1.0 towards 0.7.
        const double envelope = std::min({1.0, t / 0.01, (length - t) / 0.04}) * (0.7 + 0.3 * std::exp(-t / 0.2));
        const double fv = f * vibrato;
        return 0.35 * envelope * softSquare(reed.step(fv, rate), fv, rate);
    });
}

// A plucked triangle bass.
void bass(Track& track, double at, double length, double f)
{
    Oscillator string;
    track.add(at, length, [=](double t) mutable {
        const double envelope = std::min(1.0, (length - t) / 0.03) * strike(t, 0.005, 0.35);
        return 0.5 * envelope * triangle(string.step(f, rate));
    });
}

void drums(Track& track, double bar, Noise& noise)
{
    // Low thuds on beats one and three, noise hits on two and four, and a quieter tick halfway
    // through each beat.
    for (int b = 0; b < 4; ++b) {
        const double at = bar + b * beat;
        if (b % 2 == 0)
            thud(track, at, 0.9, noise, 0.45);
        else
            noiseHit(track, at, 1800.0, 0.8, 0.05, noise, 0.35);
        noiseHit(track, at + beat / 2, 3300.0, 2.0, 0.015, noise, 0.2);
    }
}

} // namespace

Clip openingTune()
{
    // Also indexes openingBassRoots, so it must not exceed that array's eight entries.
    constexpr int bars = 8;
    Track track(rate, bars * 4 * beat + 0.5);
    double at = 0.0;
    for (const Note& note : openingMelody) {
        if (note.name != "-")
            lead(track, at, note.beats * beat - 0.03, frequency(note.name));
        // Rests advance the time too, and the 0.03 s cut from each note is not lost here, so the
        // tune keeps its beat.
        at += note.beats * beat;
    }
    Noise noise(1);
    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * 4 * beat;
        const double root = frequency(openingBassRoots[bar]);
        // The closing bar has one long root and a single thud in place of the walk and drums.
        if (bar == bars - 1) {
            bass(track, start, 4 * beat, root);
            thud(track, start, 1.2, noise, 0.6);
            continue;
        }
        // Root, fifth, octave, fifth.
        const double fifth = std::pow(2.0, 7.0 / 12.0);
        const double walk[] = {1.0, fifth, 2.0, fifth};
        for (int b = 0; b < 4; ++b)
            bass(track, start + b * beat, beat - 0.02, root * walk[b]);
        drums(track, start, noise);
    }
    return track.finish(1);
}

} // namespace zarvok::assets
