#include "tools/Instruments.h"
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

struct Note {
    std::string_view name; // "A4", "G#4"; "-" is a rest
    double beats;
};

// Eight bars in A minor: Am Am Dm E | Am F E Am.
constexpr Note melody[] = {
    {"E4", 1}, {"A4", 1}, {"C5", 1}, {"B4", 0.5}, {"A4", 0.5},
    {"E5", 1.5}, {"D5", 0.5}, {"C5", 1}, {"A4", 1},
    {"D5", 1}, {"F5", 1}, {"E5", 0.5}, {"D5", 0.5}, {"C5", 1},
    {"B4", 1}, {"G#4", 1}, {"E4", 2},
    {"A4", 0.5}, {"B4", 0.5}, {"C5", 1}, {"E5", 1}, {"A5", 1},
    {"G5", 1}, {"F5", 0.5}, {"E5", 0.5}, {"D5", 1}, {"C5", 1},
    {"B4", 1}, {"D5", 1}, {"G#4", 1}, {"B4", 1},
    {"A4", 3}, {"-", 1},
};

constexpr std::string_view bassRoots[] = {"A2", "A2", "D2", "E2", "A2", "F2", "E2", "A2"};

double frequency(std::string_view name)
{
    constexpr std::string_view letters = "C D EF G A B";
    int semitone = static_cast<int>(letters.find(name[0]));
    if (name[1] == '#')
        ++semitone;
    const int octave = name.back() - '0';
    const int fromA4 = semitone - 9 + 12 * (octave - 4);
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

// A square lead with a touch of vibrato on held notes.
void lead(Track& track, double at, double length, double f)
{
    Oscillator reed;
    track.add(at, length, [=](double t) mutable {
        const double vibrato = 1.0 + (t > 0.15 ? 0.006 * std::sin(2.0 * pi * 5.0 * t) : 0.0);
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
    constexpr int bars = 8;
    Track track(rate, bars * 4 * beat + 0.5);
    double at = 0.0;
    for (const Note& note : melody) {
        if (note.name != "-")
            lead(track, at, note.beats * beat - 0.03, frequency(note.name));
        at += note.beats * beat;
    }
    Noise noise(1);
    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * 4 * beat;
        const double root = frequency(bassRoots[bar]);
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
