/*
 * Synthesises the sounds for game events, from a cash register to a shop bell. Each function mixes
 * its parts into a Track, giving a start, a length and a function of the time t since that part
 * began, and then turns the track into a numbered clip. Oscillators, filters and noise carry state
 * from one sample to the next, so they live outside the per-sample functions or are held by them
 * as mutable copies. eventClips collects the results.
 */
#include "tools/Instruments.h"
#include "tools/Sounds.h"
#include "tools/Throat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvok::assets {

namespace {

using std::numbers::pi;
// Tracks, filters and oscillators must share one rate, or pitches and cutoffs would come out
// shifted.
constexpr int rate = clipRate;

// "Ka-ching": keys, the drawer sliding out, the bell.
Clip cashRegister()
{
    Track track(rate, 1.0);
    Noise noise(201);
    noiseHit(track, 0.0, 1500.0, 2.0, 0.012, noise, 1.0);
    noiseHit(track, 0.07, 1300.0, 2.0, 0.012, noise, 1.0);
    Filter slide;
    slide.bandPass(900.0, 1.5, rate);
    // The noise is captured by reference, so the hit after the slide carries on in the same
    // sequence.
    track.add(0.12, 0.16, [&](double t) {
        // The sign of a 60 Hz sine switches the loudness between 1 and 0.4, which chops the hiss
        // into a rattle.
        const double rattle = std::sin(2.0 * pi * 60.0 * t) > 0.0 ? 1.0 : 0.4;
        return 0.5 * rattle * slide.process(noise.next());
    });
    noiseHit(track, 0.28, 700.0, 1.0, 0.02, noise, 1.2);
    bell(track, 0.29, 2100.0, 0.35, 0.8);
    // Lies 35 Hz above the bell before it, so the two beat against each other and shimmer.
    bell(track, 0.29, 2135.0, 0.3, 0.5);
    return track.finish(201);
}

// Goods go into the water: a plop and a splash, then a "ding".
Clip dump()
{
    Track track(rate, 0.9);
    Noise noise(202);
    Oscillator bubble;
    track.add(0.0, 0.08, [&](double t) {
        // Rises from 400 Hz towards 1400 Hz, passing about 1032 Hz after 0.02 seconds.
        const double f = 1400.0 - 1000.0 * std::exp(-t / 0.02);
        return sine(bubble.step(f, rate)) * strike(t, 0.001, 0.03);
    });
    noiseHit(track, 0.0, 1500.0, 0.7, 0.06, noise, 0.8);
    bell(track, 0.16, 1568.0, 0.45, 0.9);
    return track.finish(202);
}

// Two heartbeats, lub-dub.
Clip heartbeat()
{
    Track track(rate, 1.5);
    Noise noise(203);
    struct Sound {
        double offset;
        double pitch;
        double gain;
    };
    constexpr Sound lubDub[] = {{0.0, 60.0, 1.0}, {0.28, 72.0, 0.7}};
    // The later beat's second sound starts at 0.8 + 0.28 = 1.08 and lasts 0.2, so it ends at 1.28,
    // inside the 1.5 of the track.
    for (const double at : {0.05, 0.8}) {
        for (const Sound& sound : lubDub) {
            track.add(at + sound.offset, 0.2, [=](double t) {
                // f multiplies t directly instead of stepping an Oscillator, so the heard pitch
                // drops twice as far as f does: at the end f is 45 for the first sound, but the
                // tone has slid from 60 Hz to 30 Hz.
                const double f = sound.pitch * (1.0 - 0.25 * t / 0.2);
                const double tone = std::sin(2.0 * pi * f * t) + 0.5 * std::sin(4.0 * pi * f * t);
                return sound.gain * tone * strike(t, 0.012, 0.04);
            });
            noiseHit(track, at + sound.offset, 180.0, 1.0, 0.03, noise, 2.0 * sound.gain);
        }
    }
    return track.finish(203);
}

// A wailing police siren, two sweeps up and down.
Clip siren()
{
    Track track(rate, 1.5);
    Oscillator horn;
    Filter tone;
    tone.lowPass(2500.0, 0.7, rate);
    track.add(0.0, 1.5, [&](double t) {
        // One sweep takes 0.75 seconds: 750 Hz at the start, 1300 Hz halfway and 750 Hz again.
        const double f = 750.0 + 550.0 * (0.5 - 0.5 * std::cos(2.0 * pi * t / 0.75));
        // The smallest of the three wins: a rise over 0.03 seconds, full level, then a fall over
        // 0.06, which avoids clicks at the ends.
        const double fade = std::min({1.0, t / 0.03, (1.5 - t) / 0.06});
        return fade * tone.process(softSquare(horn.step(f, rate), f, rate));
    });
    return track.finish(204, 0.6); // a square wave sounds louder than its peak
}

// A long scream: a high, shaking "aaah" that rises and then breaks down.
Clip scream()
{
    Track track(rate, 1.3);
    Throat throat(rate, 205);
    Noise jitter(2050);
    const Vowel shrill{950.0, 1500.0, 2900.0};
    track.add(0.0, 1.3, [&](double t) {
        // Both pieces give 1000 at t = 0.2, so the pitch does not jump there. It climbs from 650
        // and sinks to 700 by the end.
        const double contour = t < 0.2 ? 650.0 + 1750.0 * t : 1000.0 - 300.0 * std::pow((t - 0.2) / 1.1, 2);
        const double pitch = contour * (1.0 + 0.04 * std::sin(2.0 * pi * 6.5 * t) + 0.01 * jitter.next());
        const double envelope = std::min({1.0, t / 0.05, (1.3 - t) / 0.35});
        return envelope * throat.step(pitch, shrill, 0.3);
    });
    return track.finish(205);
}

// A brassy note: a saw whose brightness follows its loudness.
void brass(Track& track, double at, double length, double frequency, double gain)
{
    Oscillator reed;
    Filter mouth;
    // The function owns copies of reed and mouth, so notes sounding together do not disturb each
    // other's phase or filter state.
    track.add(at, length, [=](double t) mutable {
        // A note of 0.12 is at full attack from 0.03 to 0.04 before the release takes over. The
        // second factor lets a held note settle from 1 towards 0.8.
        const double envelope = std::min({1.0, t / 0.03, (length - t) / 0.08}) * (0.8 + 0.2 * std::exp(-t / 0.1));
        // Starts after 0.3 seconds, so the fanfare's short notes stay steady and its long chord
        // trembles.
        const double vibrato = t > 0.3 ? 1.0 + 0.006 * std::sin(2.0 * pi * 5.5 * t) : 1.0;
        mouth.lowPass(500.0 + 3000.0 * envelope, 1.0, rate);
        return gain * envelope * mouth.process(saw(reed.step(frequency * vibrato, rate)));
    });
}

// Ta-ta-ta-taaa on a C major chord.
Clip fanfare()
{
    Track track(rate, 1.5);
    for (const double at : {0.0, 0.14, 0.28}) {
        brass(track, at, 0.12, 392.0, 0.8);
        brass(track, at, 0.12, 261.6, 0.5);
    }
    // The chord starts where a fourth short note would, at 0.42, and ends at 1.47, just inside the
    // track.
    for (const double f : {523.3, 659.3, 784.0})
        brass(track, 0.42, 1.05, f, 0.6);
    return track.finish(206);
}

// Rats: three short high squeaks.
Clip squeaks()
{
    Track track(rate, 0.7);
    struct Squeak {
        double at;
        double length;
        double top;
    };
    constexpr Squeak chirps[] = {{0.0, 0.09, 3400.0}, {0.17, 0.12, 3900.0}, {0.45, 0.1, 3100.0}};
    for (const Squeak& squeak : chirps) {
        Oscillator voice;
        track.add(squeak.at, squeak.length, [=](double t) mutable {
            const double arc = std::sin(pi * t / squeak.length);
            // The pitch arches from 75 percent of `top` to its full value and back: 2550, 3400 and
            // 2550 Hz for the first squeak.
            const double phase = voice.step(squeak.top * (0.75 + 0.25 * arc), rate);
            return arc * arc * sine(phase);
        });
    }
    return track.finish(207);
}

// A dog: "woof, woof".
Clip bark()
{
    Track track(rate, 0.75);
    Noise noise(208);
    for (const double at : {0.0, 0.32}) {
        Throat throat(rate, static_cast<std::uint32_t>(2080 + at * 100));
        track.add(at, 0.2, [=](double t) mutable {
            // Rises from 300 to 480 Hz in 0.03 seconds, then falls to 276 Hz at 0.2. The pieces
            // meet at 480.
            const double pitch = t < 0.03 ? 300.0 + 6000.0 * t : 480.0 - 1200.0 * (t - 0.03);
            // The mix moves from 0 to 1 over the first 0.04 seconds and then holds.
            const Vowel mouth = blend(vowelU, vowelA, std::min(1.0, t / 0.04));
            return throat.step(pitch, mouth, 0.35) * strike(t, 0.008, 0.06);
        });
        noiseHit(track, at, 900.0, 1.0, 0.03, noise, 0.4);
    }
    return track.finish(208);
}

// The sad trombone of a loss: "wah, wah, wah, waaah".
Clip loss()
{
    Track track(rate, 1.5);
    constexpr double notes[] = {392.0, 370.0, 349.2, 329.6};
    for (int i = 0; i < 4; ++i) {
        const double at = 0.28 * i;
        // Notes start 0.28 apart and the first three last 0.26, which leaves a short gap. The last
        // runs from 0.84 to 1.46, within the track.
        const double length = i < 3 ? 0.26 : 0.62;
        const double frequency = notes[i];
        Oscillator slide;
        Filter mute;
        track.add(at, length, [=](double t) mutable {
            const double open = std::min(1.0, t / 0.12);
            const double wobble = i == 3 ? 1.0 + 0.02 * std::sin(2.0 * pi * 6.0 * t) : 1.0;
            // The cutoff opens from 350 to 2150 Hz over 0.12 seconds, and this brightening makes
            // the "wah".
            mute.lowPass(350.0 + 1800.0 * open, 2.0, rate);
            const double envelope = std::min({1.0, t / 0.02, (length - t) / 0.06});
            return envelope * mute.process(saw(slide.step(frequency * wobble, rate)));
        });
    }
    return track.finish(209);
}

// The shop door's bell as the player leaves: "ding-dong".
Clip doorBell()
{
    Track track(rate, 1.4);
    bell(track, 0.0, 659.3, 0.45, 1.0);
    bell(track, 0.45, 523.3, 0.6, 1.0);
    return track.finish(401);
}

} // namespace

// buildAssets names files by each clip's own number, so the order here affects the order of the
// files and not their names.
std::vector<Clip> eventClips()
{
    return {cashRegister(), dump(), heartbeat(), siren(), scream(), fanfare(), squeaks(), bark(), loss(), doorBell()};
}

} // namespace zarvok::assets
